#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "content/JsonContentLoader.h"
#include "progression/RewardType.h"

namespace Game::Content {

// rewards.json: the rewards paid by milestones (and later by quests, levels, the daily calendar and the
// drone), each referred to by its id.
//
// { "rewards": [ { "id": "reward_gems_10", "type": "Gems", "amount": 10, "icon": "icon_gems",
//                  "description": "10 gems", "descriptionLocalizationId": "Rewards.Gems" },
//                { "id": "reward_boost_profit", "type": "Booster", "amount": 300,
//                  "booster": "boost_profit", "descriptionLocalizationId": "Rewards.Booster" } ] }
//
// "type" is a RewardType name. "amount" is coins or gems, or for a Booster reward the duration in seconds its
// description shows. "booster" names an entry of boosters.json and is given exactly for Booster rewards. The
// localized description is a pattern whose "{0}" receives the amount.
class RewardsContentLoader : public JsonContentLoader {
public:
    static constexpr const char* kFileName = "rewards.json";
    static constexpr std::array<std::pair<std::string_view, Rewards::RewardType>, 3> kTypeNames{{
        {"Coins", Rewards::RewardType::Coins},
        {"Booster", Rewards::RewardType::Booster},
        {"Gems", Rewards::RewardType::Gems},
    }};

    [[nodiscard]] std::string_view FileName() const override { return kFileName; }

protected:
    void LoadJson(const nlohmann::json& document, ContentSet& content, ContentErrors& errors) const override;
};

}  // namespace Game::Content
