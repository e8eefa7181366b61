#include "production/ElevatorUI.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "production/Elevator.h"
#include "production/ElevatorStats.h"

namespace Game {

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
    // The upgrade shop's elevator view is not part of the game yet: the panel checks what it would hand
    // over and stops here until the shop can be opened on the elevator.
}

}  // namespace Game
