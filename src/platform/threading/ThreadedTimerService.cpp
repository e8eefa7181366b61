#include "platform/threading/ThreadedTimerService.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <stop_token>
#include <system_error>
#include <thread>

#include "platform/core/Log.h"

namespace Platform {

using SteadyClock = std::chrono::steady_clock;

struct ThreadedTimerService::TimerState {
    // Main loop only: the action, and whether it is being run right now.
    std::function<void()> action;
    bool running = false;

    std::atomic<bool> disposed{false};
    std::atomic<bool> finished{false};
    std::stop_source stop;

    // Fixed at Start; read by the timer's thread only after it was started.
    SteadyClock::time_point firstDue;
    SteadyClock::duration period{};
    bool once = true;

    void Dispose() {
        if (!disposed.exchange(true))
            stop.request_stop();
    }
};

struct ThreadedTimerService::Worker {
    std::shared_ptr<TimerState> state;
    std::thread thread;
};

namespace {

using TimerState = ThreadedTimerService::TimerState;

// Longer delays are clamped so the conversion to clock ticks cannot overflow.
constexpr double kMaxSeconds = 10.0 * 365 * 24 * 3600;

SteadyClock::duration ToDuration(float seconds) {
    if (!(seconds > 0))
        return SteadyClock::duration::zero();  // also NaN
    const double s = std::min(static_cast<double>(seconds), kMaxSeconds);
    return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(s));
}

class ThreadedTimer final : public ThreadPoolTimer {
public:
    explicit ThreadedTimer(std::shared_ptr<TimerState> state) : state_(std::move(state)) {}
    ~ThreadedTimer() override { state_->Dispose(); }
    void Dispose() override { state_->Dispose(); }
    [[nodiscard]] bool IsDisposed() const override { return state_->disposed.load(); }

private:
    std::shared_ptr<TimerState> state_;
};

// On the main loop. The disposed flag is read here, not on the timer's thread, so a tick that was queued
// before its timer was disposed is dropped.
void RunTicks(TimerState& s, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (s.disposed.load())
            return;
        if (s.once)
            s.disposed.store(true);  // a one-shot timer is spent once it fires
        s.running = true;
        try {
            s.action();
        } catch (const std::exception& e) {
            Log::Error("Timer tick failed: {}", e.what());
        } catch (...) {
            Log::Error("Timer tick failed");
        }
        s.running = false;
    }
}

void RunTimer(SynchronizationContext& context, const std::shared_ptr<TimerState>& s) {
    const std::stop_token stop = s->stop.get_token();
    std::mutex sleepMutex;
    std::condition_variable_any sleep;
    SteadyClock::time_point due = s->firstDue;
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(sleepMutex);
            sleep.wait_until(lock, stop, due, [] { return false; });
        }
        if (stop.stop_requested())
            break;
        const SteadyClock::time_point now = SteadyClock::now();
        if (now < due)
            continue;
        // Everything that fell due while this thread waited for the main loop goes in one send.
        const std::int64_t count = s->once ? 1 : 1 + (now - due) / s->period;
        const bool delivered = context.Send([s, count] { RunTicks(*s, count); }, stop);
        // Not delivered: disposed while waiting, or the main loop is gone for good.
        if (!delivered || s->once)
            break;
        due += s->period * count;
    }
    s->finished.store(true);
}

}  // namespace

ThreadedTimerService::ThreadedTimerService(SynchronizationContext& mainContext) : context_(mainContext) {}

ThreadedTimerService::~ThreadedTimerService() {
    ThreadedTimerService::Shutdown();
    std::lock_guard lock(mutex_);
    if (workers_.empty())
        return;
    // Only when the service is destroyed from inside one of its own ticks: that thread waits for the
    // tick that is running now, so it cannot be joined here. It touches nothing of the service again.
    Log::Error("Timer service destroyed inside a timer tick; {} timer thread(s) left to finish on their own",
               workers_.size());
    for (auto& w : workers_)
        if (w->thread.joinable())
            w->thread.detach();
}

std::unique_ptr<ThreadPoolTimer> ThreadedTimerService::Start(float dueSeconds, float periodSeconds,
                                                             std::function<void()> tickOnMainLoop) {
    auto state = std::make_shared<TimerState>();
    state->action = std::move(tickOnMainLoop);
    state->period = ToDuration(periodSeconds);
    state->once = state->period <= SteadyClock::duration::zero();
    state->firstDue = SteadyClock::now() + ToDuration(dueSeconds);
    if (!state->action) {
        state->Dispose();
        return std::make_unique<ThreadedTimer>(std::move(state));
    }
    auto worker = std::make_unique<Worker>();
    worker->state = state;
    try {
        worker->thread = std::thread([&context = context_, state] { RunTimer(context, state); });
    } catch (const std::system_error& e) {
        Log::Error("Timer thread could not be started: {}", e.what());
        state->Dispose();
        state->action = nullptr;
        return std::make_unique<ThreadedTimer>(std::move(state));
    }
    {
        std::lock_guard lock(mutex_);
        workers_.push_back(std::move(worker));
    }
    return std::make_unique<ThreadedTimer>(std::move(state));
}

void ThreadedTimerService::Tick(Application&) {
    Reap(false);
}

void ThreadedTimerService::Shutdown() {
    Reap(true);
}

void ThreadedTimerService::Reap(bool all) {
    std::vector<std::unique_ptr<Worker>> done;
    {
        std::lock_guard lock(mutex_);
        for (auto& w : workers_) {
            if (all)
                w->state->Dispose();
            // A timer whose tick is running now (we are inside it) has a thread waiting for this very
            // call to return: it is joined on a later pass.
            if (w->state->running)
                continue;
            if (all || w->state->finished.load())
                done.push_back(std::move(w));
        }
        std::erase(workers_, nullptr);
    }
    for (auto& w : done) {
        if (w->thread.joinable())
            w->thread.join();
        // Dropped here, on the main loop, so the action's captures never die on a timer thread.
        w->state->action = nullptr;
    }
}

std::size_t ThreadedTimerService::ThreadCount() const {
    std::lock_guard lock(mutex_);
    return workers_.size();
}

}  // namespace Platform
