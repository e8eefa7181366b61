#include "desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

#include "desktop/DesktopBackend.h"
#include "desktop/SdlAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"
#include "platform/input/BackInput.h"
#include "platform/threading/ThreadedTimerService.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"

namespace Desktop {
namespace {

using Clock = std::chrono::steady_clock;

// A frame longer than this (a stalled window, a sleeping laptop) counts as this long, so the game moves
// on smoothly instead of jumping; wall-clock features use the clock, not frame time.
constexpr std::int64_t kMaxStepNs = 333'333'333;
// How often a minimised window still runs the game's loop.
constexpr int kMinimisedFrameRate = 10;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// SDL's video and font systems for the length of a run.
struct SdlSession {
    bool video = false;
    bool fonts = false;
    ~SdlSession() {
        if (fonts)
            TTF_Quit();
        if (video)
            SDL_Quit();
    }
};

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// A portrait window as large as fits comfortably on the display, in the reference aspect.
void InitialWindowSize(int& width, int& height) {
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, 720, 1280};
    height = static_cast<int>(static_cast<float>(usable.h) * 0.9f);
    width = height * 9 / 16;
    if (width > usable.w * 9 / 10) {
        width = usable.w * 9 / 10;
        height = width * 16 / 9;
    }
    width = std::max(width, 270);
    height = std::max(height, 480);
}

long PeakMemoryKilobytes() {
#if defined(__unix__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return usage.ru_maxrss;
#elif defined(__APPLE__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return usage.ru_maxrss / 1024;
#endif
    return 0;
}

// Turns SDL's events into what the application and its input hear.
class EventPump {
public:
    EventPump(SDL_Window* window, DesktopBackend& backend, Platform::Application& app)
        : window_(window), backend_(backend), app_(app) {}

    // False once the player has asked to close the game.
    bool Pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            Handle(e);
        return !quit_;
    }

private:
    // Window coordinates (top-left origin, in window units) to the runtime's screen pixels (lower-left).
    Platform::Vector2 ToScreen(float x, float y) const {
        int ww = 0;
        int wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const float sx = ww > 0 ? static_cast<float>(backend_.ScreenWidth()) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(backend_.ScreenHeight()) / static_cast<float>(wh) : 1.0f;
        return {x * sx, static_cast<float>(backend_.ScreenHeight()) - y * sy};
    }
    Platform::Vector2 FingerToScreen(float nx, float ny) const {
        return {nx * static_cast<float>(backend_.ScreenWidth()),
                static_cast<float>(backend_.ScreenHeight()) * (1 - ny)};
    }
    bool InGameArea(Platform::Vector2 p) const {
        const Platform::Vector2 screen{static_cast<float>(backend_.ScreenWidth()),
                                       static_cast<float>(backend_.ScreenHeight())};
        return Platform::Canvas::FitRect(Platform::Canvas::kDefaultReferenceResolution, screen).Contains(p);
    }

    void Focus(bool focused) {
        if (!focused)
            backend_.Pointer().Cancel();
        if (app_.HasFocus() != focused)
            app_.SetFocus(focused);
    }

    void Down(Platform::Vector2 p) {
        // The bars beside the game belong to nothing.
        if (InGameArea(p))
            backend_.Pointer().Down(p);
    }

