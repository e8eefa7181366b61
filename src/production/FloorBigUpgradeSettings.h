#pragma once

#include <cstdint>

#include "production/BigUpgradeSettings.h"

namespace Game {

// A floor's milestone: a profit jump, a shorter (or longer) cycle and more customers or cycles per tap.
class FloorBigUpgradeSettings : public BigUpgradeSettings {
public:
    // Takes the place of the ordinary per-level factor at this level.
    float profitMultiplier = 1;
    // Factor on the cycle duration.
    float profitUpdateTimeMultiplier = 1;
    // Customers added per tap.
    std::int32_t newCustomers = 0;
    // Cycles added per tap.
    std::int32_t addCyclysCount = 0;
};

}  // namespace Game
