/*
 * Runs the desktop game from opening the window to quitting, and reports how it ended. Run builds
 * SDL, the window, the renderer, audio, the backend, the application and its timers in that order,
 * as later ones use earlier ones, and the locals are destroyed in reverse. Its loop then pumps
 * events, plays scripted taps and screenshots, advances the application by the time passed and
 * waits out the rest of the frame. The Parse functions turn "WHAT@SECONDS" texts into the scripted
 * steps, whose times count from the start of the loop.
 */
#include "desktop/DesktopHost.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

#include "desktop/DesktopBackend.h"
#include "desktop/EventPump.h"
#include "desktop/SdlAudioOutput.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"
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
    // Fonts go first because SDL_ttf rests on SDL. The flags are set only after a successful
    // start, so an early return shuts down just what was running.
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
    // SDL may fail or report an empty area; a 720x1280 display is assumed then.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = {0, 0, 720, 1280};
    height = static_cast<int>(static_cast<float>(usable.h) * 0.9f);
    width = height * 9 / 16;
    // Height is chosen first and width follows at 9:16; a narrow display turns this round. For a
    // usable 600x1280, height 1152 gives width 648, over the limit of 540, so the window becomes
    // 540x960.
    if (width > usable.w * 9 / 10) {
        width = usable.w * 9 / 10;
        height = width * 16 / 9;
    }
    // The same lower limits are set on the window in Run, so it never opens smaller than the user
    // could make it.
    width = std::max(width, 270);
    height = std::max(height, 480);
}

long PeakMemoryKilobytes() {
#if defined(__unix__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return usage.ru_maxrss;
#elif defined(__APPLE__)
    // macOS reports this figure in bytes, Linux in kilobytes, hence the division here only.
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0)
        return usage.ru_maxrss / 1024;
#endif
    return 0;
}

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
        // Takes the sorted sample at 95% of the last index, rounded down: with 200 frames 0.95 *
        // 199 = 189.05 picks index 189. The empty check comes first because size() - 1 would wrap
        // round for an empty list.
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

bool ParseNumber(std::string_view text, double& value) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be used up, so "1.5s" is refused, and so are "inf" and "nan", which
    // from_chars itself accepts.
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// The time after the last '@' of "WHAT@SECONDS"; false without a valid one.
bool SplitAt(std::string_view text, std::string_view& what, double& seconds) {
    const std::size_t at = text.rfind('@');
    if (at == std::string_view::npos || !ParseNumber(text.substr(at + 1), seconds) || seconds < 0)
        return false;
    what = text.substr(0, at);
    return !what.empty();
}

// The runtime's screen point (lower-left origin) of a layout point given from the top-left.
Platform::Vector2 LayoutToScreen(DesktopBackend& backend, float x, float y) {
    const Platform::Vector2 reference = Platform::Canvas::kDefaultReferenceResolution;
    const Platform::Vector2 screen{static_cast<float>(backend.ScreenWidth()),
                                   static_cast<float>(backend.ScreenHeight())};
    const Platform::Rect area = Platform::Canvas::FitRect(reference, screen);
    // Scales the point into the fitted area and flips y: a layout y of 0 lands on the area's upper
    // edge, and y equal to reference.y lands on area.y.
    return {area.x + x / reference.x * area.width, area.y + (reference.y - y) / reference.y * area.height};
}

}  // namespace

bool ScriptedTap::Parse(std::string_view text, ScriptedTap& tap) {
    std::string_view point;
    double seconds = 0;
    if (!SplitAt(text, point, seconds))
        return false;
    const std::size_t comma = point.find(',');
    double x = 0;
    double y = 0;
    if (comma == std::string_view::npos || !ParseNumber(point.substr(0, comma), x) ||
        !ParseNumber(point.substr(comma + 1), y))
        return false;
    tap = {static_cast<float>(x), static_cast<float>(y), seconds};
    return true;
}

bool ScriptedShot::Parse(std::string_view text, ScriptedShot& shot) {
    std::string_view path;
    double seconds = 0;
    if (!SplitAt(text, path, seconds))
        return false;
    shot = {std::string(path), seconds};
    return true;
}

