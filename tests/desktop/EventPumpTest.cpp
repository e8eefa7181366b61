/*
 * Feeds SDL events to an EventPump and checks what reaches the game: clicks, focus changes, the
 * back gesture, wheel scrolling and the wish to quit. Open builds window, renderer, backend,
 * application and pump in that order, and TearDown undoes them in reverse. Most events are made by
 * hand and passed to Handle, so no input device is needed; Pump is called where SDL's own queue
 * matters. Callbacks in the scene raise counters in the fixture, which the tests compare.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderHarness.h"
#include "desktop/DesktopBackend.h"
#include "desktop/EventPump.h"
#include "platform/core/Random.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/input/BackInput.h"
#include "platform/input/IWorldScrollHandler.h"
#include "platform/input/WorldClickable.h"
#include "platform/threading/VirtualTimerService.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

using Platform::Vector2;

class FocusRecorder : public Platform::Component, public Platform::IWorldScrollHandler {
public:
    std::vector<bool> focus;
    // The sum of all deltas, so opposite scrolls cancel out.
    Vector2 scrolled{};
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
    void OnWorldScroll(Vector2 delta) override { scrolled += delta; }
};

// A window without a display (SDL's offscreen driver) running a scene: a button over the lower-left
// quarter of the game area, a world box under the upper half.
class EventPumpTest : public ::testing::Test {
protected:
    // Called first by each test, because the window's shape decides the layout: 270 by 480 is all
    // game area, while 480 by 480 leaves bars at the sides.
    void Open(int width, int height) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // In software all the way: a GL context would load the system's GL libraries, which keep memory past
        // the end of the process (and the leak check would blame us).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
        // Set only after SDL accepted the driver, so TearDown closes the video subsystem just when
        // this call opened it.
        videoOpen_ = true;
        window_ = SDL_CreateWindow("test", 0, 0, width, height, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        backend_ = std::make_unique<Desktop::DesktopBackend>(window_, renderer_, nullptr);
        ASSERT_EQ(backend_->ScreenWidth(), width);

        // The services are pointers to members of the fixture, which must outlive the application.
        Platform::ApplicationServices services;
        services.clock = &clock_;
        services.random = &random_;
        services.backend = backend_.get();
        services.timers = &timers_;
        app_ = std::make_unique<Platform::Application>(services);
        app_->RegisterScene("Test", [this](Platform::Scene& scene) { Build(scene); });
        app_->Start("Test");
        // One frame is played before the first event, so no test clicks into an application that
        // has never run a frame.
        app_->Frame(16'666'667);
        pump_ = std::make_unique<Desktop::EventPump>(window_, *backend_, *app_);
    }

    // Also runs after an Open that stopped halfway, so each step copes with a part that was never
    // made. The pump goes first because it was built on the window, backend and application; the
    // application quits before it is destroyed; the backend goes before the renderer and window it
    // was given.
    void TearDown() override {
        pump_.reset();
        if (app_)
            app_->Quit();
        app_.reset();
        backend_.reset();
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (window_)
            SDL_DestroyWindow(window_);
        if (videoOpen_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Build(Platform::Scene& scene) {
        auto& camera = scene.CreateObject("Camera").AddComponent<Platform::Camera>();
        // The view reaches 10 units up and down from the middle, so 480 rows cover 20 units, 24
        // rows each. The box, 10 high around y = 5, fills 0 to 10, the upper half, and its width
        // of 100 is far more than the 11.25 units that 270 columns show.
        camera.orthographicSize = 10;
        auto& box = scene.CreateObject("Box");
        box.transform().SetPosition({0, 5, 0});
        auto& clickable = box.AddComponent<Platform::WorldClickable>();
        clickable.size = {100, 10};
        clickable.onClick.Add([this] { ++worldClicks_; });
        // Owned by the scene, so the pointer is good only until TearDown destroys the application.
        recorder_ = &box.AddComponent<FocusRecorder>();

        auto& canvas = Platform::Canvas::Create(scene);
        auto& rect = Platform::RectTransform::Create(canvas.gameObject(), "Button");
        // With no extra size the rectangle is exactly what the anchors span: in a 270 by 480
        // window, the left 135 columns and the bottom 240 rows.
        rect.SetAnchors({0, 0}, {0.5f, 0.5f});
        rect.sizeDelta = {};
        rect.pivot = {0, 0};
        rect.gameObject().AddComponent<Platform::Image>();
        rect.gameObject().AddComponent<Platform::Button>().onClick.Add([this] { ++buttonClicks_; });
    }

    // The default for which stands for a real mouse; SDL_TOUCH_MOUSEID marks a mouse event that
    // SDL made out of a touch.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1 and down from the top,
    // not in pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    void Click(int x, int y, Uint32 which = 0) {
        pump_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y, which));
        pump_->Handle(Mouse(SDL_MOUSEBUTTONUP, x, y, which));
    }

    // Declared ahead of app_, so they are destroyed after it.
    Platform::ManualClock clock_;
    Platform::SeededRandom random_;
    Platform::VirtualTimerService timers_;
    bool videoOpen_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Desktop::DesktopBackend> backend_;
    std::unique_ptr<Platform::Application> app_;
    std::unique_ptr<Desktop::EventPump> pump_;
    FocusRecorder* recorder_ = nullptr;
    int buttonClicks_ = 0;
    int worldClicks_ = 0;
};

TEST_F(EventPumpTest, ClicksReachTheButtonOrTheWorldUnderTheMouse) {
    Open(270, 480);
    // Window rows count from the top: the button is at the bottom left, the world box at the top.
    Click(60, 400);
    EXPECT_EQ(buttonClicks_, 1);
    EXPECT_EQ(worldClicks_, 0);
    // Column 200 lies right of the button's 135 and row 100 in the upper half, so only the box is
    // hit.
    Click(200, 100);
    EXPECT_EQ(worldClicks_, 1);
    EXPECT_EQ(buttonClicks_, 1);
    // The game's screen counts rows from the bottom: 480 - 400 = 80, while x stays as it is.
    const Vector2 p = pump_->ToScreen(60, 400);
    EXPECT_FLOAT_EQ(p.x, 60);
    EXPECT_FLOAT_EQ(p.y, 80);
}

TEST_F(EventPumpTest, OneFingerTapsAndItsCopyAsAMouseIsIgnored) {
    Open(270, 480);
    // 0.2 of 270 is column 54 and 0.8 of 480 is row 384, on the button. The mouse copies below
    // carry the same point.
    pump_->Handle(Finger(SDL_FINGERDOWN, 7, 0.2f, 0.8f));
    pump_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 54, 384, SDL_TOUCH_MOUSEID));
    // At about column 189 and row 96 it is over the world box, so following it would raise
    // worldClicks_.
    pump_->Handle(Finger(SDL_FINGERDOWN, 8, 0.7f, 0.2f));  // a second finger is not followed
    pump_->Handle(Finger(SDL_FINGERUP, 8, 0.7f, 0.2f));
    pump_->Handle(Mouse(SDL_MOUSEBUTTONUP, 54, 384, SDL_TOUCH_MOUSEID));
    // The copied release came before this one, so a count of exactly 1 shows that the copy did not
    // add a click of its own.
    pump_->Handle(Finger(SDL_FINGERUP, 7, 0.2f, 0.8f));
    EXPECT_EQ(buttonClicks_, 1);
    EXPECT_EQ(worldClicks_, 0);
}

TEST_F(EventPumpTest, PressesOnTheBarsBesideTheGameBelongToNothing) {
    Open(480, 480);  // the game area is 270 wide in the middle
    // The bars are (480 - 270) / 2 = 105 columns wide, so the game spans columns 105 to 375. Both
    // clicks use row 100, and only the column decides.
    Click(40, 100);
    EXPECT_EQ(worldClicks_, 0);
    Click(240, 100);
    EXPECT_EQ(worldClicks_, 1);
}

TEST_F(EventPumpTest, FocusChangesReachTheGameOnceAndEndAPress) {
    Open(270, 480);
    pump_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 60, 400));
    pump_->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // A repeated loss must not be passed on again.
    pump_->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(app_->HasFocus());
    pump_->Handle(Mouse(SDL_MOUSEBUTTONUP, 60, 400));
    EXPECT_EQ(buttonClicks_, 0) << "the press ended with the focus";
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    // Going to the background counts as losing the focus as well, but it is lost already, so the
    // record below still holds a single false.
    pump_->Handle(background);
    pump_->Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(app_->HasFocus());
    EXPECT_EQ(recorder_->focus, (std::vector<bool>{false, true}));
}

TEST_F(EventPumpTest, EscapeIsTheBackGestureAndClosingTheWindowEndsTheRun) {
    Open(270, 480);
    int backs = 0;
    Platform::BackInput::Add([&] {
        ++backs;
        return true;
    });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    pump_->Handle(key);
    // SDL sends further key-down events with repeat set while a key is held; apart from that flag
    // this is the same event as before.
    key.key.repeat = 1;  // held down: one press only
    pump_->Handle(key);
    EXPECT_EQ(backs, 1);

    // Nothing has asked to quit yet, so whatever opening the window left in SDL's queue must not
    // end the run.
    EXPECT_TRUE(pump_->Pump());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Goes through SDL's queue instead of Handle, because it is Pump's return value that tells the
    // caller to stop.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(pump_->Pump());
    EXPECT_TRUE(pump_->QuitAsked());
}

TEST_F(EventPumpTest, TheWheelScrollsTheWorldTowardsWhatItTurnsTo) {
    Open(270, 480);
    // The wheel event below is given no position, so the mouse is first put over the world box,
    // and SDL_PumpEvents lets SDL take in the move.
    SDL_WarpMouseInWindow(window_, 200, 100);
    SDL_PumpEvents();
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1;  // away from the player: show what is above
    pump_->Handle(wheel);
    // Like a finger pulling the world down.
    EXPECT_LT(recorder_->scrolled.y, 0);
    // SDL marks a wheel with reversed values this way, so the same preciseY of 1 now has to scroll
    // in the opposite direction.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    pump_->Handle(wheel);
    // Sent twice because the deltas are summed: the first flipped step only cancels the earlier
    // scroll, and the second takes the sum above zero.
    pump_->Handle(wheel);
    EXPECT_GT(recorder_->scrolled.y, 0);
}

}  // namespace
