#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

namespace Platform {

// A thread-safe queue of actions that the main loop drains once per frame. Outside services report
// their callbacks through it. Enqueue may be called from any thread; actions of one producer run in the
// order it queued them.
class MainThreadDispatcher {
public:
    void Enqueue(std::function<void()> action);
    // Main loop: runs the actions queued before this call, in order. An action that throws is logged and
    // the rest still run.
    void RunPending();
    [[nodiscard]] bool HasPending() const;
    // Drops everything queued, including the rest of a RunPending that is under way (an action that ends
    // the run must not be followed by callbacks into the torn-down scene).
    void Clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    std::uint64_t clears_ = 0;
};

}  // namespace Platform
