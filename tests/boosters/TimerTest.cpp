/*
 * Checks a single timer outside the registry, so that nothing ticks it but the test. Its state
 * follows from the start, the duration and the host's clock: a test sets the clock to a moment,
 * calls Tick and looks at the seconds left that the tick and stop events passed on. Once a timer
 * has stopped, neither more time nor an earlier clock makes it run again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "boosters/Timer.h"
#include "boosters/TimerTestHost.h"

using namespace TimerTest;
using Timers::Timer;
using Timers::TimerData;

namespace {

// Timers on their own, ticked by hand against the host's clock.
class TimersTimer : public testing::Test {
protected:
    // The host is started first because a timer reads the current time while it is being
    // constructed.
    TimersTimer() { game.Start(); }

    Platform::ManualClock& Clock() { return game.host->Clock(); }
    // The default start equals the host's starting time, so the clock's distance from 12:00:00 is
    // the time passed.
    std::shared_ptr<Timer> Make(double seconds, Platform::DateTime start = At(12, 0, 0)) {
        return std::make_shared<Timer>(TimerData{start, Seconds(seconds), "t", false});
    }

    struct Raised {
        std::vector<double> ticks;
        std::vector<double> stops;
    };
    // The record is captured by reference and must exist whenever the timer is ticked.
    static void Listen(Timer& timer, Raised& raised) {
        timer.OnTick.Add([&raised](Timer&, double left) { raised.ticks.push_back(left); });
        timer.OnStop.Add([&raised](Timer&, double left) { raised.stops.push_back(left); });
    }

    TimersGame game;
};

}  // namespace

TEST_F(TimersTimer, ConstructionRecomputesTheStateFromTheStartAndTheCurrentTime) {
    static_assert(std::is_same_v<decltype(std::declval<Timer>().Percents()), float>);
    struct Case {
        double passed;
        bool running;
        double left;  // fraction of the duration
    };
    const Case cases[] = {
        {0, true, 1.0},           {10, true, 2.0 / 3.0},
        {29.5, true, 1.0 / 60.0}, {30, false, 0.0},  // the end itself is not running time
        {45, false, -0.5},        {-15, true, 1.5},  // a clock that stands before the start
    };
    // Left is (30 - passed) / 30: 29.5 s give 0.5 / 30 = 1/60, 45 s give -0.5, and -15 s give 45 /
    // 30 = 1.5. The fraction is not clamped at either end.
    for (const Case& c : cases) {
        Clock().SetUtcNow(At(12, 0, 0) + Seconds(c.passed));
        const auto timer = Make(30);
        EXPECT_EQ(timer->Running(), c.running) << c.passed;
        EXPECT_DOUBLE_EQ(timer->SecPassed(), c.passed);
        // Rounded to single precision once, not cancelled in single precision near the end.
        EXPECT_EQ(timer->Percents(), static_cast<float>(c.left)) << c.passed;
    }
}

TEST_F(TimersTimer, TicksWithTheSecondsLeftThenStopsExactlyOnceAtTheEnd) {
    const auto timer = Make(30);
    Raised raised;
    Listen(*timer, raised);

    Clock().SetUtcNow(At(12, 0, 10));
    timer->Tick();
    // One microsecond before the end is still running time, so this raises a tick and not the
    // stop.
    Clock().SetUtcNow(At(12, 0, 29) + Platform::TimeSpan::FromMicroseconds(999'999));
    timer->Tick();
    ASSERT_EQ(raised.ticks.size(), 2u);
    EXPECT_DOUBLE_EQ(raised.ticks[0], 20.0);
    EXPECT_NEAR(raised.ticks[1], 1e-6, 1e-9);
    EXPECT_TRUE(raised.stops.empty());

    Clock().SetUtcNow(At(12, 0, 30));  // no time left at all: that is the end
    timer->Tick();
    EXPECT_EQ(raised.ticks.size(), 2u) << "the last tick is a stop, not a tick";
    EXPECT_EQ(raised.stops, std::vector<double>{0.0});
    EXPECT_FALSE(timer->Running());
    // The stop drops the listeners as well, so the later tick at 12:01 has nobody left to reach.
    EXPECT_EQ(timer->OnTick.Count(), 0u);
    EXPECT_EQ(timer->OnStop.Count(), 0u);

    Clock().SetUtcNow(At(12, 1, 0));
    timer->Tick();
    EXPECT_EQ(raised.stops.size(), 1u);
    EXPECT_EQ(raised.ticks.size(), 2u);
}

TEST_F(TimersTimer, ATimerWhoseEndHasPassedNeverRaisesAnything) {
    Clock().SetUtcNow(At(12, 5, 0));
    const auto timer = Make(30);
    Raised raised;
    // The listeners come after the timer found itself over in its constructor, and the missed stop
    // is not raised for them later.
    Listen(*timer, raised);
    timer->Tick();
    Clock().SetUtcNow(At(11, 0, 0));  // even a clock set back does not revive it
    timer->Tick();
    EXPECT_FALSE(timer->Running());
    EXPECT_TRUE(raised.ticks.empty());
    EXPECT_TRUE(raised.stops.empty());
}

TEST_F(TimersTimer, AClockSetBackBeforeTheStartShowsMoreThanTheWholeDurationLeft) {
    const auto timer = Make(30);
    Raised raised;
    Listen(*timer, raised);
    Clock().SetUtcNow(At(11, 59, 50));
    // Ten seconds before the start, 30 - (-10) = 40 s are left, which is 4/3 of the duration.
    timer->Tick();
    EXPECT_DOUBLE_EQ(timer->SecPassed(), -10.0);
    EXPECT_EQ(raised.ticks, std::vector<double>{40.0});
    EXPECT_GT(timer->Percents(), 1.0f);
    EXPECT_FLOAT_EQ(timer->Percents(), 4.0f / 3.0f);
    EXPECT_TRUE(timer->Running());
}

TEST_F(TimersTimer, ExtendingDelaysTheStopAndKeepsTheStart) {
    const auto timer = Make(30);
    Raised raised;
    Listen(*timer, raised);
    int changes = 0;
    timer->OnDataChanged.Add([&] { ++changes; });

    Clock().SetUtcNow(At(12, 0, 25));
    timer->AddSeconds(10);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(timer->Data().startDate, At(12, 0, 0));
    EXPECT_EQ(timer->Data().time, Seconds(40));

    Clock().SetUtcNow(At(12, 0, 30));
    // The old end is now an ordinary tick: 40 - 30 = 10 s are left, a quarter of the new duration.
    timer->Tick();
    EXPECT_EQ(raised.ticks, std::vector<double>{10.0});
    EXPECT_FLOAT_EQ(timer->Percents(), 0.25f);
    Clock().SetUtcNow(At(12, 0, 40));
    timer->Tick();
    EXPECT_EQ(raised.stops.size(), 1u);
}

TEST_F(TimersTimer, EachAddUnitExtendsByItsOwnLength) {
    struct Case {
        void (Timer::*add)(int);
        int amount;
        Platform::TimeSpan expected;
    };
    const Case cases[] = {
        {&Timer::AddSeconds, 45, Seconds(45)},    {&Timer::AddMinutes, 2, Seconds(120)},
        {&Timer::AddHours, 3, Seconds(3 * 3600)}, {&Timer::AddDays, 1, Seconds(86400)},
        {&Timer::AddSeconds, -5, Seconds(-5)},
    };
    for (const Case& c : cases) {
        // A fresh timer for each case keeps the additions from piling up. The negative amount
        // shortens the duration, from 30 s to 25.
        const auto timer = Make(30);
        ((*timer).*c.add)(c.amount);
        EXPECT_EQ(timer->Data().time, Seconds(30) + c.expected) << c.amount;
    }
    const auto timer = Make(30);
    // Durations are kept to the microsecond, so the smallest addition is not rounded away.
    timer->Add(Platform::TimeSpan::FromMicroseconds(1));
    EXPECT_EQ(timer->Data().time.Microseconds(), 30'000'001);
}

TEST_F(TimersTimer, ExtendingAStoppedTimerDoesNotRestartIt) {
    const auto timer = Make(30);
    Clock().SetUtcNow(At(12, 0, 31));
    timer->Tick();
    ASSERT_FALSE(timer->Running());

    Raised raised;
    // Attached after the stop, because the stop removes the listeners present at the time.
    Listen(*timer, raised);
    int changes = 0;
    timer->OnDataChanged.Add([&] { ++changes; });
    // The duration becomes 330 s, which would leave 299 at 12:00:31. The change is still
    // announced, but the timer stays stopped.
    timer->AddMinutes(5);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(timer->Running());
    timer->Tick();
    EXPECT_TRUE(raised.ticks.empty());
    EXPECT_TRUE(raised.stops.empty());
}

TEST_F(TimersTimer, UnsubscribeAllSilencesAndStopsTheTimer) {
    const auto timer = Make(30);
    Raised raised;
    Listen(*timer, raised);
    // Stops the timer too, though 30 s are left, and without raising a stop.
    timer->UnsubscribeAll();
    EXPECT_FALSE(timer->Running());
    Clock().SetUtcNow(At(12, 0, 40));
    timer->Tick();
    EXPECT_TRUE(raised.ticks.empty());
    EXPECT_TRUE(raised.stops.empty());
}

TEST_F(TimersTimer, AStopListenerMayDropTheLastOwnerOrTickAgain) {
    auto holder = Make(30);
    // Tick is called through this reference because the listener empties the holder. The timer is
    // gone once Tick returns, so the checks after it read local variables only.
    Timer& timer = *holder;
    int stops = 0;
    timer.OnStop.Add([&](Timer& t, double) {
        ++stops;
        t.Tick();        // must not stop it a second time
        holder.reset();  // the timer stays alive until its stop is over
    });
    bool later = false;
    // Runs after the first listener has given up the last owner, and reads the name to show that
    // the timer still exists.
    timer.OnStop.Add([&](Timer& t, double) { later = t.Name() == "t"; });
    Clock().SetUtcNow(At(12, 0, 30));
    timer.Tick();
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(later);
    EXPECT_EQ(holder, nullptr);
}

TEST_F(TimersTimer, AThrowingStopListenerStillStopsTheTimer) {
    const auto timer = Make(30);
    timer->OnStop.Add([](Timer&, double) { throw std::runtime_error("broken listener"); });
    Clock().SetUtcNow(At(12, 0, 30));
    // The exception reaches the caller, but the timer is already stopped and its listeners are
    // removed on the way out. Otherwise the next tick would throw again.
    EXPECT_THROW(timer->Tick(), std::runtime_error);
    EXPECT_FALSE(timer->Running());
    EXPECT_EQ(timer->OnStop.Count(), 0u);
    EXPECT_NO_THROW(timer->Tick());
}

TEST_F(TimersTimer, ATimerWithoutADurationIsOverAtOnce) {
    const auto timer = Make(0);
    EXPECT_FALSE(timer->Running());
    // A plain division would be 0 / 0 here, so the fraction for an empty duration has to be a
    // defined zero.
    EXPECT_EQ(timer->Percents(), 0.0f);
}
