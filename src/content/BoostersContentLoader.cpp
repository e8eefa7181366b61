/*
 * Turns each entry of the booster list into a settings object and appends it to the content set.
 * ReadEntries walks the list and deals with ids, while the callback here picks the settings class,
 * reads the type and then the numbers whose limits depend on it. Faults are collected in the
 * shared error list instead of ending the read, so one pass can report several.
 */
#include "content/BoostersContentLoader.h"

#include <memory>

#include "boosters/ReloadableBoosterSettings.h"
#include "content/ContentEntries.h"
#include "content/ContentSet.h"
#include "content/EnumNames.h"

namespace Game::Content {

namespace {

using Boosters::BoosterType;

// The upper limit depends on the unit: 30 * 24 * 3600 = 2,592,000 for seconds, 100 for factors and
// addends. Zero is excluded in both.
NumberRange ValueRange(BoosterType type) {
    if (type == BoosterType::ProfitForSeconds)
        return NumberRange::Above(0, BoostersContentLoader::kLongestSeconds);
    return NumberRange::Above(0, BoostersContentLoader::kStrongestValue);
}

}  // namespace

void BoostersContentLoader::LoadJson(const nlohmann::json& document, ContentSet& content,
                                     ContentErrors& errors) const {
    JsonFields file(document, kFileName, "", errors);
    if (!file.IsObject())
        return;
    ReadEntries(
        file, "boosters", errors, [&](JsonFields& fields, const std::optional<std::string>& id, std::size_t) {
            std::shared_ptr<Boosters::BoosterSettings> settings;
            if (fields.Has("reloadTimeSeconds")) {
                auto reloadable = std::make_shared<Boosters::ReloadableBoosterSettings>();
                // The 0 is only a filler that lets reading go on.
                reloadable->reloadTimeSeconds =
                    fields.RequiredFloat("reloadTimeSeconds", NumberRange::Above(0, kLongestSeconds))
                        .value_or(0);
                settings = reloadable;
            } else {
                settings = std::make_shared<Boosters::BoosterSettings>();
            }
            settings->id = id.value_or("");
            Boosters::BoosterData& data = settings->data;
            const auto type = RequiredEnum<BoosterType>(fields, "type", kTypeNames);
            // The type must be known before the value, as it sets the range: 300 passes for
            // ProfitForSeconds but not for Profit. Without a type the value is still asked for, or
            // it would be reported as an unknown field.
            if (type) {
                data.BoosterType = *type;
                data.Value = fields.RequiredFloat("value", ValueRange(*type)).value_or(0);
            } else {
                (void)fields.RequiredFloat("value", NumberRange{});
            }
            // A ProfitForSeconds booster pays at once; its duration is never run.
            const NumberRange duration = type == BoosterType::ProfitForSeconds
                                             ? NumberRange::From(0, kLongestSeconds)
                                             : NumberRange::Above(0, kLongestSeconds);
            // An absent type compares unequal to ProfitForSeconds, so the stricter range that
            // excludes 0 applies.
            data.DurationSeconds = fields.RequiredFloat("durationSeconds", duration).value_or(0);
            data.description = fields.OptionalString("description");
            data.descriptionLocalizationId = fields.OptionalString("descriptionLocalizationId");
            if (data.description.empty() && data.descriptionLocalizationId.empty())
                fields.Fail(
                    "has neither \"description\" nor \"descriptionLocalizationId\"; panels would show no "
                    "text");
            if (!data.descriptionLocalizationId.empty())
                content.localizationReferences.push_back({data.descriptionLocalizationId, kFileName,
                                                          fields.Entry(), "descriptionLocalizationId", 0});
            settings->icon = fields.OptionalString("icon");
            // Kept even if some fields had faults, so that rewards, which load later, can still
            // find the booster by its id.
            content.boosters.push_back(std::move(settings));
        });
    file.ReportUnknownFields();
}

}  // namespace Game::Content
