/*
 * Plays whole runs of DesktopHost::Run on SDL's offscreen video and dummy audio drivers, and
 * judges each by its outcome and by what a component in the scene recorded. The fixture sets the
 * environment, and its Run registers a scene with that component and a coloured panel, then
 * returns when the run is over. A run ends because the component queues a quit event or because
 * the screenshot options end it. The last test takes the display variables away and expects that
 * nothing starts. Where no offscreen window can be had, the fixture's tests skip themselves.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PngReader.h"
#include "desktop/DesktopHost.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TempFolder.h"

namespace {

// What the scene saw of its run; kept outside it, since the run is over when the test looks.
struct Seen {
    // Raised at the top of each Update, so the first one already sees 1.
    int frames = 0;
    // Focus changes in the order they came, true for gained.
    std::vector<bool> focus;
    bool quit = false;
    std::string language;
    std::string dataPath;
    int targetFrameRate = 0;
};

// Plays the player: loses and regains the focus, then closes the window.
class Script : public Platform::Component {
public:
    explicit Script(Seen& seen, bool closeWindow) : seen_(seen), closeWindow_(closeWindow) {}
    // Copies what the test wants to know about the application, which it cannot ask once Run has
    // returned.
    void Start() override {
        seen_.language = App().GetLocalization().CurrentLanguage();
        seen_.dataPath = App().PersistentDataPath();
        seen_.targetFrameRate = App().TargetFrameRate();
    }
    void Update() override {
        ++seen_.frames;
        if (!closeWindow_)
            return;
        SDL_Event e{};
        // The events are spread over frames 3, 5 and 8, which leaves the host frames in between to
        // handle each one. SDL_PushEvent only queues a copy, so nothing has changed yet when this
        // Update returns.
        if (seen_.frames == 3 || seen_.frames == 5) {
            e.type = SDL_WINDOWEVENT;
            e.window.event = seen_.frames == 3 ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
            SDL_PushEvent(&e);
        } else if (seen_.frames == 8) {
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }
    void OnApplicationFocus(bool hasFocus) override { seen_.focus.push_back(hasFocus); }
    void OnApplicationQuit() override { seen_.quit = true; }

private:
    Seen& seen_;
    bool closeWindow_;
};

class DesktopHostTest : public ::testing::Test {
protected:
    // SDL reads these variables when its subsystems start, so they must be set before Run. The
    // final 1 overwrites a value that is already there.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // In software all the way: a GL context would load the system's GL libraries, which keep memory past
        // the end of the process (and the leak check would blame us).
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        options_.dataFolder = folder_.String();
    }
    // Keeps the driver choice from leaking into later tests of the same process, such as the one
    // that expects no display. It runs after a skipped test too.
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }

    // Blocks until the run ends. With closeWindow true, Script queues SDL_QUIT in frame 8; with
    // false, nothing in this fixture ends the run, so the caller has to set the screenshot options
    // first.
    Desktop::DesktopResult Run(bool closeWindow) {
        return Desktop::DesktopHost::Run(
            options_,
            [this, closeWindow](Platform::Application& app) {
                app.RegisterScene("Test", [this, closeWindow](Platform::Scene& scene) {
                    // Script keeps a reference to seen_, which belongs to the fixture and so
                    // outlives the scene.
                    scene.CreateObject("Script").AddComponent<Script>(seen_, closeWindow);
                    auto& canvas = Platform::Canvas::Create(scene);
                    auto& panel = Platform::RectTransform::Create(canvas.gameObject(), "Panel");
                    panel.StretchToParent();
                    panel.gameObject().AddComponent<Platform::Image>().color =
                        Platform::Color::FromRgb(0xC03020);
                });
            },
            "Test");
    }

    TestSupport::TempFolder folder_;
    Desktop::DesktopOptions options_;
    Seen seen_;
};

TEST_F(DesktopHostTest, ClosingTheWindowQuitsTheRunTheNormalWayAfterTheFocusCameAndWent) {
    const Desktop::DesktopResult result = Run(true);
    if (result.outcome == Desktop::DesktopOutcome::NoDisplay)
        GTEST_SKIP() << "no offscreen window: " << result.message;
    EXPECT_EQ(result.outcome, Desktop::DesktopOutcome::Finished);
    // The quit event is queued during frame 8, so fewer frames would mean the run ended early;
    // more are allowed, since the host may take the event later.
    EXPECT_GE(seen_.frames, 8);
    EXPECT_EQ(seen_.focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(seen_.quit);
    EXPECT_EQ(seen_.dataPath, folder_.String());
    EXPECT_GT(seen_.targetFrameRate, 0);
}

TEST_F(DesktopHostTest, AScreenshotIsWrittenAfterItsTimeAndEndsTheRun) {
    options_.screenshotPath = folder_.String() + "/shot.png";
    options_.screenshotAfterSeconds = 0.2;
    options_.language = "Russian";
    const Desktop::DesktopResult result = Run(false);
    if (result.outcome == Desktop::DesktopOutcome::NoDisplay)
        GTEST_SKIP() << "no offscreen window: " << result.message;
    EXPECT_EQ(result.outcome, Desktop::DesktopOutcome::Finished);
    EXPECT_TRUE(seen_.quit);
    EXPECT_EQ(seen_.language, "Russian");
    // Shows that the scene kept playing while the screenshot was pending: about 15 frames a second
    // are enough to reach 3 in 0.2 seconds.
    EXPECT_GE(seen_.frames, 3);

    DesktopTest::Picture picture;
    std::string error;
    ASSERT_TRUE(DesktopTest::ReadPng(options_.screenshotPath, picture, error)) << error;
    EXPECT_GT(picture.height, picture.width) << "a portrait window";
    const auto center = picture.At(picture.width / 2, picture.height / 2);
    // The panel's colour 0xC03020 taken apart into its bytes, compared without tolerance. The
    // panel fills the canvas, so the middle pixel must show it.
    EXPECT_EQ(center.r, 0xC0);
    EXPECT_EQ(center.g, 0x30);
    EXPECT_EQ(center.b, 0x20);
}

TEST_F(DesktopHostTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // A folder that is a file: no writer gets past it.
    const std::string blocker = folder_.String() + "/blocker";
    FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    options_.screenshotPath = blocker + "/shot.png";
    // With no delay the screenshot is due at once, so the test does not wait for a failure.
    options_.screenshotAfterSeconds = 0;
    const Desktop::DesktopResult result = Run(false);
    if (result.outcome == Desktop::DesktopOutcome::NoDisplay)
        GTEST_SKIP() << "no offscreen window: " << result.message;
    EXPECT_EQ(result.outcome, Desktop::DesktopOutcome::Failed);
    EXPECT_TRUE(seen_.quit) << "the run still ends the normal way";
}

// Stands outside the fixture, whose SetUp would name the offscreen driver and so provide a
// display.
TEST(DesktopHostDisplay, WithoutAnyDisplayNothingStarts) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : names)
        if (const char* value = std::getenv(name)) {
            // Copied into strings because unsetenv may invalidate the pointer from getenv. A
            // variable that was not set is not saved, and so stays unset afterwards.
            saved.emplace_back(name, value);
        }
    for (const char* name : names)
        unsetenv(name);
    // Raised by the set-up callback, so false at the end means that no Application was ever handed
    // out.
    bool started = false;
    const auto result = Desktop::DesktopHost::Run(
        {}, [&](Platform::Application&) { started = true; }, "Test");
    // Put back straight after the run, before any check, so later tests find the environment as it
    // was.
    for (const auto& [name, value] : saved)
        setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(result.outcome, Desktop::DesktopOutcome::NoDisplay);
    EXPECT_NE(result.message.find("DISPLAY"), std::string::npos) << result.message;
    EXPECT_FALSE(started);
}

}  // namespace
