#pragma once

#include <cstdint>
#include <string>

#include "production/IUpgradable.h"

namespace Game {

// The floor figures the upgrade shop shows. The ...AfterUpgrades previews are gains: the value after
// buying levelsAmount more levels minus the current value.
class IUpgradableFloor : public virtual IUpgradable {
public:
    [[nodiscard]] virtual std::string CurrentProfit() const = 0;
    [[nodiscard]] virtual float ProfitAfterUpgrades(std::int32_t levelsAmount) const = 0;
    [[nodiscard]] virtual std::string CurrentWorkersCount() const = 0;
    [[nodiscard]] virtual std::int32_t WorkersCountAfterUpgrades(std::int32_t levelsAmount) const = 0;
};

}  // namespace Game
