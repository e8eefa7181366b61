#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

class Application;
class Component;

// A part of the runtime that works once per frame at a fixed point of the main loop (timers, tweens).
class IFrameSystem {
public:
    virtual ~IFrameSystem() = default;
    virtual void Tick(Application& app) = 0;

    // Fast-forward hints: true while the system needs every single frame; otherwise the nearest moment
    // (game or real time, in ns of the main loop's clocks) at which it has work.
    [[nodiscard]] virtual bool NeedsEveryFrame() const { return false; }
    [[nodiscard]] virtual std::optional<std::int64_t> NextGameDueNs() const { return std::nullopt; }
    [[nodiscard]] virtual std::optional<std::int64_t> NextRealDueNs() const { return std::nullopt; }

    virtual void OnComponentDestroyed(const Component*) {}
    // The run ends: drop everything.
    virtual void Shutdown() {}
};

}  // namespace Platform