// An empty string means a window can be tried. On the systems listed it is enough that one of the
// three variables is set and not empty; elsewhere nothing is checked.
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

    // Hints go in before SDL_Init and the creation of the renderer, since SDL reads several of
    // them at those moments. Turning off mouse touch events keeps a mouse click from arriving a
    // second time as a finger.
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
    // The game can run without texts, so a font failure is only logged, unlike a missing window or
    // renderer, which ends the run.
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
    // Read back from the renderer that was really created: the software fallback does not ask for
    // vsync, and a driver may not grant it.
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    SdlAudioOutput audio;
    // The backend is given the output even if opening fails; its Audio() returns null while the
    // device is not open.
    if (std::string error; !audio.Open(&error))
        Platform::Log::Warning("No sound: {}", error);

    DesktopBackend backend(window.get(), renderer.get(), &audio);
    const int refresh = backend.RefreshRate();
    Platform::Log::Info("Window {}x{} ({}x{} pixels), renderer {}{}, display at {}", width, height,
                        backend.ScreenWidth(), backend.ScreenHeight(), info.name ? info.name : "?",
                        vsync ? " with vsync" : "",
                        refresh > 0 ? std::to_string(refresh) + " Hz" : std::string("an unknown rate"));

    // The services hold plain pointers to these locals, so they are declared before the
    // application and outlive it.
    Platform::SystemClock clock;
    Platform::SystemRandom random;
    Platform::ApplicationServices services;
    services.clock = &clock;
    services.random = &random;
    services.backend = &backend;
    services.persistentDataPath = options.dataFolder;
    Platform::Application app(services);
    // Needs the application's main context, so it is built after the application and destroyed
    // before it.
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
    std::vector<ScriptedTap> taps = options.taps;
    // Sorted by time, the list needs only an index to the next tap. The stable sort keeps taps
    // with equal times in the order given.
    std::stable_sort(taps.begin(), taps.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.atSeconds < b.atSeconds; });
    std::vector<ScriptedShot> shots = options.shots;
    std::stable_sort(shots.begin(), shots.end(),
                     [](const ScriptedShot& a, const ScriptedShot& b) { return a.atSeconds < b.atSeconds; });
    std::size_t nextTap = 0;
    std::size_t nextShot = 0;
    bool shotPending = false;
    // A scripted press is released on the next frame, as a quick tap of a finger.
    bool tapHeld = false;
    Platform::Vector2 tapPoint{};
    // Compares against the start of the loop, so time spent on setup and on loading the first
    // scene does not use up a script's delay.
    const auto since = [&runStart](double seconds) {
        return Clock::now() - runStart >= std::chrono::duration<double>(seconds);
    };
    while (app.IsRunning()) {
        // Events come before everything else in a pass, so a closed window ends the loop without
        // drawing another frame.
        const bool keepGoing = events.Pump();
        if (!keepGoing || app.QuitRequested())
            break;
        // Press and release fall in different passes, with one app.Frame between them, so the game
        // sees the pointer down. Of two taps due together, the first goes down in pass 1 and up in
        // pass 2, and the second goes down in pass 3. A tap also waits while the pointer is
        // already down.
        if (tapHeld) {
            backend.Pointer().Up(tapPoint);
            tapHeld = false;
        } else if (nextTap < taps.size() && since(taps[nextTap].atSeconds) && !backend.Pointer().IsDown()) {
            // Converted at the moment of the tap, so it uses the window's current size.
            tapPoint = LayoutToScreen(backend, taps[nextTap].x, taps[nextTap].y);
            Platform::Log::Info("Scripted tap at ({}, {}) of the layout", taps[nextTap].x, taps[nextTap].y);
            backend.Pointer().Down(tapPoint);
            tapHeld = true;
            ++nextTap;
        }
        // The request from an earlier pass has been served by now. nextShot has already moved on,
        // so the shot in question is the one before it.
        if (shotPending && backend.ScreenshotTaken()) {
            shotPending = false;
            if (!backend.ScreenshotSaved()) {
                result = {DesktopOutcome::Failed,
                          "the screenshot could not be written to " + shots[nextShot - 1].path};
                break;
            }
        }
        // The backend holds one path at a time, so the next shot waits until the last one is done.
        if (!shotPending && !screenshotRequested && nextShot < shots.size() &&
            since(shots[nextShot].atSeconds)) {
            backend.RequestScreenshot(shots[nextShot].path);
            shotPending = true;
            ++nextShot;
        }
        // The closing screenshot gives way to scripted shots already due, and none start once it
        // is requested. With shots at 1 and 5 seconds and this one at 3, the shot at 5 is never
        // taken, because the loop ends first.
        const bool wantShot = !options.screenshotPath.empty() && !screenshotRequested && !shotPending &&
                              since(options.screenshotAfterSeconds);
        if (wantShot) {
            backend.RequestScreenshot(options.screenshotPath);
            screenshotRequested = true;
        }

        const Clock::time_point frameStart = Clock::now();
        // A stall of 5 seconds reaches the game as a third of a second; an ordinary 16 ms frame
        // passes unchanged.
        const std::int64_t stepNs = std::clamp<std::int64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(frameStart - last).count(), 0, kMaxStepNs);
        last = frameStart;
        app.Frame(stepNs);
        const Clock::time_point frameEnd = Clock::now();
        // The list is empty only on the first pass, so this is set once, counted from the start of
        // the process and not of the loop.
        if (stats.frameMs.empty())
            stats.firstFrameMs = Milliseconds(frameEnd - options.processStart);
        stats.frameMs.push_back(Milliseconds(frameEnd - frameStart));

        // Checked right after the frame, so the run ends with the closing screenshot, whether or
        // not it was saved.
        if (screenshotRequested && backend.ScreenshotTaken()) {
            if (!backend.ScreenshotSaved())
                result = {DesktopOutcome::Failed,
                          "the screenshot could not be written to " + options.screenshotPath};
            break;
        }

        // On a real display vsync paces the loop; where it does not (a virtual display, a hidden window, a
        // target below the display's rate) the loop waits out the rest of the frame itself.
        const bool minimised = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) != 0;
        // The floor of 1 protects the division below from a target of 0 or less. Minimised, the
        // period is 1 s / 10 = 100 ms.
        const int fps = minimised ? kMinimisedFrameRate : std::max(1, backend.TargetFrameRate());
        const auto period = std::chrono::nanoseconds(1'000'000'000LL / fps);
        const int refresh = backend.RefreshRate();
        // Vsync is trusted only if the frame itself took over a quarter of the period, a sign that
        // presenting really blocked. At 60 fps that is about 4.2 ms: a frame finished in 1 ms was
        // not held back, so the loop waits by itself and does not spin at full speed.
        const bool vsyncPaced =
            vsync && !minimised && refresh > 0 && fps >= refresh && frameEnd - frameStart > period / 4;
        const Clock::time_point due = frameStart + period;
        // A sleep may overrun, so it stops 1 ms early and the last 2 ms or less are spent
        // yielding. With 10 ms left it sleeps for 9 and then checks the clock again.
        for (Clock::time_point now = Clock::now(); !vsyncPaced && now < due; now = Clock::now()) {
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
    // Still the default result unless a requested screenshot failed.
    return result;
}

}  // namespace Desktop
