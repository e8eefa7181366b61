#pragma once

#include "production/UpgradeSettings.h"

namespace Game {

// The price curve of the elevator's levels and how its three figures grow with them. The remote tuning
// may replace these values in memory; the stats read them at every level-up.
class ElevatorUpgradeSettings : public UpgradeSettings {
public:
    float moveSpeedMultiplier = 1;
    float capacityMultiplier = 1;
    float loadingSpeedMultiplier = 1;

    [[nodiscard]] float MoveSpeedMultiplier() const { return moveSpeedMultiplier; }
    void SetMoveSpeedMultiplier(float value) { moveSpeedMultiplier = value; }
    [[nodiscard]] float CapacityMultiplier() const { return capacityMultiplier; }
    void SetCapacityMultiplier(float value) { capacityMultiplier = value; }
    [[nodiscard]] float LoadingSpeedMultiplier() const { return loadingSpeedMultiplier; }
    void SetLoadingSpeedMultiplier(float value) { loadingSpeedMultiplier = value; }
};

}  // namespace Game
