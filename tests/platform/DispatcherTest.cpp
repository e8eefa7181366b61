/*
 * Pins down how MainThreadDispatcher passes callbacks from producing threads to the thread that
 * drains it. RunPending runs, in order, what was queued when it began, and leaves later arrivals
 * for the next call. A callback that throws is logged without stopping the others, and Clear drops
 * whatever has not yet run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ThreadTestSupport.h"
#include "platform/core/Log.h"
#include "platform/threading/MainThreadDispatcher.h"

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::MainThreadDispatcher;
using ThreadTest::PumpUntil;

TEST(Dispatcher, ManyProducersKeepTheirOrderAndLoseNothing) {
    MainThreadDispatcher dispatcher;
    constexpr int kProducers = 8;
    constexpr int kEach = 500;
    const auto mainId = std::this_thread::get_id();
    // Needs no lock, like offMain below: only callbacks write to them, and those are expected to
    // run on this thread. The producer counter is atomic because the producers themselves change
    // it.
    std::vector<std::vector<int>> received(kProducers);  // main loop only
    int offMain = 0;
    std::atomic<int> producing{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            for (int i = 0; i < kEach; ++i)
                dispatcher.Enqueue([&, p, i] {
                    if (std::this_thread::get_id() != mainId)
                        ++offMain;
                    received[static_cast<std::size_t>(p)].push_back(i);
                });
            // Comes after the producer's last Enqueue, so a count of 0 means that everything is
            // queued. The condition below therefore reads the count before asking HasPending; the
            // other way round, a callback could slip in between the two checks.
            --producing;
        });
    const bool done = PumpUntil([&] { return producing == 0 && !dispatcher.HasPending(); },
                                [&] { dispatcher.RunPending(); });
    // Joining comes before any ASSERT, since those return early and destroying a thread that is
    // still joinable ends the program.
    for (auto& t : producers)
        t.join();
    // Picks up callbacks queued after the pump gave up, if it ran out of time.
    dispatcher.RunPending();

    ASSERT_TRUE(done);
    EXPECT_EQ(offMain, 0);
    for (int p = 0; p < kProducers; ++p) {
        const auto& got = received[static_cast<std::size_t>(p)];
        ASSERT_EQ(got.size(), static_cast<std::size_t>(kEach)) << "producer " << p;
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(got[static_cast<std::size_t>(i)], i) << "producer " << p;
    }
}

TEST(Dispatcher, RunsOnlyWhatWasQueuedBeforeTheDrain) {
    MainThreadDispatcher dispatcher;
    std::vector<int> order;
    // The inner callback is queued while the drain is running, so it must wait for the second one,
    // even though the queue is not empty when the first returns.
    dispatcher.Enqueue([&] {
        order.push_back(1);
        dispatcher.Enqueue([&] { order.push_back(3); });
    });
    dispatcher.Enqueue([&] { order.push_back(2); });
    // A null callback is accepted and has no effect on the order.
    dispatcher.Enqueue(nullptr);
    dispatcher.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(dispatcher.HasPending());
    dispatcher.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(dispatcher.HasPending());
}

TEST(Dispatcher, AThrowingCallbackIsLoggedAndTheRestRun) {
    LogCapture log;
    MainThreadDispatcher dispatcher;
    int ran = 0;
    dispatcher.Enqueue([] { throw std::runtime_error("ad failed"); });
    dispatcher.Enqueue([&] { ++ran; });
    // Throws something that is not a std::exception, so catching that type alone would let it
    // escape from RunPending.
    dispatcher.Enqueue([] { throw 1; });
    dispatcher.Enqueue([&] { ++ran; });
    EXPECT_NO_THROW(dispatcher.RunPending());
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "Dispatched action failed: ad failed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Dispatched action failed"), 1);
}

TEST(Dispatcher, ClearInsideACallbackDropsTheRest) {
    MainThreadDispatcher dispatcher;
    bool later = false;
    // Clear has to reach the batch already being run, not just callbacks waiting for a later
    // drain.
    dispatcher.Enqueue([&] { dispatcher.Clear(); });
    dispatcher.Enqueue([&] { later = true; });
    dispatcher.RunPending();
    EXPECT_FALSE(later);
    EXPECT_FALSE(dispatcher.HasPending());

    dispatcher.Enqueue([&] { later = true; });
    dispatcher.RunPending();
    EXPECT_TRUE(later) << "the dispatcher works again after a clear";
}
