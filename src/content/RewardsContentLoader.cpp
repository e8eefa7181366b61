/*
 * Turns the rewards document into shared RewardData objects in the content set. A field without a
 * usable value gets a default and the entry is still added, so loading goes on while the problems
 * gather in errors. Booster rewards are linked to objects looked up in the content set, so the
 * boosters must be loaded before this runs. Localized descriptions are noted in
 * localizationReferences for the later check of the table.
 */
#include "content/RewardsContentLoader.h"

#include <fmt/format.h>

#include <memory>

#include "boosters/BoosterSettings.h"
#include "content/BoostersContentLoader.h"
#include "content/ContentEntries.h"
#include "content/ContentSet.h"
#include "content/EnumNames.h"
#include "progression/RewardData.h"

namespace Game::Content {

void RewardsContentLoader::LoadJson(const nlohmann::json& document, ContentSet& content,
                                    ContentErrors& errors) const {
    JsonFields file(document, kFileName, "", errors);
    if (!file.IsObject())
        return;
    ReadEntries(
        file, "rewards", errors, [&](JsonFields& fields, const std::optional<std::string>& id, std::size_t) {
            auto reward = std::make_shared<Rewards::RewardData>();
            reward->id = id.value_or("");
            const auto type = RequiredEnum<Rewards::RewardType>(fields, "type", kTypeNames);
            // Coins only fills the gap when no type was read; the Booster test below looks at the
            // parsed optional instead.
            reward->rewardType = type.value_or(Rewards::RewardType::Coins);
            // The range excludes 0 itself and includes 1e30.
            reward->amount = fields.RequiredFloat("amount", NumberRange::Above(0, 1e30)).value_or(0);
            reward->icon = fields.OptionalString("icon");
            reward->description = fields.OptionalString("description");
            reward->descriptionLocalizationId = fields.OptionalString("descriptionLocalizationId");
            if (reward->description.empty() && reward->descriptionLocalizationId.empty())
                fields.Fail(
                    "has neither \"description\" nor \"descriptionLocalizationId\"; panels would show no "
                    "text");
            // The amount is the one argument, so the text may use "{0}", while "{1}" is reported
            // when the table is validated.
            if (!reward->descriptionLocalizationId.empty())
                content.localizationReferences.push_back({reward->descriptionLocalizationId, kFileName,
                                                          fields.Entry(), "descriptionLocalizationId", 1});

            if (type == Rewards::RewardType::Booster) {
                // Without an id there is nothing to look up, so the "is not a booster" error is
                // kept for ids that were given.
                if (const auto boosterId = fields.RequiredId("booster")) {
                    reward->boost = content.FindBooster(*boosterId);
                    if (!reward->boost)
                        fields.FailField("booster", fmt::format("\"{}\" is not a booster of {}", *boosterId,
                                                                BoostersContentLoader::kFileName));
                }
            } else if (fields.Has("booster")) {
                (void)fields.OptionalString("booster");
                fields.FailField("booster", "is given, but only a Booster reward starts a booster");
            }
            content.rewards.push_back(std::move(reward));
        });
    file.ReportUnknownFields();
}

}  // namespace Game::Content
