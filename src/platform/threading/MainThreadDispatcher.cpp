/*
 * Swaps the queue into a local batch and runs it with the mutex free, so an action may call
 * Enqueue or Clear without deadlock. What an action enqueues waits for the next RunPending.
 */
#include "platform/threading/MainThreadDispatcher.h"

#include "platform/core/Log.h"

namespace Platform {

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action)
        return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

void MainThreadDispatcher::RunPending() {
    std::deque<std::function<void()>> batch;
    std::uint64_t clears = 0;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
        clears = clears_;
    }
    for (auto& action : batch) {
        {
            std::lock_guard lock(mutex_);
            // Clear cannot reach the local batch, so a changed count is what tells this loop to
            // stop.
            if (clears_ != clears)
                return;
        }
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error("Dispatched action failed: {}", e.what());
        } catch (...) {
            Log::Error("Dispatched action failed");
        }
    }
}

bool MainThreadDispatcher::HasPending() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

void MainThreadDispatcher::Clear() {
    // Outlives the lock below, so captures are destroyed with the mutex free.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
        ++clears_;
    }
}

}  // namespace Platform
