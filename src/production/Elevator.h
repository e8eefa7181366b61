#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/math/Vector.h"
#include "platform/time/DateTime.h"
#include "production/Clickable.h"
#include "production/ElevatorSettings.h"
#include "production/ElevatorStats.h"
#include "production/ICollectable.h"

namespace Platform {
class Transform;
}

namespace Game {

class Collector;
class IGameSaveProvider;

// Gathers the coins of the floors. A tap sends the carrier along its stops (the bought floors); what it
// brings back is added to the elevator's balance, from where the bank collector moves it to the bank.
// The elevator is always owned: its stats are activated when it starts.
//
// Besides its stats record, the elevator stores the UTC time of its last tap under "LastClick" + the
// settings id, for the offline profit of the next start.
class Elevator final : public Clickable, public ICollectable {
public:
    static constexpr const char* ClickTimeSavePrefix = "LastClick";

    // The carrier; the first Collector under the elevator's object when not configured.
    Collector* elevator = nullptr;
    // Where the bank collector takes the coins; the elevator's own position when null.
    Platform::Transform* collectionPoint = nullptr;
    // Must be set before the elevator receives its services.
    std::shared_ptr<ElevatorSettings> settings;

    Elevator() { workerType = Game::WorkerType::Elevator; }

    // Keeps the store and makes the stats at once (they load their record and set their figures).
    void Construct(IGameSaveProvider* gameSaveProvider, ElevatorStats::Factory* elevatorStatsFactory);

    // Appends floors to the carrier's stops, visited in the order added.
    void AddStops(const std::vector<ICollectable*>& stops);

    // Starts a trip; ignored while one runs. A trip the carrier refuses (no stops, layout not ready) ends
    // with nothing half a second later, like any other.
    void Click() override;

    // Null when the elevator got no stats (no factory or no settings).
    [[nodiscard]] ElevatorStats* Stats() const override { return stats.get(); }
    // Coins carried per second by a full carrier along all stops: C / (C / S + P / V) x 0.5, with C the
    // capacity, S the loading speed, V the move speed and P the path length between the stops.
    [[nodiscard]] double CoinsPerSecond() const override;
    // With a hired manager, the stored time of the last tap; now otherwise.
    [[nodiscard]] Platform::DateTime LastClickTime() const override;
    // Adds the offline earnings and starts the offline time afresh now.
    void SetOfflineRemainder(double amount) override;

    [[nodiscard]] Platform::Vector3 CollectionPoint() const override;
    double CollectAll() override;
    double Collect(double capacity) override;

    // Upgrade sale and the three elevator figures (each under its general and its elevator name).
    [[nodiscard]] bool IsBoosterValid(const Boosters::IBooster& booster) const override;

    [[nodiscard]] bool IsMoving() const { return isMoving; }
    [[nodiscard]] bool IsOfflineProfitCalculated() const { return isOfflineProfitCalculated; }
    [[nodiscard]] std::string ClickTimeSaveId() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    void ApplyBooster(Boosters::IBooster& booster) override;
    void CancelBoosterEffect(Boosters::IBooster& booster) override;

private:
    // Copies the stats' figures into the carrier.
    void UpdateElevatorParameters();
    void OnElevatorCameBack(double amount);
    void SaveClickTime();
    void ChangeByBooster(Boosters::IBooster& booster, bool apply);

    std::unique_ptr<ElevatorStats> stats;
    bool isMoving = false;
    bool isOfflineProfitCalculated = false;
    IGameSaveProvider* gameSaveProvider = nullptr;
    Platform::EventHandle statsChangedHandle = 0;
    // Callbacks handed to the carrier check it, so that an elevator removed alone is never called back.
    std::shared_ptr<char> lifeToken = std::make_shared<char>();
};

}  // namespace Game
