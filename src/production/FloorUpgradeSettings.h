#pragma once

#include "production/UpgradeSettings.h"

namespace Game {

// The price curve of a floor's levels and how its profit grows with them. The remote tuning may replace
// these values in memory; the stats read them at every level-up.
class FloorUpgradeSettings : public UpgradeSettings {
public:
    // Each level multiplies the profit per cycle by this factor.
    float profitMultiplierPerLevel = 1;

    [[nodiscard]] float ProfitMultiplierPerLevel() const { return profitMultiplierPerLevel; }
    void SetProfitMultiplierPerLevel(float value) { profitMultiplierPerLevel = value; }
};

}  // namespace Game
