#pragma once

#include <map>
#include <memory>

#include "platform/threading/ThreadPoolTimer.h"

namespace Platform {

// Thread-pool timers for the deterministic host: they tick on the main loop, at the start of a frame,
// from the loop's unscaled time.
class VirtualTimerService final : public ITimerService {
public:
    VirtualTimerService() = default;
    ~VirtualTimerService() override;

    std::unique_ptr<ThreadPoolTimer> Start(float dueSeconds, float periodSeconds,
                                           std::function<void()> tickOnMainLoop) override;

    void Tick(Application& app) override;
    [[nodiscard]] std::optional<std::int64_t> NextRealDueNs() const override;
    void Shutdown() override;

    [[nodiscard]] std::size_t ActiveCount() const;

    struct State;

private:
    std::map<std::uint64_t, std::shared_ptr<State>> timers_;
    std::uint64_t lastId_ = 0;
    std::int64_t nowNs_ = 0;
};

}  // namespace Platform
