#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace Game {
class IUpgradableCollector;
}

namespace Game::Shop {

class StatUI;

// The elevator figures of the upgrade shop: capacity, loading speed and moving speed now, and what the
// selected levels add.
class CollectorUpgradeShop : public Platform::Component {
public:
    StatUI* capacity = nullptr;
    StatUI* loadingSpeed = nullptr;
    StatUI* moveSpeed = nullptr;

    // Shows the sub-panel for the elevator.
    void Appear(IUpgradableCollector* upgradable);
    void Refresh();
    // Remembers the count even before an elevator is shown, so the first Appear shows the right gains.
    void SelectLevelsAmount(std::int32_t amount);
    void Disappear();

    [[nodiscard]] IUpgradableCollector* Upgradable() const { return upgradable; }
    [[nodiscard]] std::int32_t CurrentSelectedLevels() const { return currentSelectedLevels; }

private:
    IUpgradableCollector* upgradable = nullptr;
    std::int32_t currentSelectedLevels = 1;
};

}  // namespace Game::Shop
