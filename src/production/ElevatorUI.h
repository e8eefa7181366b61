#pragma once

#include "production/ClickableUIBase.h"

namespace Game {

class IUpgradableCollector;

// The panel beside the elevator: its balance, and the button that opens the upgrade shop on the
// elevator's figures.
class ElevatorUI final : public ClickableUIBase {
public:
    void OpenUpgradeShop() override;

    // What the upgrade shop shows for the elevator; null before the elevator has its stats.
    [[nodiscard]] IUpgradableCollector* UpgradableCollector() const;
};

}  // namespace Game
