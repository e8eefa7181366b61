#include "platform/threading/SynchronizationContext.h"

#include "platform/core/Log.h"

namespace Platform {

struct SendState {
    std::mutex mutex;
    std::condition_variable cv;
    bool finished = false;
    bool ran = false;
};

namespace {

void Finish(SendState& s, bool ran) {
    std::lock_guard lock(s.mutex);
    s.finished = true;
    s.ran = ran;
    s.cv.notify_all();
}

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

SynchronizationContext::~SynchronizationContext() { ReleaseAll(); }

bool SynchronizationContext::Send(std::function<void()> action) {
    if (IsMainThread()) {
        {
            std::lock_guard lock(mutex_);
            if (released_) return false;
        }
        RunGuarded(action);
        return true;
    }
    auto state = std::make_shared<SendState>();
    {
        std::lock_guard lock(mutex_);
        if (released_) return false;
        queue_.push_back({std::move(action), state});
    }
    std::unique_lock lock(state->mutex);
    state->cv.wait(lock, [&] { return state->finished; });
    return state->ran;
}

void SynchronizationContext::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    if (released_) return;
    queue_.push_back({std::move(action), nullptr});
}

void SynchronizationContext::RunPending() {
    std::deque<Item> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& item : batch) {
        RunGuarded(item.action);
        if (item.send) Finish(*item.send, true);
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
    for (auto& item : dropped)
        if (item.send) Finish(*item.send, false);
}

void SynchronizationContext::Reopen() {
    std::lock_guard lock(mutex_);
    released_ = false;
    mainThread_ = std::this_thread::get_id();
}

}  // namespace Platform
