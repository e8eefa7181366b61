#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace Platform {

// A thread-safe queue of actions that the main loop drains once per frame. Outside services report
// their callbacks through it.
class MainThreadDispatcher {
public:
    void Enqueue(std::function<void()> action);
    // Main loop: runs the actions queued before this call, in order.
    void RunPending();
    [[nodiscard]] bool HasPending() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace Platform
