#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/threading/SynchronizationContext.h"
#include "platform/threading/ThreadPoolTimer.h"

namespace Platform {

// Thread-pool timers on real threads, for the desktop build. Each timer has a thread of its own that
// sleeps on the steady clock until the next tick is due and then hands the tick to the main loop with a
// synchronous send through the given context, waiting until the main loop has run it. A timer's ticks
// therefore never overlap and run in order; ticks that fell due while the main loop was stalled run
// together, in order, as soon as it resumes. The schedule is fixed at Start (tick k is due at
// start + due + k * period), so slow ticks or a stalled loop never make it drift.
//
// Disposing a timer only flags it and wakes its thread; it never waits for the thread, which may itself
// be waiting for the main loop. A tick already queued for the main loop when the timer was disposed is
// dropped there. Finished threads are joined by Tick (once per frame) and all threads by Shutdown and the
// destructor, so no thread outlives the service.
//
// The context must outlive the service: create the service after the application and end it before,
// and quit the application (or give it other timers) before the service ends.
class ThreadedTimerService final : public ITimerService {
public:
    explicit ThreadedTimerService(SynchronizationContext& mainContext);
    ~ThreadedTimerService() override;
    ThreadedTimerService(const ThreadedTimerService&) = delete;
    ThreadedTimerService& operator=(const ThreadedTimerService&) = delete;

    // May be called from any thread, including from inside a tick.
    std::unique_ptr<ThreadPoolTimer> Start(float dueSeconds, float periodSeconds,
                                           std::function<void()> tickOnMainLoop) override;

    // Main loop: joins the threads of timers that have finished.
    void Tick(Application& app) override;
    // Main loop: disposes every timer and joins every thread. Threads waiting for the main loop give up
    // their wait, so this does not need the context to be released first. The service can be used again.
    void Shutdown() override;

    // Threads started and not yet joined.
    [[nodiscard]] std::size_t ThreadCount() const;

    struct TimerState;

private:
    struct Worker;

    void Reap(bool all);

    SynchronizationContext& context_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace Platform
