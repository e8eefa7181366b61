#pragma once

#include "production/ClickableUIBase.h"

namespace Game {

class IUpgradableFloor;

// The panel beside a floor: its balance, and the button that opens the upgrade shop on the floor's
// figures.
class FloorUI final : public ClickableUIBase {
public:
    void OpenUpgradeShop() override;

    // What the upgrade shop shows for this floor; null before the floor has its stats.
    [[nodiscard]] IUpgradableFloor* UpgradableFloor() const;
};

}  // namespace Game
