#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/threading/SynchronizationContext.h"

namespace ThreadTest {

using namespace std::chrono_literals;

// Every wait of these tests is bounded: a fault shows as a failed expectation, not as a hung run.
constexpr std::chrono::milliseconds kBudget = 5s;

// Polls `done`, calling `pump` (one pass of a simulated main loop) between polls.
template <typename Done, typename Pump>
bool PumpUntil(Done done, Pump pump, std::chrono::milliseconds budget = kBudget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        pump();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

template <typename Done>
bool WaitUntil(Done done, std::chrono::milliseconds budget = kBudget) {
    return PumpUntil(
        done, [] {}, budget);
}

// Guards a call on the main thread that could deadlock with a thread waiting in Send: if the call has
// not returned within the budget, the context is released so the waiting threads (and the test) get free.
class Watchdog {
public:
    explicit Watchdog(Platform::SynchronizationContext& context, std::chrono::milliseconds budget = kBudget)
        : thread_([this, &context, budget] {
              std::unique_lock lock(mutex_);
              if (!cv_.wait_for(lock, budget, [this] { return done_; })) {
                  fired_ = true;
                  context.ReleaseAll();
              }
          }) {}
    ~Watchdog() { Stop(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // True when the guarded call returned in time.
    bool Stop() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return !fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

}  // namespace ThreadTest
