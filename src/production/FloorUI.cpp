/*
 * Leads from the panel's clickable to the floor's stats and hands them to the upgrade shop,
 * looking them up afresh on each call.
 */
#include "production/FloorUI.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "production/Floor.h"
#include "production/FloorStats.h"
#include "production/UpgradeShop.h"

namespace Game {

IUpgradableFloor* FloorUI::UpgradableFloor() const {
    // The cast gives null both for a missing clickable and for one that is not a floor.
    auto* floor = dynamic_cast<Floor*>(GetClickable());
    return floor ? floor->Stats() : nullptr;
}

void FloorUI::OpenUpgradeShop() {
    IUpgradableFloor* upgradable = UpgradableFloor();
    if (!upgradable) {
        Platform::Log::Error("The floor panel '{}' has no floor stats to upgrade", gameObject().name());
        return;
    }
    if (!upgradeShop) {
        Platform::Log::Error("The floor panel '{}' has no upgrade shop", gameObject().name());
        return;
    }
    upgradeShop->Appear(upgradable);
}

}  // namespace Game
