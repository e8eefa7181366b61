/*
 * Tests timers that wait on threads of their own but run their callbacks on the main thread, which
 * here is the test thread. A timer thread hands its tick to the application's synchronization
 * context and waits in Send until a frame drains the queue, so a tick can run only while the test
 * pumps. The tests use this to hold ticks back, then dispose, shut down or quit at chosen moments.
 * Frames also join the threads of ended timers, which is why thread counts are polled. Counters
 * written by ticks need no lock, because ticks and checks share one thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ThreadTestSupport.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/threading/ThreadedTimerService.h"

using Platform::Application;
using Platform::ApplicationServices;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SynchronizationContext;
using Platform::ThreadedTimerService;
using Platform::ThreadPoolTimer;
using ThreadTest::Watchdog;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

// A running application whose main loop is pumped by the test (the test thread is the main thread),
// with threaded timers made after it on its own context, as the desktop build does.
class ThreadedTimer : public ::testing::Test {
protected:
    // The service must be installed before Start, so that the application runs with these timers
    // from its first scene on.
    ThreadedTimer() : app_(ApplicationServices{}), timers_(app_.MainContext()) {
        app_.SetTimers(&timers_);
        app_.RegisterScene("S", [](Platform::Scene&) {});
        app_.Start("S");
    }
    // Quit runs while both members are still alive, since a destructor's body comes before the
    // destruction of members. The watchdog must be stopped before the thread count is read: its
    // result tells whether Quit returned by itself or only after the context was released.
    ~ThreadedTimer() override {
        Watchdog watchdog(Context());
        app_.Quit();
        EXPECT_TRUE(watchdog.Stop()) << "quitting deadlocked with a timer thread";
        EXPECT_EQ(timers_.ThreadCount(), 0u);
    }

    SynchronizationContext& Context() { return app_.MainContext(); }
    // Passes a fixed step of 1/60 s in nanoseconds, however much real time has gone by. The timer
    // threads follow the real clock, so the number of frames says nothing about how many ticks are
    // due.
    void Frame() { app_.Frame(16'666'667); }
    template <typename Done>
    bool PumpUntil(Done done) {
        return ThreadTest::PumpUntil(done, [this] { Frame(); });
    }
    // A few frames of a live loop, for checking that nothing more happens.
    void PumpFor(std::chrono::milliseconds span) {
        const auto end = SteadyClock::now() + span;
        while (SteadyClock::now() < end) {
            Frame();
            std::this_thread::sleep_for(1ms);
        }
    }
    // Frames have to go on while this waits, because the thread of a disposed timer is joined from
    // the main loop.
    bool AllThreadsJoined() {
        return PumpUntil([&] { return timers_.ThreadCount() == 0; });
    }

    // The order of these two matters: timers_ holds on to the context of app_, so it must be built
    // after it and destroyed before it.
    Application app_;
    ThreadedTimerService timers_;
};

}  // namespace

TEST_F(ThreadedTimer, TicksRunOnTheMainThreadWhileTheLoopPumps) {
    const auto mainId = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    auto timer = timers_.Start(0.005f, 0.005f, [&] { ranOn.push_back(std::this_thread::get_id()); });
    EXPECT_EQ(timers_.ThreadCount(), 1u);

    ASSERT_TRUE(PumpUntil([&] { return ranOn.size() >= 5; }));
    for (const auto& id : ranOn)
        EXPECT_EQ(id, mainId);
    EXPECT_FALSE(timer->IsDisposed());

    timer->Dispose();
    EXPECT_TRUE(AllThreadsJoined()) << "the frame joins the thread of a disposed timer";
}

TEST_F(ThreadedTimer, ATickQueuedBeforeDisposeIsDroppedAndTheThreadLeavesWithoutTheLoop) {
    int ticks = 0;
    auto timer = timers_.Start(0, 0.001f, [&] { ++ticks; });
    // This wait does not pump, so the first tick stays in the queue and its thread stays blocked
    // until the timer is disposed.
    ASSERT_TRUE(ThreadTest::WaitUntil([&] { return Context().HasPending(); })) << "the tick waits in Send";

    timer->Dispose();
    // Draining the queue now must find the tick cancelled; had the disposal come after this call,
    // the tick would have been counted.
    Context().RunPending();
    EXPECT_EQ(ticks, 0);
    // Only the reaping part of the frame runs: the thread must have left its wait on its own.
    EXPECT_TRUE(ThreadTest::WaitUntil([&] {
        timers_.Tick(app_);
        return timers_.ThreadCount() == 0;
    }));
    PumpFor(20ms);
    EXPECT_EQ(ticks, 0);
}

TEST_F(ThreadedTimer, DisposalRacesNeverLetATickThroughAndNeverDeadlock) {
    constexpr int kRounds = 300;
    int lateTicks = 0;
    int totalTicks = 0;
    // Outside the loop, so a tick that wrongly came late would still touch live memory.
    std::vector<char> disposedIn(kRounds, 0);
    // The remainder of round / 4 picks the moment of disposal: 0 at once, 1 when a tick is queued,
    // 2 after some frames, 3 from another timer's tick. Round 7, for example, gives 3, pumps 7 % 5
    // + 1 = 3 frames and sleeps 200 * (7 % 3) = 200 microseconds after each.
    for (int round = 0; round < kRounds; ++round) {
        // The reference stays valid because the vector has its full size from the start and is not
        // resized.
        char& disposed = disposedIn[static_cast<std::size_t>(round)];
        std::unique_ptr<ThreadPoolTimer> victim = timers_.Start(0, 0.0005f, [&, round] {
            ++totalTicks;
            if (disposedIn[static_cast<std::size_t>(round)])
                ++lateTicks;
        });
        // Another timer's tick may be the one that disposes the victim, in the same drain as the
        // victim's own queued tick.
        std::unique_ptr<ThreadPoolTimer> killer;
        const int how = round % 4;
        if (how == 3)
            killer = timers_.Start(0.0005f, 0, [&] {
                if (victim)
                    victim->Dispose();
                disposed = 1;
            });
        // The result is ignored on purpose: if no tick is queued within 100 ms, the round simply
        // goes on as a plain disposal.
        if (how == 1)
            ThreadTest::WaitUntil([&] { return Context().HasPending(); }, 100ms);
        if (how == 2 || how == 3)
            for (int i = 0; i < round % 5 + 1; ++i) {
                Frame();
                std::this_thread::sleep_for(std::chrono::microseconds(200 * (round % 3)));
            }
        if (how == 3) {
            // The killer must have ticked before the round ends, as its callback refers to locals
            // of this round.
            ASSERT_TRUE(PumpUntil([&] { return disposed != 0; }));
        }
        // Odd and even rounds match odd and even values of how, so cases 0 and 2 end in Dispose,
        // and cases 1 and 3 in destroying the handle. In case 3 the victim is already disposed by
        // then, which also covers destroying a spent handle.
        if (round % 2 == 0)
            victim->Dispose();
        else
            victim.reset();  // destroying the handle disposes it
        disposed = 1;
        // The flag is set before these frames, so a tick that still got through would be counted
        // as late.
        Frame();
        Frame();
    }
    EXPECT_EQ(lateTicks, 0) << "of " << totalTicks << " ticks";
    EXPECT_TRUE(AllThreadsJoined());
}

TEST_F(ThreadedTimer, DisposingTwiceOrDestroyingTheHandleStopsIt) {
    int a = 0;
    int b = 0;
    auto first = timers_.Start(0.001f, 0.001f, [&] { ++a; });
    auto second = timers_.Start(0.001f, 0.001f, [&] { ++b; });
    ASSERT_TRUE(PumpUntil([&] { return a >= 1 && b >= 1; }));

    first->Dispose();
    first->Dispose();
    EXPECT_TRUE(first->IsDisposed());
    second.reset();
    // No frame runs between the disposals and these copies, so a higher count later can only come
    // from a tick after disposal.
    const int aAt = a;
    const int bAt = b;
    PumpFor(30ms);
    EXPECT_EQ(a, aAt);
    EXPECT_EQ(b, bAt);
    EXPECT_TRUE(AllThreadsJoined());
    first.reset();
}

TEST_F(ThreadedTimer, ATickMayDisposeOrDestroyItsOwnTimerAndStartAnother) {
    int disposingTicks = 0;
    int destroyingTicks = 0;
    int followTicks = 0;
    std::unique_ptr<ThreadPoolTimer> disposing, destroying, follow;
    // The callback uses the variable that this assignment fills. That works because a tick needs a
    // pumped frame, and none runs before Start has returned.
    disposing = timers_.Start(0.001f, 0.001f, [&] {
        ++disposingTicks;
        disposing->Dispose();
        follow = timers_.Start(0.001f, 0, [&] { ++followTicks; });
    });
    destroying = timers_.Start(0.001f, 0.001f, [&] {
        ++destroyingTicks;
        // This destroys the handle while its own callback is still running, so nothing after it in
        // the callback may use the handle.
        destroying.reset();
    });

    ASSERT_TRUE(PumpUntil([&] { return followTicks == 1 && destroyingTicks == 1; }));
    PumpFor(20ms);
    EXPECT_EQ(disposingTicks, 1);
    EXPECT_EQ(destroyingTicks, 1);
    EXPECT_EQ(followTicks, 1);
    EXPECT_TRUE(disposing->IsDisposed());
    EXPECT_TRUE(follow->IsDisposed()) << "a one-shot timer is spent once it fired";
    EXPECT_TRUE(AllThreadsJoined());
}

TEST_F(ThreadedTimer, QuitReleasesEveryThreadWaitingForTheMainLoop) {
    int ticks = 0;
    std::vector<std::unique_ptr<ThreadPoolTimer>> running;
    for (int i = 0; i < 5; ++i)
        running.push_back(timers_.Start(0, 0.001f, [&] { ++ticks; }));
    // A Send that belongs to no timer has to be released by quitting too. Its result is false when
    // the context lets the caller go without running the function.
    auto plainSender = std::async(std::launch::async, [&] { return Context().Send([&] { ++ticks; }); });
    ASSERT_TRUE(ThreadTest::WaitUntil([&] { return Context().HasPending(); }));
    // HasPending turns true with the first queued call, while the other threads may still be on
    // their way.
    std::this_thread::sleep_for(20ms);  // let every thread reach its wait

    Watchdog watchdog(Context());
    app_.Quit();
    ASSERT_TRUE(watchdog.Stop()) << "quit deadlocked";
    EXPECT_EQ(timers_.ThreadCount(), 0u) << "quit joins every timer thread";
    ASSERT_EQ(plainSender.wait_for(ThreadTest::kBudget), std::future_status::ready);
    EXPECT_FALSE(plainSender.get());
    EXPECT_EQ(ticks, 0);
    for (const auto& t : running)
        EXPECT_TRUE(t->IsDisposed());
}

TEST_F(ThreadedTimer, ShutdownJoinsWaitingThreadsBeforeTheContextIsReleased) {
    int ticks = 0;
    auto a = timers_.Start(0, 0.001f, [&] { ++ticks; });
    auto b = timers_.Start(0, 0.001f, [&] { ++ticks; });
    ASSERT_TRUE(ThreadTest::WaitUntil([&] { return Context().HasPending(); }));

    Watchdog watchdog(Context());
    // No frame runs meanwhile, so Shutdown has to wake the threads blocked in Send before it joins
    // them; otherwise it would wait for ticks that only this thread can run.
    timers_.Shutdown();
    ASSERT_TRUE(watchdog.Stop()) << "shutdown waited for the main loop";
    EXPECT_EQ(timers_.ThreadCount(), 0u);
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(b->IsDisposed());
    Context().RunPending();
    EXPECT_EQ(ticks, 0);

    // Shutdown ends the timers but leaves the context open, so a new timer can still send its tick
    // to the main loop.
    auto again = timers_.Start(0.001f, 0, [&] { ++ticks; });
    ASSERT_TRUE(PumpUntil([&] { return ticks == 1; })) << "the service can be used again";
}

TEST_F(ThreadedTimer, ShutdownFromInsideATickDoesNotWaitForThatTick) {
    int ticks = 0;
    int otherTicks = 0;
    auto other = timers_.Start(0, 0.001f, [&] { ++otherTicks; });
    // The thread of this timer is waiting for this very callback to return. Joining it from inside
    // would block forever, so it is left for a later frame to join.
    auto timer = timers_.Start(0.002f, 0.001f, [&] {
        ++ticks;
        timers_.Shutdown();
    });
    ASSERT_TRUE(PumpUntil([&] { return ticks == 1; }));
    const int otherAt = otherTicks;
    EXPECT_TRUE(AllThreadsJoined());
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(otherTicks, otherAt);
    EXPECT_TRUE(timer->IsDisposed());
    EXPECT_TRUE(other->IsDisposed());
}

TEST_F(ThreadedTimer, TicksFollowAFixedScheduleAndCatchUpAfterAStall) {
    constexpr auto kPeriod = 20ms;
    // The times before and after Start bracket the unknown moment at which the schedule begins.
    // The earlier one serves the check that no tick is early, the later one gives a count of due
    // ticks that is not too high.
    const auto before = SteadyClock::now();
    std::vector<SteadyClock::time_point> at;
    std::vector<std::int64_t> frameOf;
    auto timer = timers_.Start(0.02f, 0.02f, [&] {
        at.push_back(SteadyClock::now());
        frameOf.push_back(app_.GetTime().frameCount);
    });
    const auto after = SteadyClock::now();
    ASSERT_TRUE(PumpUntil([&] { return at.size() >= 3; }));
    const std::size_t beforeStall = at.size();

    std::this_thread::sleep_for(250ms);  // the main loop stalls
    const auto stallEnd = SteadyClock::now();
    // Whole periods only: with three ticks by about 60 ms and a stall of 250 ms, 310 / 20 gives 15
    // due ticks, well above the 3 + 5 required below.
    const auto dueByStallEnd = static_cast<std::size_t>((stallEnd - after) / kPeriod);
    ASSERT_GT(dueByStallEnd, beforeStall + 5);
    ASSERT_TRUE(PumpUntil([&] { return at.size() >= dueByStallEnd; }));

    // Tick k is due at start + (k + 1) periods: it may be late, never early.
    for (std::size_t k = 0; k < at.size(); ++k)
        EXPECT_GE(at[k] - before, kPeriod * static_cast<int>(k + 1)) << "tick " << k;
    // What fell due during the stall is not lost, nor spread over one frame per tick: the tick that was
    // waiting runs, and everything else that is overdue follows together.
    std::map<std::int64_t, int> perFrame;
    // Ticks from before the stall are left out, as they ran in frames of their own. The map then
    // has one entry for each frame that ran overdue ticks.
    for (std::size_t k = beforeStall; k < dueByStallEnd; ++k)
        ++perFrame[frameOf[k]];
    EXPECT_LE(perFrame.size(), 2u);
}

TEST_F(ThreadedTimer, AThrowingTickIsLoggedAndTheTimerGoesOn) {
    LogCapture log;
    int ticks = 0;
    auto timer = timers_.Start(0.001f, 0.001f, [&] {
        // Only the first tick throws, so reaching three ticks shows that the exception ended
        // neither the main loop nor the timer.
        if (++ticks == 1)
            throw std::runtime_error("tick boom");
    });
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3; }));
    EXPECT_EQ(log.Count(LogLevel::Error, "Timer tick failed: tick boom"), 1);
}

TEST_F(ThreadedTimer, AOneShotTimerTicksOnceAndEnds) {
    int ticks = 0;
    // A period of 0 makes a timer that fires once.
    auto timer = timers_.Start(0.005f, 0, [&] { ++ticks; });
    ASSERT_TRUE(PumpUntil([&] { return ticks == 1; }));
    EXPECT_TRUE(timer->IsDisposed());
    EXPECT_TRUE(AllThreadsJoined());
    PumpFor(20ms);
    EXPECT_EQ(ticks, 1);

    // Without a callback the caller still gets a handle, but one that is already disposed and has
    // no thread behind it.
    auto empty = timers_.Start(0, 1, nullptr);
    EXPECT_TRUE(empty->IsDisposed());
    EXPECT_EQ(timers_.ThreadCount(), 0u);
}

TEST_F(ThreadedTimer, ManyTimersDisposedWhileOthersKeepTicking) {
    constexpr int kTimers = 16;
    std::vector<int> ticks(kTimers, 0);
    std::vector<std::unique_ptr<ThreadPoolTimer>> all;
    // The first ticks are due after 0, 1 or 2 ms, depending on i % 3, so the threads do not all
    // arrive together. Each callback copies i, because the loop variable is gone by the time it
    // runs.
    for (int i = 0; i < kTimers; ++i)
        all.push_back(timers_.Start(0.001f * static_cast<float>(i % 3), 0.001f,
                                    [&ticks, i] { ++ticks[static_cast<std::size_t>(i)]; }));
    ASSERT_TRUE(
        PumpUntil([&] { return std::all_of(ticks.begin(), ticks.end(), [](int t) { return t >= 2; }); }));

    std::vector<int> atDispose(kTimers, 0);
    for (int i = 0; i < kTimers; i += 2) {
        all[static_cast<std::size_t>(i)]->Dispose();
        atDispose[static_cast<std::size_t>(i)] = ticks[static_cast<std::size_t>(i)];
    }
    const int oddAt = ticks[1];
    ASSERT_TRUE(PumpUntil([&] { return ticks[1] >= oddAt + 3; })) << "the others keep ticking";
    for (int i = 0; i < kTimers; i += 2)
        EXPECT_EQ(ticks[static_cast<std::size_t>(i)], atDispose[static_cast<std::size_t>(i)])
            << "timer " << i;
    // Reaping without running a frame shows that the disposed threads leave by themselves. The 8
    // timers with odd numbers remain.
    EXPECT_TRUE(ThreadTest::WaitUntil([&] {
        timers_.Tick(app_);
        return timers_.ThreadCount() == kTimers / 2;
    }));
    // The rest are still running (some waiting in Send) when the fixture quits.
}
