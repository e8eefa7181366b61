/*
 * Plays the level through two chains of delayed calls, one for taps and one for purchases. Start
 * subscribes to the workers and sets both going; OnAvailable fills the idle list, and Tap picks
 * the most valuable worker from it and schedules the next tap. The tap chain rests while the list
 * is empty and resumes from OnAvailable, whereas the decision chain renews itself after each
 * period or at the next waking moment. Decide asks PurchasePlanner what to buy, and Make presses
 * the buttons and checks in the level's own state that the purchase took.
 */
#include "simulation/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/input/WorldClickable.h"
#include "platform/ui/Button.h"
#include "production/Clickable.h"
#include "production/ClickableStats.h"
#include "production/Elevator.h"
#include "production/ElevatorStats.h"
#include "production/Floor.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorStats.h"
#include "production/FloorsController.h"
#include "production/UpgradeShop.h"
#include "scenes/UpgradeShopControls.h"
#include "shell/Bank.h"

namespace Game::Simulation {

double ScriptedPlayer::Now() const {
    // Simulator passes the start of the whole simulation, not of the current run, so a player
    // created after a restart still reads the sleep schedule at the right place.
    return (App().Clock().UtcNow() - settings.startUtc).TotalSeconds();
}

void ScriptedPlayer::Start() {
    level = Level1Objects::Find(App());
    if (!level.IsComplete()) {
        Platform::Log::Error("The scripted player found no complete Level1 to play");
        return;
    }
    for (Floor* floor : level.floors)
        Listen(*floor);
    Listen(*level.elevator);
    // Workers that became free before the player arrived are waiting for their tap.
    for (Floor* floor : level.floors)
        if (IsIdle(*floor))
            idle.push_back(floor);
    if (IsIdle(*level.elevator))
        idle.push_back(level.elevator);
    ScheduleTap();
    ScheduleDecision(0);
}

void ScriptedPlayer::OnDestroy() {
    // The workers belong to the same scene; they may be gone first at its end.
    for (const auto& [worker, handle] : subscriptions)
        if (!worker->IsDestroyed())
            worker->RemoveOnAvailable(handle);
    subscriptions.clear();
    idle.clear();
}

void ScriptedPlayer::Listen(Clickable& worker) {
    subscriptions.emplace_back(&worker, worker.AddOnAvailable([this](Clickable& w) { OnAvailable(w); }));
}

bool ScriptedPlayer::IsIdle(const Clickable& worker) const {
    if (const auto* floor = dynamic_cast<const Floor*>(&worker))
        return floor->IsActive() && !floor->IsCustomersInside();
    if (const auto* elevator = dynamic_cast<const Elevator*>(&worker))
        return !elevator->IsMoving();
    return false;
}

void ScriptedPlayer::OnAvailable(Clickable& worker) {
    // A worker is listed once at most, since Tap takes out a single entry when it picks one.
    if (std::find(idle.begin(), idle.end(), &worker) == idle.end())
        idle.push_back(&worker);
    ScheduleTap();
}

void ScriptedPlayer::ScheduleTap() {
    // One pending tap serves all idle workers, as the choice among them is made only when it
    // fires.
    if (pendingTap.IsActive() || idle.empty())
        return;
    const double now = Now();
    double when = std::max(now, nextTapAt);
    // The tap rate is applied first, then sleep: a moment inside a stretch moves to the end of it.
    // An infinite result means the player never wakes, so no tap is scheduled.
    when = settings.sleep.NextWake(when);
    if (!std::isfinite(when))
        return;
    pendingTap = Platform::Tween::DelayedCall(
        static_cast<float>(when - now), [this] { Tap(); }, true);
    pendingTap.SetLink(*this);
}

void ScriptedPlayer::Tap() {
    // Cleared first, because ScheduleTap does nothing while a tap is still pending.
    pendingTap = {};
    if (IsAsleep()) {
        ScheduleTap();
        return;
    }
    // Workers may have become busy between being listed and this tap.
    std::erase_if(idle, [this](const Clickable* worker) { return !IsIdle(*worker); });
    // The tap that brings most: a floor's cycle, or the coins the car would fetch.
    const auto best = std::max_element(
        idle.begin(), idle.end(),
        [this](const Clickable* a, const Clickable* b) { return TapValue(*a) < TapValue(*b); });
    if (best != idle.end()) {
        Clickable* worker = *best;
        // Removed before the click: if the click made a worker available, OnAvailable could grow
        // the list and invalidate the iterator.
        idle.erase(best);
        if (Platform::WorldClickable* tap = Level1Objects::TapOf(*worker); tap && tap->Click()) {
            ++Count().taps;
            // At 5 taps per second the next tap is 0.2 seconds away. The lower bound keeps a rate
            // of zero from dividing by zero.
            nextTapAt = Now() + 1.0 / std::max(1e-6, settings.tapsPerSecond);
        }
    }
    ScheduleTap();
}

double ScriptedPlayer::TapValue(const Clickable& worker) const {
    if (const auto* elevator = dynamic_cast<const Elevator*>(&worker)) {
        // The car brings what waits on the floors, as much as it holds.
        double waiting = 0;
        for (const Floor* floor : level.floors)
            if (const ClickableStats* stats = floor->Stats())
                waiting += stats->Balance();
        const ElevatorStats* stats = elevator->Stats();
        // With 120 coins waiting and a capacity of 50, the tap is worth 50.
        return stats ? std::min(waiting, stats->Capacity()) : waiting;
    }
    const auto* stats = dynamic_cast<const FloorStats*>(worker.Stats());
    // Fewer than one cycle per customer still counts as one: a profit of 10 at 0.5 cycles gives
    // 10, at 3 cycles 30.
    return stats ? stats->CurrentProfitPerTime() * std::max(1.0f, stats->AmountOfCyclesPerCustomer()) : 0;
}

void ScriptedPlayer::ScheduleDecision(double delay) {
    pendingDecision = Platform::Tween::DelayedCall(
        static_cast<float>(std::max(0.0, delay)),
        [this] {
            const double now = Now();
            if (IsAsleep()) {
                // Asleep, the chain skips to the waking moment instead of checking every period.
                // If there is none, it ends here.
                const double wake = settings.sleep.NextWake(now);
                if (std::isfinite(wake))
                    ScheduleDecision(wake - now);
                return;
            }
            Decide();
            ScheduleDecision(settings.decisionPeriod);
        },
        true);
    pendingDecision.SetLink(*this);
}

void ScriptedPlayer::Decide() {
    if (!level.IsComplete())
        return;
    const PurchasePlanner planner(settings.tapsPerSecond);
    // Several purchases may be due at once (a floor's price leaves coins for levels); the count is only a
    // guard against a purchase that does not take.
    for (int i = 0; i < 100; ++i) {
        // Asked again after each purchase, because the coins and the figures have changed. When
        // the best purchase is too dear the player saves for it and does not take a cheaper one.
        const auto best = planner.Best(level, level.bank->Coins());
        if (!best || best->cost > level.bank->Coins() || !Make(*best))
            return;
    }
}

bool ScriptedPlayer::Make(const PurchasePlanner::Purchase& purchase) {
    switch (purchase.kind) {
        case PurchasePlanner::Kind::BuyFloor: {
            // A press alone does not prove a sale; the floor on offer must have changed as well.
            const std::int32_t before = level.floorsController->FloorForSell();
            if (!level.buyPanel->buyButton || !level.buyPanel->buyButton->Press())
                return false;
            if (level.floorsController->FloorForSell() == before)
                return false;
            ++Count().floorsBought;
            return true;
        }
        case PurchasePlanner::Kind::UpgradeFloor:
            return purchase.floor < level.floors.size() &&
                   Upgrade(*level.floors[purchase.floor], purchase.levels);
        case PurchasePlanner::Kind::UpgradeElevator:
            return Upgrade(*level.elevator, purchase.levels);
    }
    return false;
}

bool ScriptedPlayer::Upgrade(Clickable& worker, std::int32_t levels) {
    ClickableStats* stats = worker.Stats();
    Platform::Button* open = Level1Objects::UpgradeButtonOf(worker);
    Shop::UpgradeShop& shop = *level.upgradeShop;
    UpgradeShopControls& controls = *level.shopControls;
    if (!stats || !open || !open->Press())
        return false;
    const auto close = [&controls] {
        if (controls.closeButton)
            controls.closeButton->Press();
    };
    // The shop is shared by all workers, so it must be showing this one before anything is bought.
    // The cast gives the IUpgradable address that Target is compared with.
    if (shop.Target() != static_cast<IUpgradable*>(stats)) {
        close();
        return false;
    }
    // The planner's steps are the shop's own: a count button, or the button up to the next big upgrade.
    Platform::Button* pick = controls.CountButton(levels);
    if (!pick)
        pick = controls.nextBigUpgradeButton;
    const std::int32_t before = stats->Level();
    // The order matters: the pick sets the amount, and buy is pressed only if that amount equals
    // the planned levels. This also catches a next big upgrade that is a different number of
    // levels away.
    const bool bought =
        pick && pick->Press() && shop.SelectedAmount() == levels && shop.buy && shop.buy->Press();
    close();
    // From level 10, a purchase of 5 must end at exactly 15. Otherwise nothing is counted and
    // Decide stops for this round.
    if (!bought || stats->Level() != before + levels)
        return false;
    ++Count().upgradesBought;
    Count().levelsBought += levels;
    return true;
}

}  // namespace Game::Simulation
