#pragma once

#include <cstdint>

namespace Game {

// The animated parts of the elevator whose animation set a visual upgrade can switch.
enum class ElevatorUpgradableAnimatorId : std::int32_t { Collector = 0 };

}  // namespace Game
