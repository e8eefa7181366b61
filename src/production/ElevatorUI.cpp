/*
 * Connects the elevator panel to the upgrade shop: the clickable is looked up and cast on each
 * request, and its stats are handed to the shop.
 */
#include "production/ElevatorUI.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "production/Elevator.h"
#include "production/ElevatorStats.h"
#include "production/UpgradeShop.h"

namespace Game {

// Null covers three cases: no clickable, one that is not an elevator, and an elevator without
// stats.
IUpgradableCollector* ElevatorUI::UpgradableCollector() const {
    auto* elevator = dynamic_cast<Elevator*>(GetClickable());
    return elevator ? elevator->Stats() : nullptr;
}

void ElevatorUI::OpenUpgradeShop() {
    IUpgradableCollector* upgradable = UpgradableCollector();
    if (!upgradable) {
        Platform::Log::Error("The elevator panel '{}' has no elevator stats to upgrade", gameObject().name());
        return;
    }
    if (!upgradeShop) {
        Platform::Log::Error("The elevator panel '{}' has no upgrade shop", gameObject().name());
        return;
    }
    upgradeShop->Appear(upgradable);
}

}  // namespace Game
