#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace Game {
class IUpgradableFloor;
}

namespace Game::Shop {

class StatUI;

// The floor figures of the upgrade shop: profit and workers now, and what the selected levels add.
class FloorsUpgradeShop : public Platform::Component {
public:
    StatUI* profit = nullptr;
    StatUI* workers = nullptr;

    // Shows the sub-panel for the floor; a null floor is ignored.
    void Appear(IUpgradableFloor* upgradable);
    void Refresh();
    // Remembers the count even before a floor is shown, so the first Appear shows the right gains.
    void SelectLevelsAmount(std::int32_t amount);
    void Disappear();

    [[nodiscard]] IUpgradableFloor* Upgradable() const { return upgradable; }
    [[nodiscard]] std::int32_t CurrentSelectedLevels() const { return currentSelectedLevels; }

private:
    IUpgradableFloor* upgradable = nullptr;
    std::int32_t currentSelectedLevels = 1;
};

}  // namespace Game::Shop
