#pragma once

#include "progression/QuestType.h"

namespace Game::Quests {

// One piece of quest progress, passed by copy.
struct QuestChangeData {
    QuestType Type = QuestType::EarnMoney;
    double Amount = 0;

    QuestChangeData() = default;
    QuestChangeData(QuestType type, double amount) : Type(type), Amount(amount) {}
    bool operator==(const QuestChangeData&) const = default;
};

}  // namespace Game::Quests
