/*
 * Runs a host without a screen through whole scenes and checks its frames and clocks. The first
 * test plays one scene twice with the same seed, once stepping each frame and once skipping idle
 * ones: tasks, timer and updates append stamped lines through Note to the vector behind g_events,
 * and the two vectors must match. That pointer must be set before the host starts and stay set
 * until it has quit, since Note does not test it. The other tests cover a restart with a clock
 * jump and the exact length of an hour of frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"

using namespace Platform;

namespace {

std::vector<std::string>* g_events = nullptr;

void Note(const std::string& what) {
    // The stamp holds the frame and both clocks, so two logs are equal only if each event fell on
    // the same frame at the same times.
    g_events->push_back(fmt::format("{}@{}:{}:{}", what, Time::frameCount(), Time::time(), Time::realtimeSinceStartup()));
}

// A busy little scene: game-time and real-time tasks with random pauses, a thread-pool timer, a time
// scale change, and a component that needs every frame for a while.
class Busy : public Component {
public:
    int updatesWhileMoving = 0;
    int movingFramesLeft = 0;
    std::unique_ptr<ThreadPoolTimer> timer;

    // True only for the 30 frames after a moving phase begins, so the fast run has real updates to
    // step through between its idle stretches.
    bool WantsUpdate() const override { return movingFramesLeft > 0; }
    void Start() override {
        StartTask(RandomPauses());
        StartTask(RealTicks());
        timer = App().Timers().Start(15, 15, [this] { Note("timer"); });
    }
    void Update() override {
        if (movingFramesLeft > 0) {
            --movingFramesLeft;
            ++updatesWhileMoving;
            if (movingFramesLeft == 0) Note("arrived");
        }
    }
    void OnDestroy() override { timer.reset(); }

private:
    Task RandomPauses() {
        for (int i = 0;; ++i) {
            co_await WaitSeconds{App().Random().Range(0.1f, 7.0f)};
            Note("pause");
            if (i % 3 == 0) movingFramesLeft = 30;
            // From the sixth pause to the tenth, game time runs at half speed, which pulls the two
            // kinds of wait apart.
            if (i == 5) Time::SetTimeScale(0.5f);
            if (i == 9) Time::SetTimeScale(1.0f);
        }
    }
    Task RealTicks() {
        for (;;) {
            co_await WaitSecondsRealtime{2.5f};
            Note("real");
        }
    }
};

std::vector<std::string> RunBusy(bool fast, std::int64_t* executed) {
    std::vector<std::string> events;
    g_events = &events;
    HeadlessHostOptions options;
    options.seed = 7;
    options.fastForward = fast;
    HeadlessHost host(options, [](Application& app) {
        app.RegisterScene("S", [](Scene& s) { s.CreateObject("Busy").AddComponent<Busy>(); });
    }, "S");
    host.Start();
    host.Advance(120);
    Note("end");
    *executed = host.ExecutedFrames();
    events.push_back(host.Clock().UtcNow().ToIsoString());
    host.Quit();
    g_events = nullptr;
    return events;
}

}  // namespace

TEST(HeadlessHost, FastForwardGivesTheSameResultsAsSteppingEveryFrame) {
    std::int64_t stepped = 0, jumped = 0;
    const auto slow = RunBusy(false, &stepped);
    const auto fast = RunBusy(true, &jumped);
    EXPECT_EQ(slow, fast);
    EXPECT_GT(slow.size(), 40u);
    EXPECT_EQ(stepped, 120 * 60);
    // 120 seconds at 60 fps are 7200 stepped frames, so the fast run has to execute fewer than
    // 1800.
    EXPECT_LT(jumped, stepped / 4) << "fast-forward should skip idle frames";
}

TEST(HeadlessHost, RestartEndsTheRunAndStartsAFreshOneAfterTheClockMoved) {
    int starts = 0;
    HeadlessHost host({}, [&](Application& app) {
        ++starts;
        app.RegisterScene("S", [](Scene& s) { s.CreateObject("Busy"); });
    }, "S");
    host.Start();
    host.StepFrames(10);
    const DateTime before = host.Clock().UtcNow();
    Application* first = &host.App();
    (void)first;
    host.Restart(TimeSpan::FromHours(5));
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(host.RunCount(), 2);
    // The restart itself runs no frame, which is also why the clock difference below is exactly
    // five hours.
    EXPECT_EQ(host.App().GetTime().frameCount, 0);
    EXPECT_EQ((host.Clock().UtcNow() - before).TotalHours(), 5.0);
    EXPECT_TRUE(host.IsRunning());
}

TEST(HeadlessHost, WallClockFollowsTheFramesExactly) {
    HeadlessHost host({}, [](Application& app) { app.RegisterScene("S", [](Scene&) {}); }, "S");
    host.Start();
    const DateTime t0 = host.Clock().UtcNow();
    host.AdvanceFrameByFrame(3600);
    // A frame at 60 fps lasts a whole number of nanoseconds (16,666,667), so an hour of frames runs 72 us long;
    // the clock follows the frames to the nanosecond, carried across microseconds.
    const std::int64_t expectedUs = 216000LL * host.FrameStepNs() / 1000;
    EXPECT_EQ((host.Clock().UtcNow() - t0).Microseconds(), expectedUs);
    EXPECT_EQ(static_cast<std::int64_t>(std::llround(host.App().GetTime().realNs / 1000.0)), expectedUs);
    // Skipped frames must add the same time as stepped ones. The first hour ends on a whole
    // microsecond, so doubling it brings in no rounding.
    host.FastForward(3600);
    EXPECT_EQ((host.Clock().UtcNow() - t0).Microseconds(), 2 * expectedUs);
}
