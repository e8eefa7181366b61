#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Platform {

// Hands work from other threads to the main loop. Created on the main loop thread.
class SynchronizationContext {
public:
    SynchronizationContext();
    ~SynchronizationContext();
    SynchronizationContext(const SynchronizationContext&) = delete;
    SynchronizationContext& operator=(const SynchronizationContext&) = delete;

    // Runs the action on the main loop and blocks until it ran. Called on the main loop, it runs the
    // action at once. Returns false when the action did not run because the context was released.
    bool Send(std::function<void()> action);
    // Queues the action for the main loop and returns at once.
    void Post(std::function<void()> action);

    // Main loop: runs what was sent or posted before this call.
    void RunPending();
    [[nodiscard]] bool HasPending() const;

    // Quit: every thread waiting in Send returns false; later Sends return false at once.
    void ReleaseAll();
    // A new run on the same thread may use the context again.
    void Reopen();

    [[nodiscard]] bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    struct Item {
        std::function<void()> action;
        std::shared_ptr<struct SendState> send;  // null for Post
    };

    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::deque<Item> queue_;
    bool released_ = false;
};

}  // namespace Platform
