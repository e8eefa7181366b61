#pragma once

#include <limits>
#include <vector>

#include "production/ClickableSettings.h"
#include "production/ElevatorUpgradableAnimatorId.h"
#include "production/ElevatorUpgradeSettings.h"
#include "production/VisualUpgradeData.h"

namespace Game {

// The configuration of the elevator. Its milestones (bigUpgradeSettings) are ElevatorBigUpgradeSettings;
// elevatorUpgradeSettings may be replaced in memory by the remote tuning.
class ElevatorSettings : public ClickableSettings {
public:
    // World units per second at level 1.
    float baseMoveSpeed = 0;
    // The move speed never reads above this. Without a configured ceiling there is none.
    float maxMoveSpeed = std::numeric_limits<float>::max();
    // Coins per trip at level 1.
    double baseCapacity = 0;
    // Coins loaded or unloaded per second at level 1.
    double baseLoadingSpeedPerSecond = 0;
    ElevatorUpgradeSettings elevatorUpgradeSettings;
    // Changes of the elevator's look, each shown once the level is above its RequiredLevel.
    std::vector<VisualUpgradeData<ElevatorUpgradableAnimatorId>> visualUpgrades;
};

}  // namespace Game
