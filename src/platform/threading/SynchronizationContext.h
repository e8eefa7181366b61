#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace Platform {

// Hands work from other threads to the main loop. Created on the main loop thread. Every member may be
// called from any thread; RunPending, ReleaseAll and Reopen belong to the main loop.
class SynchronizationContext {
public:
    SynchronizationContext();
    ~SynchronizationContext();
    SynchronizationContext(const SynchronizationContext&) = delete;
    SynchronizationContext& operator=(const SynchronizationContext&) = delete;

    // Runs the action on the main loop and blocks until it ran. Called on the main loop, it runs the
    // action at once. Returns false when the action did not run because the context was released.
    bool Send(std::function<void()> action);
    // As above, but the wait can be given up: once `cancel` is requested before the main loop has begun
    // the action, the action never runs and Send returns false. An action already running is waited for.
    // This lets a thread that waits for the main loop be stopped by the main loop without a deadlock.
    bool Send(std::function<void()> action, std::stop_token cancel);
    // Queues the action for the main loop and returns at once.
    void Post(std::function<void()> action);

    // Main loop: runs what was sent or posted before this call. An action that throws is logged and
    // the rest still run.
    void RunPending();
    [[nodiscard]] bool HasPending() const;

    // Quit: every thread waiting in Send returns false; later Sends return false at once. Work still
    // queued, including the rest of a RunPending that is under way, is dropped.
    void ReleaseAll();
    // A new run on the same thread may use the context again.
    void Reopen();

    [[nodiscard]] bool IsMainThread() const {
        return std::this_thread::get_id() == mainThread_.load(std::memory_order_acquire);
    }

private:
    struct SendState;
    struct Item {
        std::function<void()> action;
        std::shared_ptr<SendState> send;  // null for Post
    };

    // Removes a Send whose caller gave up waiting; the action is destroyed by the caller's thread.
    void Withdraw(const std::shared_ptr<SendState>& state);

    std::atomic<std::thread::id> mainThread_;
    mutable std::mutex mutex_;
    std::deque<Item> queue_;
    bool released_ = false;
};

}  // namespace Platform
