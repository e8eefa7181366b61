#pragma once

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentSet.h"
#include "content/EnumNames.h"
#include "content/JsonFields.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/math/Vector.h"
#include "production/ClickableSettings.h"
#include "production/VisualUpgradeData.h"
#include "progression/RewardData.h"

namespace Game::Content {

// What the floor and elevator entries share: name and icon, milestones and visual upgrades.
//
//   "name": "Floors.floor_01",            a localization key; panels show its text
//   "icon": "floor_01",                   sprite name, optional
//   "bigUpgrades": [ { "requiredLevel": 10, "reward": "reward_gems_5", ...the kind's factors } ],
//   "visualUpgrades": [ { "requiredLevel": 9,
//                         "decorations": [ { "name": "plant", "sprite": "decor_plant", "position": [1.5, 0.2]
//                         } ], "animations": [ { "part": "Customers", "controller": "customers_v2" } ] } ]
//
// Milestones must be listed by strictly rising level (the stats walk the list from its start and stop at the
// first one above the level); a reward names an entry of rewards.json.
class ClickableContentReader {
public:
    // The highest level a milestone or visual upgrade may name.
    static constexpr std::int32_t kHighestLevel = 1'000'000;

    static void ReadNameAndIcon(JsonFields& fields, ClickableSettings& settings, ContentSet& content);

    // readFactors(fields, bigUpgrade) reads the kind's own fields of one milestone.
    template <typename BigUpgrade, typename ReadFactors>
    static void ReadBigUpgrades(JsonFields& fields, ClickableSettings& settings, const ContentSet& content,
                                ContentErrors& errors, ReadFactors&& readFactors) {
        const nlohmann::json* list = fields.OptionalArray("bigUpgrades");
        if (!list)
            return;
        std::optional<std::int32_t> previousLevel;
        for (std::size_t i = 0; i < list->size(); ++i) {
            JsonFields item((*list)[i], fields.File(), fields.Child("bigUpgrades", i), errors);
            if (!item.IsObject())
                continue;
            auto bigUpgrade = std::make_shared<BigUpgrade>();
            const auto level = item.RequiredInteger("requiredLevel", 1, kHighestLevel);
            if (level) {
                bigUpgrade->requiredLevel = *level;
                if (previousLevel && *level <= *previousLevel)
                    item.FailField(
                        "requiredLevel",
                        fmt::format("{} must be above the previous big upgrade's {}: big upgrades are "
                                    "listed by rising level",
                                    *level, *previousLevel));
                previousLevel = *level;
            }
            bigUpgrade->rewardData = ReadReward(item, content);
            readFactors(item, *bigUpgrade);
            item.ReportUnknownFields();
            settings.bigUpgradeSettings.push_back(std::move(bigUpgrade));
        }
    }

    template <typename T>
    static std::vector<VisualUpgradeData<T>> ReadVisualUpgrades(JsonFields& fields, EnumNames<T> partNames,
                                                                ContentErrors& errors) {
        std::vector<VisualUpgradeData<T>> upgrades;
        const nlohmann::json* list = fields.OptionalArray("visualUpgrades");
        if (!list)
            return upgrades;
        for (std::size_t i = 0; i < list->size(); ++i) {
            JsonFields item((*list)[i], fields.File(), fields.Child("visualUpgrades", i), errors);
            if (!item.IsObject())
                continue;
            VisualUpgradeData<T> upgrade;
            upgrade.RequiredLevel = item.RequiredInteger("requiredLevel", 0, kHighestLevel).value_or(0);
            const nlohmann::json* decorations = item.OptionalArray("decorations");
            const nlohmann::json* animations = item.OptionalArray("animations");
            if (decorations) {
                for (std::size_t d = 0; d < decorations->size(); ++d) {
                    JsonFields decoration((*decorations)[d], item.File(), item.Child("decorations", d),
                                          errors);
                    if (auto made = ReadDecoration(decoration))
                        upgrade.VisualUpgrades.push_back(std::move(*made));
                }
            }
            if (animations) {
                for (std::size_t a = 0; a < animations->size(); ++a) {
                    JsonFields animation((*animations)[a], item.File(), item.Child("animations", a), errors);
                    if (!animation.IsObject())
                        continue;
                    const auto part = RequiredEnum<T>(animation, "part", partNames);
                    const auto controller = animation.RequiredId("controller");
                    animation.ReportUnknownFields();
                    if (part && controller)
                        upgrade.AnimationUpgrades.push_back({*part, *controller});
                }
            }
            if ((!decorations || decorations->empty()) && (!animations || animations->empty()))
                item.Fail("changes nothing: it has neither decorations nor animations");
            item.ReportUnknownFields();
            upgrades.push_back(std::move(upgrade));
        }
        return upgrades;
    }

private:
    static std::shared_ptr<Rewards::RewardData> ReadReward(JsonFields& item, const ContentSet& content);
    // A decoration is a picture placed under the worker's spawn area.
    static std::optional<Platform::ObjectTemplate> ReadDecoration(JsonFields& decoration);
};

}  // namespace Game::Content
