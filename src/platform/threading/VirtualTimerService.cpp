/*
 * Runs timers on the main loop instead of on pool threads. Start puts a State in a map and returns
 * a handle that shares it; Tick reads the frame's time and calls the callbacks that have come due.
 * Disposing a handle marks the State and drops its callback, and the map entry goes at the next
 * sweep in Tick. Nothing here locks, so these calls belong on one thread.
 */
#include "platform/threading/VirtualTimerService.h"

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace Platform {

struct VirtualTimerService::State {
    std::int64_t dueNs = 0;
    std::int64_t periodNs = 0;
    std::function<void()> tick;
    bool disposed = false;
};

namespace {

std::int64_t ToNs(float s) { return SecondsToNanoseconds(s); }

class VirtualTimer final : public ThreadPoolTimer {
public:
    explicit VirtualTimer(std::shared_ptr<VirtualTimerService::State> s) : state_(std::move(s)) {}
    ~VirtualTimer() override { VirtualTimer::Dispose(); }
    void Dispose() override {
        if (!state_->disposed) {
            state_->disposed = true;
            state_->tick = nullptr;
        }
    }
    [[nodiscard]] bool IsDisposed() const override { return state_->disposed; }

private:
    std::shared_ptr<VirtualTimerService::State> state_;
};

}  // namespace

VirtualTimerService::~VirtualTimerService() { VirtualTimerService::Shutdown(); }

std::unique_ptr<ThreadPoolTimer> VirtualTimerService::Start(float dueSeconds, float periodSeconds,
                                                            std::function<void()> tickOnMainLoop) {
    auto state = std::make_shared<State>();
    // With no current application, the due time counts from the last time seen by Start or Tick.
    if (auto* app = Application::Current()) nowNs_ = app->GetTime().realNs;
    state->dueNs = nowNs_ + ToNs(dueSeconds);
    state->periodNs = ToNs(periodSeconds);
    state->tick = std::move(tickOnMainLoop);
    timers_.emplace(++lastId_, state);
    return std::make_unique<VirtualTimer>(std::move(state));
}

void VirtualTimerService::Tick(Application& app) {
    nowNs_ = app.GetTime().realNs;
    std::erase_if(timers_, [](const auto& kv) { return kv.second->disposed; });
    // Ticks fire in due order; a long frame fires each missed period, as a thread-pool timer would.
    for (;;) {
        std::shared_ptr<State> next;
        // The strict comparison lets the lowest id, the timer started first, win when two are due
        // at the same moment.
        for (auto& [id, s] : timers_)
            if (!s->disposed && s->dueNs <= nowNs_ && (!next || s->dueNs < next->dueNs)) next = s;
        if (!next) break;
        // The timer is rescheduled or retired before its callback runs, so a throwing callback
        // cannot repeat the same due time. With a 10 ms period due at 10, a frame at 35 fires for
        // 10, 20 and 30 and leaves 40.
        if (next->periodNs > 0)
            next->dueNs += next->periodNs;
        else
            next->disposed = true;
        // The copy keeps the callable alive while it runs, even if it disposes its own timer and
        // so clears the stored one.
        auto tick = next->tick;
        if (tick) {
            try {
                tick();
            } catch (const std::exception& e) {
                Log::Error("Timer tick failed: {}", e.what());
            } catch (...) {
                Log::Error("Timer tick failed");
            }
        }
    }
    std::erase_if(timers_, [](const auto& kv) { return kv.second->disposed; });
}

std::optional<std::int64_t> VirtualTimerService::NextRealDueNs() const {
    std::optional<std::int64_t> best;
    for (const auto& [id, s] : timers_)
        if (!s->disposed && (!best || s->dueNs < *best)) best = s->dueNs;
    return best;
}

void VirtualTimerService::Shutdown() {
    for (auto& [id, s] : timers_) {
        // Handles can outlive the map, so the States they share are marked before the entries go.
        s->disposed = true;
        s->tick = nullptr;
    }
    timers_.clear();
}

std::size_t VirtualTimerService::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& [id, s] : timers_) n += s->disposed ? 0 : 1;
    return n;
}

}  // namespace Platform
