#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "boosters/BoosterData.h"
#include "platform/core/Event.h"
#include "platform/time/DateTime.h"
#include "services/NotificationData.h"

namespace Game::Boosters {

// A timed effect of one kind and strength. Every member belongs to the main loop.
class IBooster {
public:
    using Handler = std::function<void(IBooster&)>;

    virtual ~IBooster() = default;

    [[nodiscard]] virtual float LeftTimeSeconds() const = 0;
    [[nodiscard]] virtual const std::string& ID() const = 0;
    [[nodiscard]] virtual const BoosterData& Data() const = 0;
    [[nodiscard]] virtual const std::string& Icon() const = 0;
    [[nodiscard]] virtual const std::shared_ptr<Game::Notifications::NotificationData>& NotificationData()
        const = 0;
    [[nodiscard]] virtual bool Active() const = 0;
    // Start of the current or last run (UTC).
    [[nodiscard]] virtual std::optional<Platform::DateTime> StartUtcTime() const = 0;
    // When the last run stopped (UTC); known only for runs that ended in this application run or were
    // found over at load.
    [[nodiscard]] virtual std::optional<Platform::DateTime> StopUtcTime() const = 0;

    // Raised when a run ends; the argument is the booster that ran.
    virtual Platform::EventHandle AddOnEnds(Handler handler) = 0;
    virtual void RemoveOnEnds(Platform::EventHandle handle) = 0;
    // Raised whenever the time left is set (each tick of a run among others).
    virtual Platform::EventHandle AddOnChanged(Handler handler) = 0;
    virtual void RemoveOnChanged(Platform::EventHandle handle) = 0;

    // Stops without ending and makes the booster ready for a fresh run.
    virtual void Reset() = 0;
    // Starts a run, or resumes the recorded one while it has time left; nothing while running.
    virtual void Activate() = 0;
    // Stops for good and forgets the stored record; later calls do nothing.
    virtual void Destroy() = 0;
    virtual void MultiplyValue(float multiplier) = 0;
    virtual void AddSeconds(float seconds) = 0;
};

}  // namespace Game::Boosters
