/*
 * Runs a bought floor's work: a click lets customers in for a number of cycles, and each started
 * cycle pays profit into the balance. Click divides the payments between a timer sequence and the
 * moment the customers leave, which also ends the visit and raises availability again. SetActive
 * activates the stats of a newly bought floor and grants its starting coins. Collect and
 * CollectAll drain the balance, and click times are saved once SetOfflineRemainder has run.
 */
#include "production/Floor.h"

#include <algorithm>
#include <utility>

#include "boosters/BoosterType.h"
#include "boosters/IBooster.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "presentation/IAppearAnimation.h"
#include "production/CustomersController.h"
#include "production/FloorVisualUpgrader.h"
#include "shell/IGameSaveProvider.h"
#include "shell/LayoutInitilizeWaiter.h"

namespace Game {

using Boosters::BoosterType;

namespace {

Platform::DateTime UtcNow() {
    auto* app = Platform::Application::Current();
    return app ? app->Clock().UtcNow() : Platform::DateTime();
}

}  // namespace

void Floor::Construct(IGameSaveProvider* saveProvider, FloorStats::Factory* floorStatsFactory) {
    gameSaveProvider = saveProvider;
    if (!floorStatsFactory) {
        Platform::Log::Error("Floor '{}' has no stats factory and cannot work", gameObject().name());
        return;
    }
    if (!settings) {
        Platform::Log::Error("Floor '{}' has no settings and cannot work", gameObject().name());
        return;
    }
    stats = floorStatsFactory->Create(GetComponent<FloorVisualUpgrader>(), settings);
}

void Floor::Awake() {
    customersController = GetComponent<CustomersController>();
    // One gate per object: the customers' pool and the floor's first cycle wait for the same moment.
    layoutInitilizeWaiter = GetComponent<LayoutInitilizeWaiter>();
    if (!layoutInitilizeWaiter)
        layoutInitilizeWaiter = &gameObject().AddComponent<LayoutInitilizeWaiter>();
}

void Floor::Start() {
    // Passes the current state back through SetActive: a floor already bought appears and reports
    // itself available, while an unbought one stays untouched.
    SetActive(IsActive());
}

std::string Floor::ClickTimeSaveId() const {
    return std::string(ClickTimeSavePrefix) + (settings ? settings->ID() : std::string());
}

double Floor::SellingPrice() const {
    return settings ? settings->sellingPrice : 0;
}

void Floor::SetActive(bool value) {
    if (!value)
        return;
    if (!stats) {
        Platform::Log::Error("Floor '{}' without stats cannot be shown as bought", gameObject().name());
        return;
    }
    // Starting coins are granted at the first activation; a floor that is already active keeps its
    // balance.
    if (!stats->IsActive()) {
        stats->Activate();
        stats->SetBalance(static_cast<double>(startCoins));
    }
    if (appearAnimation)
        appearAnimation->Appear();
    RaiseOnAvailable();
}

void Floor::Click() {
    if (isCustomersInside)
        return;
    // A floor that is not bought produces nothing.
    if (!stats || !stats->IsActive())
        return;
    // The work does not start later by itself: after half a second the floor merely reports itself
    // available, and a new click must begin the cycle.
    if (!layoutInitilizeWaiter || !layoutInitilizeWaiter->IsLayoutInitialized()) {
        std::weak_ptr<char> alive = lifeToken;
        Platform::Tween::DelayedCall(
            0.5f,
            [this, alive] {
                if (!alive.expired())
                    RaiseOnAvailable();
            },
            true)
            .SetLink(*this);
        return;
    }
    const float cycleTime = stats->CurrentProfitUpdateTime();
    if (cycleTime <= 0) {
        Platform::Log::Error("currentProfitUpdateTime <= 0");
        return;
    }

    // Raised before the visit starts, so a second click during it returns at the top and cannot
    // double the payments.
    isCustomersInside = true;
    const float cycles = stats->AmountOfCyclesPerCustomer();
    const float workTime = cycleTime * cycles;
    const std::int32_t customers = stats->CurrentCustomersAmount();
    std::weak_ptr<char> alive = lifeToken;
    auto onLeft = [this, alive] {
        if (!alive.expired())
            OnCustomersLeft();
    };

    const bool customersMarkTheEnd = customersController && customers > 0;
    // Every started cycle but the last pays on its own timer; the last one pays when the customers leave.
    if (cycles > 1 || !customersMarkTheEnd) {
        Platform::Sequence payments = Platform::Sequence::Create();
        payments.SetLink(*this);
        // With a cycle time of 2 and 2.5 cycles, timers pay at 2 and 4, and the third payment
        // comes through OnCustomersLeft after a work time of 5. With exactly 1 cycle the loop adds
        // nothing.
        for (int i = 1; static_cast<float>(i) < cycles; ++i) {
            payments.AppendInterval(cycleTime);
            payments.AppendCallback([this] { AddProfit(); });
        }
        // Without customers nobody marks the end of the work, so the floor keeps that time itself; an
        // empty visit would end the cycle at once.
        if (!customersMarkTheEnd)
            payments.InsertCallback(workTime, onLeft);
    }
    if (customersMarkTheEnd)
        customersController->LetIn(customers, workTime, std::move(onLeft));

    // Before the offline profit is settled the earlier stored time must survive, because
    // LastClickTime still has to return it.
    if (isOfflineProfitCalculated)
        SaveClickTime();
}

// Reads the profit at the moment of payment, so a booster applied during a visit counts from the
// next payment.
void Floor::AddProfit() {
    if (stats)
        stats->SetBalance(stats->Balance() + stats->CurrentProfitPerTime());
}

// The last cycle is paid first, then the flag is cleared, and the event comes last: a listener
// that clicks at once would be turned away while the flag is set.
void Floor::OnCustomersLeft() {
    AddProfit();
    isCustomersInside = false;
    RaiseOnAvailable();
}

double Floor::CoinsPerSecond() const {
    return stats ? stats->ProfitPerSecond() : 0;
}

// Without an active floor, a manager or a loadable record the answer is the current time, so no
// offline time appears to have passed.
Platform::DateTime Floor::LastClickTime() const {
    if (IsActive() && ManagerActive && gameSaveProvider) {
        Platform::DateTime stored;
        if (gameSaveProvider->TryLoadState(ClickTimeSaveId(), stored))
            return stored;
    }
    return UtcNow();
}

void Floor::SetOfflineRemainder(double amount) {
    if (stats)
        stats->SetOfflineRemainder(amount);
    // Lets later clicks store their time; saving now makes the next offline period count from this
    // moment.
    isOfflineProfitCalculated = true;
    SaveClickTime();
}

void Floor::SaveClickTime() {
    if (gameSaveProvider)
        gameSaveProvider->SaveState(ClickTimeSaveId(), UtcNow());
}

Platform::Vector3 Floor::CollectionPoint() const {
    return collectionPoint ? collectionPoint->position() : transform().position();
}

double Floor::CollectAll() {
    if (!stats)
        return 0;
    const double all = stats->Balance();
    stats->SetBalance(0);
    return all;
}

double Floor::Collect(double capacity) {
    if (!stats)
        return 0;
    // A negative capacity is treated as 0. Asking 40 of 100 leaves 60; asking 100 or more goes
    // through CollectAll, which returns the whole balance.
    const double wanted = std::max(0.0, capacity);
    if (wanted >= stats->Balance())
        return CollectAll();
    stats->SetBalance(stats->Balance() - wanted);
    return wanted;
}

// Keep in step with ChangeByBooster: a type accepted here without a case there changes no figure
// and logs a warning.
bool Floor::IsBoosterValid(const Boosters::IBooster& booster) const {
    switch (booster.Data().BoosterType) {
        case BoosterType::UpgradeSale:
        case BoosterType::CustomersProfitUpdateTime:
        case BoosterType::CustomersProfit:
            return true;
        default:
            return false;
    }
}

void Floor::ApplyBooster(Boosters::IBooster& booster) {
    ChangeByBooster(booster, true);
}

void Floor::CancelBoosterEffect(Boosters::IBooster& booster) {
    ChangeByBooster(booster, false);
}

// The same value multiplies on apply and divides on cancel; 0.5 takes an update time of 4 to 2 and
// back to 4.
void Floor::ChangeByBooster(Boosters::IBooster& booster, bool apply) {
    if (!stats)
        return;
    const float value = booster.Data().Value;
    switch (booster.Data().BoosterType) {
        case BoosterType::CustomersProfit: {
            const auto v = static_cast<double>(value);
            const double profit = stats->CurrentProfitPerTime();
            stats->SetCurrentProfitPerTime(apply ? profit * v : profit / v);
            break;
        }
        case BoosterType::CustomersProfitUpdateTime: {
            const float time = stats->CurrentProfitUpdateTime();
            stats->SetCurrentProfitUpdateTime(apply ? time * value : time / value);
            break;
        }
        case BoosterType::UpgradeSale: {
            const auto v = static_cast<double>(value);
            const double price = stats->CurrentUpgradePrice();
            stats->SetCurrentUpgradePrice(apply ? price * v : price / v);
            break;
        }
        default:
            Platform::Log::Warning("Unsupported booster type");
            break;
    }
}

}  // namespace Game
