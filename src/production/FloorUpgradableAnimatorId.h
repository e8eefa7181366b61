#pragma once

#include <cstdint>

namespace Game {

// The animated parts of a floor whose animation set a visual upgrade can switch.
enum class FloorUpgradableAnimatorId : std::int32_t { Customers = 0 };

}  // namespace Game
