#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "boosters/IBoosterRecipient.h"
#include "offline/IOfflineWorker.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/time/DateTime.h"
#include "production/WorkerType.h"

namespace Game {

class ClickableStats;
namespace Boosters {
class IBooster;
}

// The scene object of a worker (a floor or the elevator): tapped by the player or by its manager, given
// boosters, and counted by the offline profit. The concrete kinds supply the work, the figures and which
// boosters they take.
class Clickable : public Platform::Component,
                  public Boosters::IBoosterRecipient,
                  public OfflineProfit::IOfflineWorker {
public:
    Game::WorkerType workerType = Game::WorkerType::Floor;
    // True while a manager is hired for this worker.
    bool ManagerActive = false;

    // Takes a booster of a kind this worker accepts and applies its effect; other kinds are ignored. The
    // same booster given twice is applied and listed twice.
    void SetBooster(Boosters::IBooster& booster) override;
    // Undoes one application of a booster that was set; nothing for one that was not.
    void CancelBooster(Boosters::IBooster& booster) override;
    [[nodiscard]] bool IsActive() const override;
    [[nodiscard]] Game::WorkerType WorkerType() const override { return workerType; }
    [[nodiscard]] double CoinsPerSecond() const override = 0;
    // Null until the worker has received its services.
    [[nodiscard]] virtual ClickableStats* Stats() const = 0;
    [[nodiscard]] Platform::DateTime LastClickTime() const override = 0;
    // Raised with the worker whenever it is free to be tapped again.
    virtual Platform::EventHandle AddOnAvailable(std::function<void(Clickable&)> handler) {
        return onAvailable.Add(std::move(handler));
    }
    virtual void RemoveOnAvailable(Platform::EventHandle handle) { onAvailable.Remove(handle); }
    virtual void Click() = 0;
    void SetOfflineRemainder(double amount) override = 0;
    [[nodiscard]] virtual bool IsBoosterValid(const Boosters::IBooster& booster) const = 0;

    // Ids of the boosters applied now, once per application.
    [[nodiscard]] const std::vector<std::string>& ActiveBoosters() const { return activeBoosters; }

protected:
    virtual void ApplyBooster(Boosters::IBooster& booster) = 0;
    virtual void CancelBoosterEffect(Boosters::IBooster& booster) = 0;

    void RaiseOnAvailable() { onAvailable.Invoke(*this); }

private:
    std::vector<std::string> activeBoosters;
    Platform::Event<Clickable&> onAvailable;
};

}  // namespace Game
