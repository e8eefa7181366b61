#pragma once

#include <cstdint>
#include <string>

#include "production/IUpgradable.h"

namespace Game {

// The elevator figures the upgrade shop shows. The ...AfterUpgrades previews are gains: the value after
// buying levelsAmount more levels minus the current value.
class IUpgradableCollector : public virtual IUpgradable {
public:
    [[nodiscard]] virtual std::string CurrentLoadSpeed() const = 0;
    [[nodiscard]] virtual std::string CurrentCapacity() const = 0;
    [[nodiscard]] virtual std::string CurrentMoveSpeed() const = 0;
    [[nodiscard]] virtual float LoadSpeedAfterUpgrades(std::int32_t levelsAmount) const = 0;
    [[nodiscard]] virtual float CapacityAfterUpgrades(std::int32_t levelsAmount) const = 0;
    [[nodiscard]] virtual float MoveSpeedAfterUpgrades(std::int32_t levelsAmount) const = 0;
    [[nodiscard]] virtual std::int32_t WorkersCountAfterUpgrades(std::int32_t levelsAmount) const = 0;
};

}  // namespace Game
