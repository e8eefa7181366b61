#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "content/JsonContentLoader.h"
#include "production/FloorUpgradableAnimatorId.h"

namespace Game::Content {

// floors.json: the building's floors in the order they are offered for sale.
//
// { "floors": [ {
//     "id": "floor_01",                         stable: the save id of the floor's stats
//     "name": "Floors.floor_01", "icon": "floor_01",
//     "sellingPrice": 1000,                     coins to buy the floor
//     "profitUpdateTime": 2,                    seconds of one production cycle, above 0
//     "amountOfCyclesPerCustomer": 1,           cycles per tap, optional (1)
//     "baseProfit": 8,                          coins per cycle at level 1
//     "baseCustomersAmount": 2,                 customers per tap
//     "startCoins": 0,                          balance of the newly bought floor, optional (0)
//     "upgradesSettings": { "BasePrice": 60, "PriceMultiplierPerLevel": 1.12,
//     "ProfitMultiplierPerLevel": 1.08 }, "bigUpgrades": [ { "requiredLevel": 10, "profitMultiplier": 2,
//     "profitUpdateTimeMultiplier": 1,
//                        "newCustomers": 1, "addCyclysCount": 0, "reward": "reward_gems_5" } ],
//     "visualUpgrades": [ ... ] } ] }
//
// "baseProfit" and "upgradesSettings" carry the keys of the remote tuning, so a tuned floor and a content
// floor can be compared and copied key for key. The first floor must be affordable with the bank's
// baseCoins, or a new game could never earn anything.
class FloorsContentLoader : public JsonContentLoader {
public:
    static constexpr const char* kFileName = "floors.json";
    static constexpr std::array<std::pair<std::string_view, FloorUpgradableAnimatorId>, 1> kPartNames{{
        {"Customers", FloorUpgradableAnimatorId::Customers},
    }};

    [[nodiscard]] std::string_view FileName() const override { return kFileName; }
    void Validate(const ContentSet& content, ContentErrors& errors) const override;

protected:
    void LoadJson(const nlohmann::json& document, ContentSet& content, ContentErrors& errors) const override;
};

}  // namespace Game::Content
