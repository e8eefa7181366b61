#include "production/FloorUI.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "production/Floor.h"
#include "production/FloorStats.h"

namespace Game {

IUpgradableFloor* FloorUI::UpgradableFloor() const {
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
    // The upgrade shop's floor view is not part of the game yet: the panel checks what it would hand over
    // and stops here until the shop can be opened on a floor.
}

}  // namespace Game
