#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <vector>

#include "platform/engine/Task.h"

namespace Platform {

class Component;
struct TimeState;

// Drives the waiting tasks of the application on the main loop.
class TaskScheduler {
public:
    explicit TaskScheduler(const TimeState& time) : time_(time) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task at once up to its first wait. The task ends with its owner (owner may be null for
    // tasks of the application itself).
    TaskId Start(Component* owner, Task task);
    void Stop(TaskId id);
    void StopAll(const Component* owner);
    void StopEverything();
    [[nodiscard]] bool IsRunning(TaskId id) const;
    [[nodiscard]] std::size_t Count() const;

    // Frame phases.
    void RunDue();        // game-time, real-time, next-frame and condition waits
    void RunEndOfFrame();  // end-of-frame waits

    // For the fast-forwarding host.
    [[nodiscard]] bool NeedsNextFrame() const;  // a next-frame, end-of-frame or condition wait exists
    [[nodiscard]] std::optional<std::int64_t> NextGameDueNs() const;
    [[nodiscard]] std::optional<std::int64_t> NextRealDueNs() const;

    // Called by awaiters.
    void Suspend(std::uint64_t id, Task::WaitKind kind, float seconds, std::function<bool()> condition);

private:
    struct Entry {
        Task::Handle handle;
        const Component* owner = nullptr;
        Task::WaitKind kind = Task::WaitKind::None;
        std::int64_t due = 0;         // ns in the wait's time domain
        std::int64_t frame = 0;       // first frame in which the wait may end
        std::function<bool()> condition;
        bool running = false;         // being resumed right now
        bool stopRequested = false;   // stopped while it was running
    };

    void Resume(std::uint64_t id);
    void Destroy(std::map<std::uint64_t, Entry>::iterator it);
    std::vector<std::uint64_t> Collect(bool endOfFrame) const;

    const TimeState& time_;
    std::map<std::uint64_t, Entry> entries_;
    std::uint64_t lastId_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace Platform
