/*
 * Tests the queue that carries work from other threads to the main loop, here played by the test's
 * own thread calling RunPending. Send waits for its action and reports whether it ran, while Post
 * only queues. ReleaseAll drops what is queued, frees waiting senders and refuses new work until
 * Reopen. Since a blocked sender needs this thread to drain, release or cancel, the tests wait
 * with time limits or pump while they wait.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <vector>

#include "ThreadTestSupport.h"
#include "platform/core/Log.h"
#include "platform/threading/SynchronizationContext.h"

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SynchronizationContext;
using ThreadTest::PumpUntil;
using ThreadTest::WaitUntil;
using namespace std::chrono_literals;

namespace {

// A zero budget makes this a poll; the default one turns a sender that never returns into a failed
// check.
bool Ready(const std::future<bool>& f, std::chrono::milliseconds budget = ThreadTest::kBudget) {
    return f.wait_for(budget) == std::future_status::ready;
}

}  // namespace

TEST(SyncContext, SendFromWorkerBlocksUntilTheMainLoopRanIt) {
    SynchronizationContext context;
    const auto mainId = std::this_thread::get_id();
    int value = 0;  // plain: the send must publish it to the worker
    std::thread::id ranOn;
    std::atomic<bool> returned{false};
    int seenByWorker = -1;
    auto sent = std::async(std::launch::async, [&] {
        const bool ok = context.Send([&] {
            value = 42;
            ranOn = std::this_thread::get_id();
        });
        seenByWorker = value;
        returned = true;
        return ok;
    });

    ASSERT_TRUE(WaitUntil([&] { return context.HasPending(); }));
    // Gives a Send that wrongly returns early the time to set its flag; without the pause the next
    // check could pass by luck.
    std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(returned) << "Send returned before the main loop ran the action";
    EXPECT_EQ(value, 0);

    context.RunPending();
    ASSERT_TRUE(Ready(sent));
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(seenByWorker, 42);
    EXPECT_EQ(ranOn, mainId);
    EXPECT_FALSE(context.HasPending());
}

TEST(SyncContext, SendOnTheMainThreadRunsAtOnce) {
    SynchronizationContext context;
    int value = 0;
    EXPECT_TRUE(context.Send([&] { value = 7; }));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(context.HasPending());
    // An empty action is refused, even on the main thread.
    EXPECT_FALSE(context.Send(nullptr));
}

TEST(SyncContext, PostsRunInOrderAndOnlyThoseQueuedBeforeTheDrain) {
    SynchronizationContext context;
    std::vector<int> order;
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i)
            context.Post([&order, i] { order.push_back(i); });
    });
    // Joining first puts all 100 posts in the queue before the drain, so their order is settled.
    producer.join();
    // The outer action runs in the first drain and adds no number itself, so that drain ends with
    // 100 entries and the inner post still queued.
    context.Post([&] { context.Post([&] { order.push_back(1000); }); });

    context.RunPending();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(context.HasPending()) << "a post made while draining waits for the next drain";
    context.RunPending();
    ASSERT_EQ(order.size(), 101u);
    EXPECT_EQ(order.back(), 1000);
}

TEST(SyncContext, ReleaseAllFreesWaitingSendersAndRefusesLaterWork) {
    SynchronizationContext context;
    std::atomic<int> ran{0};
    std::vector<std::future<bool>> senders;
    for (int i = 0; i < 4; ++i)
        senders.push_back(std::async(std::launch::async, [&] { return context.Send([&] { ++ran; }); }));
    // Shows only that at least one of the four senders is queued. The pause lets the others
    // arrive, but the checks hold for late ones too.
    ASSERT_TRUE(WaitUntil([&] { return context.HasPending(); }));
    std::this_thread::sleep_for(10ms);

    context.ReleaseAll();
    for (auto& s : senders) {
        ASSERT_TRUE(Ready(s));
        // A sender that came after the release was refused at once; either way nothing ran.
        EXPECT_FALSE(s.get());
    }
    context.RunPending();
    EXPECT_EQ(ran, 0);

    auto late = std::async(std::launch::async, [&] { return context.Send([&] { ++ran; }); });
    ASSERT_TRUE(Ready(late, 1s)) << "Send after the release must not wait";
    EXPECT_FALSE(late.get());
    EXPECT_FALSE(context.Send([&] { ++ran; })) << "not even inline on the main thread";
    context.Post([&] { ++ran; });
    EXPECT_FALSE(context.HasPending());
    context.RunPending();
    EXPECT_EQ(ran, 0);

    // Ends the refusal but brings nothing back: the count reaches 1 from the new send alone.
    context.Reopen();
    auto again = std::async(std::launch::async, [&] { return context.Send([&] { ++ran; }); });
    // The poll must not block, because the sender can finish only if this same thread goes on
    // draining.
    ASSERT_TRUE(PumpUntil([&] { return Ready(again, 0ms); }, [&] { context.RunPending(); }));
    EXPECT_TRUE(again.get());
    EXPECT_EQ(ran, 1);
}

TEST(SyncContext, AnActionThatQuitsDropsTheRestOfTheDrain) {
    SynchronizationContext context;
    bool after = false;
    // The release comes from inside the drain, so the second action has to be dropped even though
    // it was queued before the drain began.
    context.Post([&] { context.ReleaseAll(); });
    context.Post([&] { after = true; });
    context.RunPending();
    EXPECT_FALSE(after);
    EXPECT_FALSE(context.HasPending());
}

TEST(SyncContext, AThrowingActionIsLoggedAndTheLoopGoesOn) {
    LogCapture log;
    SynchronizationContext context;
    std::vector<int> ran;
    context.Post([] { throw std::runtime_error("boom"); });
    context.Post([&] { ran.push_back(1); });
    // Not a std::exception, so there is no message to add and the log line ends after the general
    // text.
    context.Post([] { throw 5; });
    context.Post([&] { ran.push_back(2); });
    auto sent =
        std::async(std::launch::async, [&] { return context.Send([] { throw std::logic_error("bad"); }); });
    ASSERT_TRUE(WaitUntil([&] {
        context.RunPending();
        return Ready(sent, 0ms);
    }));

    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(sent.get()) << "the action ran, even though it failed";
    EXPECT_EQ(log.Count(LogLevel::Error, "Main loop action failed: boom"), 1);
    // Count compares whole messages: the bare text is found once, although the lines for "boom"
    // and "bad" begin with it too.
    EXPECT_EQ(log.Count(LogLevel::Error, "Main loop action failed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Main loop action failed: bad"), 1);
    // The inline path also catches and logs, so a caller on the main thread sees no exception.
    EXPECT_NO_THROW(context.Send([] { throw std::runtime_error("inline"); }));
    EXPECT_EQ(log.Count(LogLevel::Error, "Main loop action failed: inline"), 1);
}

TEST(SyncContext, CancelledSendIsWithdrawnWithoutTheMainLoop) {
    SynchronizationContext context;
    std::stop_source stop;
    bool ran = false;
    auto sent =
        std::async(std::launch::async, [&] { return context.Send([&] { ran = true; }, stop.get_token()); });
    ASSERT_TRUE(WaitUntil([&] { return context.HasPending(); }));

    stop.request_stop();
    ASSERT_TRUE(Ready(sent)) << "the sender must give up its wait without the main loop";
    EXPECT_FALSE(sent.get());
    // The action has left the queue, which matters because it refers to the sender's variables and
    // the sender is no longer waiting.
    EXPECT_FALSE(context.HasPending());
    context.RunPending();
    EXPECT_FALSE(ran);

    EXPECT_FALSE(context.Send([&] { ran = true; }, stop.get_token())) << "already cancelled: refused";
    EXPECT_FALSE(ran);
}

TEST(SyncContext, CancelWhileTheActionRunsWaitsForIt) {
    SynchronizationContext context;
    std::stop_source stop;
    int value = 0;
    int seenByWorker = -1;
    auto sent = std::async(std::launch::async, [&] {
        const bool ok = context.Send(
            [&] {
                // The action is already running when the stop arrives, so it can't be withdrawn.
                // The pause widens the gap in which a sender that gave up would read the value
                // before it becomes 9.
                stop.request_stop();
                std::this_thread::sleep_for(5ms);
                value = 9;
            },
            stop.get_token());
        seenByWorker = value;
        return ok;
    });
    ASSERT_TRUE(PumpUntil([&] { return Ready(sent, 0ms); }, [&] { context.RunPending(); }));
    EXPECT_TRUE(sent.get());
    EXPECT_EQ(seenByWorker, 9);
}

TEST(SyncContext, ManySendersAndPostersWhileTheLoopPumps) {
    SynchronizationContext context;
    constexpr int kThreads = 6;
    constexpr int kEach = 200;
    int total = 0;  // touched on the main loop only
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                // Each thread alternates, and neighbouring threads start with opposite kinds, so
                // 600 sends and 600 posts are mixed.
                if ((i + t) % 2 == 0)
                    EXPECT_TRUE(context.Send([&] { ++total; }));
                else
                    context.Post([&] { ++total; });
            }
            ++finished;
        });
    // Finished workers are not enough: their last posts may still be queued, and the total would
    // then fall short of 1200.
    const bool done = PumpUntil([&] { return finished == kThreads && !context.HasPending(); },
                                [&] { context.RunPending(); });
    // After a timeout some senders may still be blocked, and the joins would wait for them
    // forever. The assertion comes after the joins because leaving with unjoined threads would end
    // the process.
    if (!done)
        context.ReleaseAll();
    for (auto& w : workers)
        w.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(total, kThreads * kEach);
}
