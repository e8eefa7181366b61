#pragma once

#include <cstdint>

namespace Game::Boosters {

// The kind of effect a booster has. The numbers are stored in saves and content; never renumber them.
enum class BoosterType : std::int32_t {
    UpgradeSale = 0,
    LoadingSpeed = 1,
    MoveSpeed = 2,
    Capacity = 3,
    ElevatorLoadingSpeed = 4,
    ElevatorMoveSpeed = 5,
    ElevatorCapacity = 6,
    Profit = 7,
    // Its value is a number of seconds of profit, not a multiplier; nothing receives it as an effect.
    ProfitForSeconds = 8,
    CustomersProfitUpdateTime = 9,
    CustomersProfit = 10,
};

}  // namespace Game::Boosters
