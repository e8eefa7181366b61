#pragma once

namespace Game {

// Where gems come from; callers of AddGems tag their payments with it.
enum class GemsSource { Shop = 0, AD = 1, DailyReward = 2, Quest = 3, Level = 4, PrizeWheel = 5, Upgrade = 6, Drone = 7 };

}  // namespace Game
