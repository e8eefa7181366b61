#pragma once

#include <functional>

#include "boosters/IBooster.h"
#include "platform/core/Event.h"

namespace Game::Boosters {

// A booster that must reload for a fixed period after each run before it can run again.
class IReloadableBooster : public IBooster {
public:
    using ReloadedHandler = std::function<void(IReloadableBooster&)>;

    [[nodiscard]] virtual float ReloadLeftTimeSeconds() const = 0;
    [[nodiscard]] virtual float ReloadTimeSeconds() const = 0;
    [[nodiscard]] virtual bool IsReloading() const = 0;

    // Raised when a reload is over and the booster is ready again.
    virtual Platform::EventHandle AddOnReloaded(ReloadedHandler handler) = 0;
    virtual void RemoveOnReloaded(Platform::EventHandle handle) = 0;
};

}  // namespace Game::Boosters