    void Handle(const SDL_Event& e) {
        Platform::PointerInput& pointer = backend_.Pointer();
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit_ = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Focus(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Focus(true);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Focus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Focus(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        backend_.UpdateScreenSize();
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        if (pointer.IsDown() && !(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK))
                            pointer.Cancel();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Down(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID && pointer.IsDown() && finger_ < 0)
                    pointer.Move(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && finger_ < 0)
                    pointer.Up(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID)
                    break;
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                int mx = 0;
                int my = 0;
                SDL_GetMouseState(&mx, &my);
                const Platform::Vector2 at = ToScreen(static_cast<float>(mx), static_cast<float>(my));
                if (InGameArea(at))
                    pointer.Wheel(at, {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
                break;
            }
            case SDL_FINGERDOWN:
                if (finger_ < 0 && !pointer.IsDown()) {
                    finger_ = e.tfinger.fingerId;
                    Down(FingerToScreen(e.tfinger.x, e.tfinger.y));
                    if (!pointer.IsDown())
                        finger_ = -1;
                }
                break;
            case SDL_FINGERMOTION:
                if (e.tfinger.fingerId == finger_)
                    pointer.Move(FingerToScreen(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (e.tfinger.fingerId == finger_) {
                    finger_ = -1;
                    pointer.Up(FingerToScreen(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    Platform::BackInput::Press();
                break;
            default:
                break;
        }
    }

    SDL_Window* window_;
    DesktopBackend& backend_;
    Platform::Application& app_;
    SDL_FingerID finger_ = -1;
    bool quit_ = false;
};

struct FrameStats {
    std::vector<double> frameMs;  // update and draw, without the wait for the display
    double firstFrameMs = 0;

    void Print(long peakKb) const {
        std::vector<double> sorted = frameMs;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (const double ms : sorted)
            sum += ms;
        const double mean = sorted.empty() ? 0 : sum / static_cast<double>(sorted.size());
        const double p95 =
            sorted.empty() ? 0
                           : sorted[static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1))];
        const double worst = sorted.empty() ? 0 : sorted.back();
        std::printf(
            "First frame drawn %.0f ms after start; %zu frames: %.2f ms mean, %.2f ms p95, %.2f ms worst "
            "(update and draw); peak memory %.1f MB.\n",
            firstFrameMs, sorted.size(), mean, p95, worst, static_cast<double>(peakKb) / 1024.0);
    }
};

}  // namespace

std::string DesktopHost::MissingDisplayReason() {
#if defined(__linux__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__)
    // A chosen video driver (offscreen, a console driver) needs neither.
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
#endif
    return {};
}

DesktopResult DesktopHost::Run(const DesktopOptions& options, const Setup& setup,
                               const std::string& firstScene) {
    if (std::string reason = MissingDisplayReason(); !reason.empty())
        return {DesktopOutcome::NoDisplay, std::move(reason)};

    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Tycoon");
    SdlSession session;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return {DesktopOutcome::NoDisplay, std::string("no window could be opened (") + SDL_GetError() + ")"};
    session.video = true;
    if (TTF_Init() != 0)
        Platform::Log::Error("The font system could not start: {}", TTF_GetError());
    else
        session.fonts = true;

    int width = 0;
    int height = 0;
    InitialWindowSize(width, height);
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow("Tycoon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN));
    if (!window)
        return {DesktopOutcome::NoDisplay, std::string("no window could be opened (") + SDL_GetError() + ")"};
    SDL_SetWindowMinimumSize(window.get(), 270, 480);
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) {
        Platform::Log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer)
        return {DesktopOutcome::NoDisplay,
                std::string("nothing can be drawn in the window (") + SDL_GetError() + ")"};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);

    SdlAudioOutput audio;
    if (std::string error; !audio.Open(&error))
        Platform::Log::Warning("No sound: {}", error);

    DesktopBackend backend(window.get(), renderer.get(), &audio);
    Platform::Log::Info("Window {}x{} ({}x{} pixels), renderer {}{}, display {} Hz", width, height,
                        backend.ScreenWidth(), backend.ScreenHeight(), info.name ? info.name : "?",
                        (info.flags & SDL_RENDERER_PRESENTVSYNC) ? " with vsync" : "", backend.RefreshRate());

    Platform::SystemClock clock;
    Platform::SystemRandom random;
    Platform::ApplicationServices services;
    services.clock = &clock;
    services.random = &random;
    services.backend = &backend;
    services.persistentDataPath = options.dataFolder;
    Platform::Application app(services);
    Platform::ThreadedTimerService timers(app.MainContext());
    app.SetTimers(&timers);
    if (setup)
        setup(app);
    app.Start(firstScene);
    if (!options.language.empty())
        app.GetLocalization().SetLanguage(options.language);

    EventPump events(window.get(), backend, app);
    FrameStats stats;
    const Clock::time_point runStart = Clock::now();
    Clock::time_point last = runStart;
    bool screenshotRequested = false;
    DesktopResult result;
    while (app.IsRunning()) {
        const bool keepGoing = events.Pump();
        if (!keepGoing || app.QuitRequested())
            break;
        const bool wantShot =
            !options.screenshotPath.empty() && !screenshotRequested &&
            Clock::now() - runStart >= std::chrono::duration<double>(options.screenshotAfterSeconds);
        if (wantShot) {
            backend.RequestScreenshot(options.screenshotPath);
            screenshotRequested = true;
        }

        const Clock::time_point frameStart = Clock::now();
        const std::int64_t stepNs = std::clamp<std::int64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(frameStart - last).count(), 0, kMaxStepNs);
        last = frameStart;
        app.Frame(stepNs);
        const Clock::time_point frameEnd = Clock::now();
        if (stats.frameMs.empty())
            stats.firstFrameMs = Milliseconds(frameEnd - options.processStart);
        stats.frameMs.push_back(Milliseconds(frameEnd - frameStart));

        if (screenshotRequested && backend.ScreenshotTaken()) {
            if (!backend.ScreenshotSaved())
                result = {DesktopOutcome::Failed,
                          "the screenshot could not be written to " + options.screenshotPath};
            break;
        }

        // Vsync paces the loop on a real display; elsewhere (or at a lower target) wait out the frame.
        const bool minimised = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) != 0;
        const int fps = minimised ? kMinimisedFrameRate : std::max(1, backend.TargetFrameRate());
        const Clock::time_point due = frameStart + std::chrono::nanoseconds(1'000'000'000LL / fps);
        for (Clock::time_point now = Clock::now(); now < due; now = Clock::now()) {
            const auto left = due - now;
            if (left > std::chrono::milliseconds(2))
                std::this_thread::sleep_for(left - std::chrono::milliseconds(1));
            else
                std::this_thread::yield();
        }
    }
    // Quitting saves, disposes the timers and releases threads waiting for the loop; the timer service
    // ends only after that.
    app.Quit();
    if (options.printStats)
        stats.Print(PeakMemoryKilobytes());
    return result;
}

}  // namespace Desktop
