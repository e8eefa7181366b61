/*
 * Runs boosters on real timer threads while the test thread plays the main loop, and checks that
 * their ticks take effect only inside pumped frames, are dropped once the run has stopped, and
 * never block quitting. The fixture starts an application whose timers post to its main context,
 * Make builds a booster and counts its events, and a test then either pumps frames or withholds
 * them so that ticks pile up. No test moves the manual clock, so the countdowns here follow real
 * time and the waits are real sleeps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "BoosterTestSupport.h"
#include "platform/ThreadTestSupport.h"
#include "platform/threading/ThreadedTimerService.h"
#include "platform/time/Clock.h"
#include "shell/GameSaveStore.h"

using namespace BoosterTest;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Boosters on real timer threads, in a running application whose main loop the test pumps (the test
// thread is the main thread), with the threaded timers made on the application's own context as the
// desktop build does.
class BoosterThreaded : public testing::Test {
protected:
    // The timer service needs the application's main context, and the application must have its
    // timers before it starts, hence this order. The scene is empty because the boosters are built
    // directly by Make.
    BoosterThreaded() : app_(Services()), timers_(app_.MainContext()) {
        app_.SetTimers(&timers_);
        app_.RegisterScene("S", [](Platform::Scene&) {});
        app_.Start("S");
    }
    // Quit runs here, before any member is destroyed, so timer threads are stopped while the
    // boosters, store and applicator they may reach still exist. The thread count is then checked
    // for a leftover thread.
    ~BoosterThreaded() override {
        ThreadTest::Watchdog watchdog(app_.MainContext());
        app_.Quit();
        EXPECT_TRUE(watchdog.Stop()) << "quitting deadlocked with a booster's timer thread";
        EXPECT_EQ(timers_.ThreadCount(), 0u);
    }

    // Called while app_ is being constructed, which works because clock_ is declared earlier and
    // so already exists.
    Platform::ApplicationServices Services() {
        Platform::ApplicationServices s;
        s.clock = &clock_;
        return s;
    }
    void Frame() { app_.Frame(16'666'667); }
    template <typename Done>
    bool PumpUntil(Done done) {
        return ThreadTest::PumpUntil(done, [this] { Frame(); });
    }
    // Keeps the loop turning for a fixed real time, to give an unwanted late tick the chance to
    // show itself; PumpUntil would return too early for that.
    void PumpFor(std::chrono::milliseconds span) {
        const auto end = SteadyClock::now() + span;
        while (SteadyClock::now() < end) {
            Frame();
            std::this_thread::sleep_for(1ms);
        }
    }
    // A tick of some timer waits in its synchronous send for the main loop.
    bool TickWaiting() {
        // The condition runs no frame, so a tick found pending stays pending until the test pumps
        // the loop or stops the timer.
        return ThreadTest::WaitUntil([this] { return app_.MainContext().HasPending(); });
    }

    // The listeners are attached before the caller can activate the booster, so the change raised
    // by Activate is counted too. The returned reference stays valid when owned_ grows, since the
    // vector moves the pointers and not the boosters.
    template <typename T, typename S>
    T& Make(const std::string& id, const S& settings) {
        auto booster = std::make_unique<T>(id, settings, &applicator, &store_);
        T& ref = *booster;
        ref.AddOnChanged([this](IBooster&) {
            ++changes;
            // Adds one when the event arrives on another thread and nothing otherwise, so offMain
            // stays 0 as long as ticks are handed over to the main loop.
            offMain += std::this_thread::get_id() != mainThread_;
        });
        ref.AddOnEnds([this](IBooster&) { ++ends; });
        owned_.push_back(std::move(booster));
        return ref;
    }

    TestSupport::TempFolder folder_;
    Platform::ManualClock clock_{At(10, 0)};
    Game::GameSaveStore store_{folder_.String() + "/save.data", clock_};
    Platform::Application app_;
    Platform::ThreadedTimerService timers_;
    const std::thread::id mainThread_ = std::this_thread::get_id();
    std::vector<std::string> journal;
    RecordingApplicator applicator{journal};
    int changes = 0;
    int ends = 0;
    int offMain = 0;
    // Declared last and therefore destroyed first, while the store, applicator and timers are
    // still there.
    std::vector<std::unique_ptr<IBooster>> owned_;
};

}  // namespace

// The plain booster runs for 2 s, and the reloadable one runs for 1 s and then reloads for 1 s, so
// both are done after about two seconds and their ticks interleave.
TEST_F(BoosterThreaded, RunsAndReloadsCountDownOnTheMainLoopAndEndOnce) {
    const BoosterSettings twoSeconds = Settings(2, 2);
    const ReloadableBoosterSettings quick = Reloadable(1.5f, 1, 1);
    Booster& plain = Make<Booster>("p", twoSeconds);
    ReloadableBooster& manager = Make<ReloadableBooster>("m", quick);
    int reloads = 0;
    manager.AddOnReloaded([&](IReloadableBooster&) {
        ++reloads;
        offMain += std::this_thread::get_id() != mainThread_;
    });

    plain.Activate();
    manager.Activate();
    ASSERT_TRUE(PumpUntil([&] { return ends == 2 && reloads == 1; }));
    // Longer than the one second between ticks, so a timer that had not stopped would raise
    // another event here and spoil the counts below.
    PumpFor(1200ms);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(reloads, 1);
    EXPECT_FLOAT_EQ(plain.LeftTimeSeconds(), 0);
    EXPECT_FALSE(manager.IsReloading());
    EXPECT_EQ(applicator.applies, 2);
    EXPECT_EQ(applicator.cancels, 2);
    EXPECT_EQ(offMain, 0) << "every booster change happens on the main loop";
    EXPECT_TRUE(PumpUntil([&] { return timers_.ThreadCount() == 0; })) << "no timer thread is left running";
}

namespace {

enum class Stop { Reset, Destroy, ResetAndActivateAgain };

// Serves both the failure messages and the generated test names; the latter must be plain
// identifiers, so the strings hold no spaces.
std::string Name(Stop s) {
    switch (s) {
        case Stop::Reset:
            return "Reset";
        case Stop::Destroy:
            return "Destroy";
        case Stop::ResetAndActivateAgain:
            return "ResetAndActivateAgain";
    }
    return "Unknown";
}
void PrintTo(Stop s, std::ostream* os) {
    *os << Name(s);
}

class BoosterThreadedStop : public BoosterThreaded, public testing::WithParamInterface<Stop> {};

}  // namespace

// No frame is pumped between activation and the stop, so the first tick is certain to be still
// waiting when the timer goes away.
TEST_P(BoosterThreadedStop, ATickWaitingForTheMainLoopIsDroppedWhenTheRunStopsFirst) {
    const BoosterSettings fiveSeconds = Settings(2, 5);
    Booster& b = Make<Booster>("b", fiveSeconds);
    b.Activate();
    ASSERT_TRUE(TickWaiting());

    switch (GetParam()) {
        case Stop::Reset:
            b.Reset();
            break;
        case Stop::Destroy:
            b.Destroy();
            break;
        case Stop::ResetAndActivateAgain:
            b.Reset();
            b.Activate();
            break;
    }
    // Taken after the switch because stopping and activating again may raise changes of their own;
    // only what follows is the waiting tick's doing.
    const int changesAfterStop = changes;
    const float leftAfterStop = b.LeftTimeSeconds();
    PumpFor(150ms);  // well before a new run's first tick
    EXPECT_EQ(changes, changesAfterStop) << "the waiting tick ran after its timer was disposed";
    EXPECT_EQ(b.LeftTimeSeconds(), leftAfterStop);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(applicator.unmatchedCancels, 0);
}

INSTANTIATE_TEST_SUITE_P(Stops, BoosterThreadedStop,
                         testing::Values(Stop::Reset, Stop::Destroy, Stop::ResetAndActivateAgain),
                         [](const testing::TestParamInfo<Stop>& info) { return Name(info.param); });

// Sleeping on the test thread is the stall: it is the main thread, so no frame runs meanwhile.
TEST_F(BoosterThreaded, TicksThatPiledUpWhileTheLoopStalledEndTheRunOnlyOnce) {
    const BoosterSettings twoSeconds = Settings(2, 2);
    Booster& b = Make<Booster>("b", twoSeconds);
    b.Activate();
    // The first tick waits from 1 s on; when it is let through at 3.3 s, the next two ticks are overdue
    // and come as one send. The first of them ends the run, the second must not count down again.
    std::this_thread::sleep_for(3300ms);
    ASSERT_TRUE(PumpUntil([&] { return ends > 0; }));
    PumpFor(300ms);
    EXPECT_EQ(ends, 1);
    // The left time goes from 2 to 1 to 0; a fourth change would mean that the second overdue tick
    // had counted down as well.
    EXPECT_EQ(changes, 3);  // the activation and two ticks
    EXPECT_FLOAT_EQ(b.LeftTimeSeconds(), 0);
    EXPECT_EQ(applicator.cancels, 1);
}

// Two timers are live at once here, one for a run and one for a reload, so quitting has to release
// both kinds.
TEST_F(BoosterThreaded, QuittingWhileTicksWaitReleasesThemAndNoneRuns) {
    const BoosterSettings fiveSeconds = Settings(2, 5);
    const ReloadableBoosterSettings instantRun = Reloadable(1.5f, 0, 5);
    Booster& plain = Make<Booster>("p", fiveSeconds);
    ReloadableBooster& manager = Make<ReloadableBooster>("m", instantRun);
    plain.Activate();
    manager.Activate();  // a run of no length: it reloads at once
    ASSERT_TRUE(manager.IsReloading());
    ASSERT_TRUE(TickWaiting());
    const int before = changes;

    ThreadTest::Watchdog watchdog(app_.MainContext());
    app_.Quit();
    EXPECT_TRUE(watchdog.Stop()) << "quitting deadlocked with a booster's timer thread";
    EXPECT_EQ(changes, before);
    EXPECT_EQ(timers_.ThreadCount(), 0u);
    // Both still show their full five seconds, which proves that the waiting ticks were released
    // without being run.
    EXPECT_FLOAT_EQ(plain.LeftTimeSeconds(), 5);
    EXPECT_FLOAT_EQ(manager.ReloadLeftTimeSeconds(), 5);
}
