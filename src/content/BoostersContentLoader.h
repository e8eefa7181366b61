#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "boosters/BoosterType.h"
#include "content/JsonContentLoader.h"

namespace Game::Content {

// boosters.json: the booster kinds granted by rewards, products and ad offers, and the reloadable ones of
// the managers.
//
// { "boosters": [ { "id": "boost_profit", "type": "Profit", "value": 1, "durationSeconds": 300,
//                   "description": "Double profit", "descriptionLocalizationId": "Boosters.Profit",
//                   "icon": "booster_profit", "reloadTimeSeconds": 900 }, ... ] }
//
// "type" is a BoosterType name. "value" is a factor for the stat kinds, an addend to the bank's profit boost
// for Profit and a number of seconds for ProfitForSeconds. An entry with "reloadTimeSeconds" is a
// reloadable booster. At least one of "description" and "descriptionLocalizationId" is given; "icon" is
// optional.
class BoostersContentLoader : public JsonContentLoader {
public:
    static constexpr const char* kFileName = "boosters.json";
    static constexpr std::array<std::pair<std::string_view, Boosters::BoosterType>, 11> kTypeNames{{
        {"UpgradeSale", Boosters::BoosterType::UpgradeSale},
        {"LoadingSpeed", Boosters::BoosterType::LoadingSpeed},
        {"MoveSpeed", Boosters::BoosterType::MoveSpeed},
        {"Capacity", Boosters::BoosterType::Capacity},
        {"ElevatorLoadingSpeed", Boosters::BoosterType::ElevatorLoadingSpeed},
        {"ElevatorMoveSpeed", Boosters::BoosterType::ElevatorMoveSpeed},
        {"ElevatorCapacity", Boosters::BoosterType::ElevatorCapacity},
        {"Profit", Boosters::BoosterType::Profit},
        {"ProfitForSeconds", Boosters::BoosterType::ProfitForSeconds},
        {"CustomersProfitUpdateTime", Boosters::BoosterType::CustomersProfitUpdateTime},
        {"CustomersProfit", Boosters::BoosterType::CustomersProfit},
    }};
    // The longest run or reload: thirty days.
    static constexpr double kLongestSeconds = 30.0 * 24 * 3600;
    // The strongest factor or profit addend. Factors are divided out again when a run ends, so 0 is never
    // allowed.
    static constexpr double kStrongestValue = 100;

    [[nodiscard]] std::string_view FileName() const override { return kFileName; }

protected:
    void LoadJson(const nlohmann::json& document, ContentSet& content, ContentErrors& errors) const override;
};

}  // namespace Game::Content
