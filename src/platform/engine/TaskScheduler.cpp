/*
 * Runs coroutine tasks on the main loop. Start stores an entry and resumes the coroutine at once;
 * each co_await comes back through Suspend, which records what the task waits for, and the two
 * frame phases resume the tasks whose wait is over. The due ids are picked before anything is
 * resumed, so the map may change while tasks run. Entries are ordered by id, so due tasks resume
 * in the order they were started. A coroutine is destroyed only while it is suspended.
 */
#include "platform/engine/TaskScheduler.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/Time.h"

namespace Platform {
namespace {

std::int64_t SecondsToNs(float s) { return SecondsToNanoseconds(s); }

}  // namespace

// The scheduler is reached through the promise, so Start has to fill in scheduler and id before
// the first resume.
void Task::promise_type::Awaiter::await_suspend(Handle) noexcept {
    promise->scheduler->Suspend(promise->id, kind, seconds, std::move(condition));
}

TaskScheduler::~TaskScheduler() { StopEverything(); }

// Takes the coroutine over from task. Returns 0 for an empty task, and also for one that finishes
// or is stopped before its first wait, since its entry is gone by then.
TaskId TaskScheduler::Start(Component* owner, Task task) {
    Task::Handle h = task.Release();
    if (!h) return 0;
    const std::uint64_t id = ++lastId_;
    h.promise().scheduler = this;
    h.promise().id = id;
    Entry e;
    e.handle = h;
    e.owner = owner;
    entries_.emplace(id, std::move(e));
    Resume(id);
    return IsRunning(id) ? id : 0;
}

void TaskScheduler::Suspend(std::uint64_t id, Task::WaitKind kind, float seconds, std::function<bool()> condition) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Entry& e = it->second;
    e.kind = kind;
    e.condition = std::move(condition);
    // Apart from end-of-frame waits, a wait cannot end in the frame it began: WaitSeconds of 0 in
    // frame 10 ends in frame 11 at the earliest.
    e.frame = time_.frameCount + 1;
    switch (kind) {
        case Task::WaitKind::GameTime: e.due = time_.gameNs + SecondsToNs(seconds); break;
        case Task::WaitKind::RealTime: e.due = time_.realNs + SecondsToNs(seconds); break;
        case Task::WaitKind::EndOfFrame:
            // Ends at the end of this frame, unless the end-of-frame phase is already running.
            e.frame = inEndOfFrame_ ? time_.frameCount + 1 : time_.frameCount;
            break;
        default: break;
    }
}

void TaskScheduler::Resume(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Task::Handle h = it->second.handle;
    it->second.running = true;
    it->second.kind = Task::WaitKind::None;
    h.resume();
    it = entries_.find(id);
    if (it == entries_.end()) return;
    it->second.running = false;
    // An exception leaves the coroutine at its final suspend point, so it is logged here and the
    // task is then destroyed as done, without disturbing the loop.
    if (h.promise().exception) {
        try {
            std::rethrow_exception(h.promise().exception);
        } catch (const std::exception& ex) {
            Log::Error("Waiting task failed: {}", ex.what());
        } catch (...) {
            Log::Error("Waiting task failed");
        }
    }
    if (h.done() || it->second.stopRequested) Destroy(it);
}

void TaskScheduler::Destroy(std::map<std::uint64_t, Entry>::iterator it) {
    Task::Handle h = it->second.handle;
    // The entry goes first: destructors of the coroutine's locals may call back into the scheduler
    // and must not find a task that is being torn down.
    entries_.erase(it);
    if (h) h.destroy();
}

void TaskScheduler::Stop(TaskId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    if (it->second.running) {
        it->second.stopRequested = true;  // destroyed when it suspends
        return;
    }
    Destroy(it);
}

void TaskScheduler::StopAll(const Component* owner) {
    // Ids are copied first because Stop erases from entries_; an id that has gone in the meantime
    // is ignored.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, e] : entries_)
        if (e.owner == owner) ids.push_back(id);
    for (auto id : ids) Stop(id);
}

void TaskScheduler::StopEverything() {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, e] : entries_) ids.push_back(id);
    for (auto id : ids) Stop(id);
}

bool TaskScheduler::IsRunning(TaskId id) const {
    auto it = entries_.find(id);
    return it != entries_.end() && !it->second.stopRequested;
}

std::size_t TaskScheduler::Count() const { return entries_.size(); }

std::vector<std::uint64_t> TaskScheduler::Collect(bool endOfFrame) const {
    std::vector<std::uint64_t> due;
    for (const auto& [id, e] : entries_) {
        if (e.running || e.stopRequested) continue;
        const bool frameOk = time_.frameCount >= e.frame;
        switch (e.kind) {
            case Task::WaitKind::GameTime:
                if (!endOfFrame && frameOk && time_.gameNs >= e.due) due.push_back(id);
                break;
            case Task::WaitKind::RealTime:
                if (!endOfFrame && frameOk && time_.realNs >= e.due) due.push_back(id);
                break;
            case Task::WaitKind::NextFrame:
                if (!endOfFrame && frameOk) due.push_back(id);
                break;
            case Task::WaitKind::Until:
                // The condition runs while entries_ is being walked, so it must not stop tasks. A
                // wait with an empty condition ends in the next frame.
                if (!endOfFrame && frameOk && (!e.condition || e.condition())) due.push_back(id);
                break;
            case Task::WaitKind::EndOfFrame:
                if (endOfFrame && frameOk) due.push_back(id);
                break;
            case Task::WaitKind::None: break;
        }
    }
    return due;
}

void TaskScheduler::RunDue() {
    for (auto id : Collect(false)) {
        auto it = entries_.find(id);
        // A task stopped by an earlier one in this phase is gone; one that changed its wait is re-checked
        // next frame.
        if (it == entries_.end() || it->second.kind == Task::WaitKind::None) continue;
        Resume(id);
    }
}

void TaskScheduler::RunEndOfFrame() {
    inEndOfFrame_ = true;
    for (auto id : Collect(true)) {
        auto it = entries_.find(id);
        if (it == entries_.end() || it->second.kind != Task::WaitKind::EndOfFrame) continue;
        Resume(id);
    }
    inEndOfFrame_ = false;
}

// Timed waits are left out: their ends are known ahead through the two functions below.
bool TaskScheduler::NeedsNextFrame() const {
    for (const auto& [id, e] : entries_) {
        if (e.kind == Task::WaitKind::NextFrame || e.kind == Task::WaitKind::EndOfFrame ||
            e.kind == Task::WaitKind::Until)
            return true;
    }
    return false;
}

// The map is ordered by id, not by due time, so every entry is looked at. Empty when no task waits
// on game time.
std::optional<std::int64_t> TaskScheduler::NextGameDueNs() const {
    std::optional<std::int64_t> best;
    for (const auto& [id, e] : entries_)
        if (e.kind == Task::WaitKind::GameTime && (!best || e.due < *best)) best = e.due;
    return best;
}

std::optional<std::int64_t> TaskScheduler::NextRealDueNs() const {
    std::optional<std::int64_t> best;
    for (const auto& [id, e] : entries_)
        if (e.kind == Task::WaitKind::RealTime && (!best || e.due < *best)) best = e.due;
    return best;
}

}  // namespace Platform
