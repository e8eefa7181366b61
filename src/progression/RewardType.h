#pragma once

#include <cstdint>

namespace Game::Rewards {

// The kinds of reward; stored as int in content and saves, never renumber.
enum class RewardType : std::int32_t { Coins = 0, Booster = 1, Gems = 2 };

}  // namespace Game::Rewards
