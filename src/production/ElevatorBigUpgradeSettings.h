#pragma once

#include "production/BigUpgradeSettings.h"

namespace Game {

// An elevator milestone: factors applied on top of the level's ordinary growth.
class ElevatorBigUpgradeSettings : public BigUpgradeSettings {
public:
    float moveSpeedMultiplier = 1;
    double capacityMultiplier = 1;
    double loadingSpeedMultiplier = 1;
};

}  // namespace Game
