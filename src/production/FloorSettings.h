#pragma once

#include <cstdint>
#include <vector>

#include "production/ClickableSettings.h"
#include "production/FloorUpgradableAnimatorId.h"
#include "production/FloorUpgradeSettings.h"
#include "production/VisualUpgradeData.h"

namespace Game {

// The configuration of one floor. Its milestones (bigUpgradeSettings) are FloorBigUpgradeSettings.
// baseProfit and upgradeSettings may be replaced in memory by the remote tuning.
class FloorSettings : public ClickableSettings {
public:
    // Coins the player pays to buy the floor.
    double sellingPrice = 0;
    // Seconds of one production cycle, before milestones and boosters.
    float profitUpdateTime = 0;
    // Cycles one tap runs, before milestones.
    float amountOfCyclesPerCustomer = 1;
    // Coins paid per cycle at level 1.
    double baseProfit = 0;
    // Customers let in per tap, before milestones.
    std::int32_t baseCustomersAmount = 0;
    FloorUpgradeSettings upgradeSettings;
    // Changes of the floor's look, each shown once the level is above its RequiredLevel.
    std::vector<VisualUpgradeData<FloorUpgradableAnimatorId>> visualUpgrade;
};

}  // namespace Game
