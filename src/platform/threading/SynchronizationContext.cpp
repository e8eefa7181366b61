/*
 * Hands actions from other threads to the main loop, either waiting for the outcome (Send) or not
 * (Post). Both use one queue, which RunPending swaps out and runs in order. A waiting Send shares
 * a SendState with its queue item, and the phase in it settles whether the caller withdraws the
 * action or the main loop starts it. After ReleaseAll new work is refused until Reopen.
 */
#include "platform/threading/SynchronizationContext.h"

#include <algorithm>
#include <condition_variable>

#include "platform/core/Log.h"

namespace Platform {

// The phase goes from Queued to Running to Done, from Queued to Withdrawn, or straight from Queued
// to Done when the context is released. Shared ownership keeps it alive for whichever side
// finishes last.
struct SynchronizationContext::SendState {
    enum class Phase { Queued, Running, Done, Withdrawn };

    std::mutex mutex;
    std::condition_variable_any cv;
    Phase phase = Phase::Queued;
    bool ran = false;

    void Finish(bool result) {
        std::lock_guard lock(mutex);
        phase = Phase::Done;
        ran = result;
        cv.notify_all();
    }
};

namespace {

// Swallows exceptions after logging them, so Send returns true even for an action that threw.
void RunGuarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error("Main loop action failed: {}", e.what());
    } catch (...) {
        Log::Error("Main loop action failed");
    }
}

}  // namespace

SynchronizationContext::SynchronizationContext() : mainThread_(std::this_thread::get_id()) {}

SynchronizationContext::~SynchronizationContext() {
    ReleaseAll();
}

bool SynchronizationContext::Send(std::function<void()> action) {
    return Send(std::move(action), std::stop_token{});
}

bool SynchronizationContext::Send(std::function<void()> action, std::stop_token cancel) {
    if (!action)
        return false;
    // Queuing here would deadlock: this thread would wait for a queue that it alone drains.
    if (IsMainThread()) {
        {
            std::lock_guard lock(mutex_);
            if (released_)
                return false;
        }
        if (cancel.stop_requested())
            return false;
        RunGuarded(action);
        return true;
    }
    auto state = std::make_shared<SendState>();
    {
        std::lock_guard lock(mutex_);
        // Checked under the lock that ReleaseAll takes, so an item is either refused here or
        // queued in time for ReleaseAll or RunPending to finish it.
        if (released_ || cancel.stop_requested())
            return false;
        queue_.push_back({std::move(action), state});
    }
    std::unique_lock lock(state->mutex);
    state->cv.wait(lock, cancel, [&] { return state->phase == SendState::Phase::Done; });
    // Still Queued means the stop request came first. Marking it Withdrawn under the state's lock
    // also bars an item that RunPending has already moved to its batch.
    if (state->phase == SendState::Phase::Queued) {
        state->phase = SendState::Phase::Withdrawn;
        // Released before Withdraw takes mutex_, so the two locks are never held together.
        lock.unlock();
        Withdraw(state);
        return false;
    }
    // Cancelled while the main loop runs it: the caller must not go on before the action has finished.
    state->cv.wait(lock, [&] { return state->phase == SendState::Phase::Done; });
    return state->ran;
}

void SynchronizationContext::Withdraw(const std::shared_ptr<SendState>& state) {
    // Declared outside the lock so that the captures are destroyed after mutex_ is free.
    std::function<void()> action;
    {
        std::lock_guard lock(mutex_);
        const auto it =
            std::find_if(queue_.begin(), queue_.end(), [&](const Item& i) { return i.send == state; });
        if (it == queue_.end())
            return;  // already taken by RunPending or dropped by ReleaseAll
        action = std::move(it->action);
        queue_.erase(it);
    }
}

void SynchronizationContext::Post(std::function<void()> action) {
    if (!action)
        return;
    std::lock_guard lock(mutex_);
    if (released_)
        return;
    queue_.push_back({std::move(action), nullptr});
}

void SynchronizationContext::RunPending() {
    std::deque<Item> batch;
    {
        std::lock_guard lock(mutex_);
        // Work queued by a running action lands in the emptied queue and waits for the next call.
        batch.swap(queue_);
    }
    for (auto& item : batch) {
        bool released;
        {
            std::lock_guard lock(mutex_);
            released = released_;
        }
        if (item.send) {
            std::lock_guard lock(item.send->mutex);
            // The check and the step to Running share one lock, so a caller cannot withdraw in
            // between.
            if (item.send->phase == SendState::Phase::Withdrawn)
                continue;
            if (!released)
                item.send->phase = SendState::Phase::Running;
        }
        // An action of this batch may have quit the run: the rest is dropped as ReleaseAll drops it.
        if (released) {
            if (item.send)
                item.send->Finish(false);
            continue;
        }
        RunGuarded(item.action);
        if (item.send)
            item.send->Finish(true);
    }
}

bool SynchronizationContext::HasPending() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty();
}

void SynchronizationContext::ReleaseAll() {
    std::deque<Item> dropped;
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        dropped.swap(queue_);
    }
    // Wakes the waiting senders with mutex_ already free; posted items are simply destroyed.
    for (auto& item : dropped)
        if (item.send)
            item.send->Finish(false);
}

void SynchronizationContext::Reopen() {
    std::lock_guard lock(mutex_);
    released_ = false;
    // The calling thread becomes the main thread, the one on which Send runs actions directly.
    mainThread_.store(std::this_thread::get_id(), std::memory_order_release);
}

}  // namespace Platform
