/*
 * Runs the elevator's trips and keeps the coins they bring. Construct makes the stats, Start
 * subscribes to them and pushes their figures into the carrier, and a tap sends the carrier off
 * with a callback that credits the balance and announces the elevator as available again. Collect
 * and CollectAll then drain that balance. The tap time is saved once the offline profit is
 * settled.
 */
#include "production/Elevator.h"

#include <algorithm>
#include <utility>

#include "boosters/BoosterType.h"
#include "boosters/IBooster.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "production/Collector.h"
#include "production/ElevatorVisualUpgrader.h"
#include "shell/IGameSaveProvider.h"

namespace Game {

using Boosters::BoosterType;

namespace {

// Without a running application the result is a default DateTime, so callers need no null check.
Platform::DateTime UtcNow() {
    auto* app = Platform::Application::Current();
    return app ? app->Clock().UtcNow() : Platform::DateTime();
}

}  // namespace

void Elevator::Construct(IGameSaveProvider* saveProvider, ElevatorStats::Factory* elevatorStatsFactory) {
    gameSaveProvider = saveProvider;
    if (!elevatorStatsFactory) {
        Platform::Log::Error("Elevator '{}' has no stats factory and cannot work", gameObject().name());
        return;
    }
    if (!settings) {
        Platform::Log::Error("Elevator '{}' has no settings and cannot work", gameObject().name());
        return;
    }
    stats = elevatorStatsFactory->Create(GetComponent<ElevatorVisualUpgrader>(), settings);
}

void Elevator::Awake() {
    if (!elevator)
        elevator = gameObject().GetComponentInChildren<Collector>(true);
    if (!elevator)
        Platform::Log::Error("Elevator '{}' has no carrier; its trips bring nothing", gameObject().name());
}

void Elevator::Start() {
    if (!stats)
        return;
    // Subscribed before activation, so a change raised by Activate already reaches the carrier.
    statsChangedHandle = stats->AddOnStatsChanged([this] { UpdateElevatorParameters(); });
    stats->Activate();
    // An elevator restored above level 1 raises no change at activation; the carrier gets its figures now
    // rather than from whatever notification comes first.
    UpdateElevatorParameters();
}

void Elevator::OnDestroy() {
    if (stats)
        stats->RemoveOnStatsChanged(statsChangedHandle);
    statsChangedHandle = 0;
}

std::string Elevator::ClickTimeSaveId() const {
    return std::string(ClickTimeSavePrefix) + (settings ? settings->ID() : std::string());
}

void Elevator::AddStops(const std::vector<ICollectable*>& stops) {
    if (!elevator) {
        Platform::Log::Error("Elevator '{}' has no carrier to give stops to", gameObject().name());
        return;
    }
    elevator->AddStops(stops);
}

void Elevator::UpdateElevatorParameters() {
    if (!elevator || !stats)
        return;
    elevator->SetSpeed(stats->MoveSpeed());
    elevator->SetLoadingSpeed(stats->LoadingSpeed());
    elevator->SetCapacity(stats->Capacity());
}

void Elevator::Click() {
    if (isMoving)
        return;
    isMoving = true;
    // Held weakly: a shared copy in the callback would keep the token from expiring after the
    // elevator is gone.
    std::weak_ptr<char> alive = lifeToken;
    auto cameBack = [this, alive](double amount) {
        if (!alive.expired())
            OnElevatorCameBack(amount);
    };
    if (elevator) {
        elevator->Collect(std::move(cameBack));
    } else {
        // Without a carrier the trip is refused the way the carrier itself refuses one.
        Platform::Tween::DelayedCall(
            0.5f, [cameBack] { cameBack(0); }, true)
            .SetLink(*this);
    }
    // Until SetOfflineRemainder has run, a tap leaves the stored time alone; overwriting it would
    // make LastClickTime report this tap instead of the last session's.
    if (isOfflineProfitCalculated)
        SaveClickTime();
}

// The flag is cleared before the event is raised, since a listener that calls Click from it would
// otherwise be ignored. A trip without a carrier arrives here with 0 and frees the elevator in the
// same way.
void Elevator::OnElevatorCameBack(double amount) {
    if (stats)
        stats->SetBalance(stats->Balance() + amount);
    isMoving = false;
    RaiseOnAvailable();
}

double Elevator::CoinsPerSecond() const {
    if (!stats)
        return 0;
    const double capacity = stats->Capacity();
    const double loadingSpeed = stats->LoadingSpeed();
    const float moveSpeed = stats->MoveSpeed();
    // An elevator that cannot load or move carries nothing; the estimate must not become infinite.
    if (!(capacity > 0) || !(loadingSpeed > 0) || !(moveSpeed > 0))
        return 0;
    const float pathLength = elevator ? elevator->PathLength() : 0.0f;
    const float travelTime = pathLength / moveSpeed;
    // Loading time plus travel time, then halved: capacity 100, loading speed 50, path 6 and move
    // speed 2 give 100 / (2 + 3) x 0.5 = 10 coins per second.
    return capacity / (capacity / loadingSpeed + static_cast<double>(travelTime)) * 0.5;
}

// The stored time counts while the elevator is active, a manager is hired and a record loads;
// otherwise the answer is now, which leaves no elapsed time to pay for.
Platform::DateTime Elevator::LastClickTime() const {
    if (IsActive() && ManagerActive && gameSaveProvider) {
        Platform::DateTime stored;
        if (gameSaveProvider->TryLoadState(ClickTimeSaveId(), stored))
            return stored;
    }
    return UtcNow();
}

// Settling the offline profit opens the saving of tap times in Click, so the stored time must be
// read through LastClickTime before this call.
void Elevator::SetOfflineRemainder(double amount) {
    if (stats)
        stats->SetOfflineRemainder(amount);
    isOfflineProfitCalculated = true;
    SaveClickTime();
}

void Elevator::SaveClickTime() {
    if (gameSaveProvider)
        gameSaveProvider->SaveState(ClickTimeSaveId(), UtcNow());
}

Platform::Vector3 Elevator::CollectionPoint() const {
    return collectionPoint ? collectionPoint->position() : transform().position();
}

double Elevator::CollectAll() {
    if (!stats)
        return 0;
    const double all = stats->Balance();
    stats->SetBalance(0);
    return all;
}

// Takes what is asked up to the balance: from 100, asking 30 returns 30 and leaves 70, asking 150
// returns 100 and leaves 0. A negative request counts as 0.
double Elevator::Collect(double capacity) {
    if (!stats)
        return 0;
    const double wanted = std::max(0.0, capacity);
    if (wanted >= stats->Balance())
        return CollectAll();
    stats->SetBalance(stats->Balance() - wanted);
    return wanted;
}

// These types match the cases of ChangeByBooster; a type added here needs a case there, or
// applying it just logs a warning.
bool Elevator::IsBoosterValid(const Boosters::IBooster& booster) const {
    switch (booster.Data().BoosterType) {
        case BoosterType::UpgradeSale:
        case BoosterType::LoadingSpeed:
        case BoosterType::MoveSpeed:
        case BoosterType::Capacity:
        case BoosterType::ElevatorLoadingSpeed:
        case BoosterType::ElevatorMoveSpeed:
        case BoosterType::ElevatorCapacity:
            return true;
        default:
            return false;
    }
}

void Elevator::ApplyBooster(Boosters::IBooster& booster) {
    ChangeByBooster(booster, true);
}

void Elevator::CancelBoosterEffect(Boosters::IBooster& booster) {
    ChangeByBooster(booster, false);
}

// Applying multiplies a figure and cancelling divides by the same value, so the earlier figure is
// not stored: a factor of 2 takes capacity 100 to 200 and back to 100.
void Elevator::ChangeByBooster(Boosters::IBooster& booster, bool apply) {
    if (!stats)
        return;
    const float value = booster.Data().Value;
    const auto v = static_cast<double>(value);
    switch (booster.Data().BoosterType) {
        case BoosterType::UpgradeSale: {
            const double price = stats->CurrentUpgradePrice();
            stats->SetCurrentUpgradePrice(apply ? price * v : price / v);
            break;
        }
        case BoosterType::MoveSpeed:
        case BoosterType::ElevatorMoveSpeed: {
            const float speed = stats->MoveSpeed();
            stats->SetMoveSpeed(apply ? speed * value : speed / value);
            break;
        }
        case BoosterType::Capacity:
        case BoosterType::ElevatorCapacity: {
            const double capacity = stats->Capacity();
            stats->SetCapacity(apply ? capacity * v : capacity / v);
            break;
        }
        case BoosterType::LoadingSpeed:
        case BoosterType::ElevatorLoadingSpeed: {
            const double loadingSpeed = stats->LoadingSpeed();
            stats->SetLoadingSpeed(apply ? loadingSpeed * v : loadingSpeed / v);
            break;
        }
        default:
            Platform::Log::Warning("Unsupported booster type");
            break;
    }
}

}  // namespace Game
