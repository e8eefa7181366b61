#pragma once

namespace Game::Quests {

// Kinds of quest progress; stored as int.
enum class QuestType { EarnMoney = 0, UpgradeFloor = 1, UpgradeElevator = 2, OpenFloor = 3 };

}  // namespace Game::Quests
