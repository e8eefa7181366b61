/*
 * Fills the content set with the building's floors and checks that a new game can pay for the
 * first one. LoadJson hands ReadEntries a callback that runs ReadFloor, which appends one
 * FloorContent per call, even when some of its fields were faulty and got fallbacks. The order of
 * content.floors carries meaning, since Validate takes the front element as the first floor.
 * Validate also reads the bank's baseCoins, so the bank has to be loaded before it runs.
 */
#include "content/FloorsContentLoader.h"

#include <fmt/format.h>

#include <memory>

#include "content/BankContentLoader.h"
#include "content/ClickableContentReader.h"
#include "content/ContentEntries.h"
#include "content/ContentSet.h"
#include "production/FloorBigUpgradeSettings.h"
#include "production/FloorSettings.h"

namespace Game::Content {

namespace {

constexpr double kMostCoins = 1e300;
// Factors per level: a level never makes a floor cheaper or less profitable.
constexpr NumberRange kLevelFactor = NumberRange::From(1, 10);

// Leaves the upgrade untouched if the object is missing or of another type, which RequiredObject
// reports. Otherwise a nested reader collects the faults under the floor's name, for example
// "floor_01.upgradesSettings", and each faulty factor becomes 1, which changes nothing when
// multiplied.
void ReadUpgradeSettings(JsonFields& floor, FloorUpgradeSettings& upgrade, ContentErrors& errors) {
    const nlohmann::json* object = floor.RequiredObject("upgradesSettings");
    if (!object)
        return;
    JsonFields fields(*object, floor.File(), floor.Child("upgradesSettings"), errors);
    upgrade.basePrice = fields.RequiredNumber("BasePrice", NumberRange::Above(0, kMostCoins)).value_or(0);
    upgrade.priceMultiplierPerLevel =
        fields.RequiredFloat("PriceMultiplierPerLevel", kLevelFactor).value_or(1);
    upgrade.profitMultiplierPerLevel =
        fields.RequiredFloat("ProfitMultiplierPerLevel", kLevelFactor).value_or(1);
    fields.ReportUnknownFields();
}

// Takes the id as already read by the caller. A floor without a valid id is still appended, with
// an empty id, so code that compares ids must allow for that.
void ReadFloor(JsonFields& fields, const std::optional<std::string>& id, ContentSet& content,
               ContentErrors& errors) {
    auto settings = std::make_shared<FloorSettings>();
    settings->id = id.value_or("");
    ClickableContentReader::ReadNameAndIcon(fields, *settings, content);
    // Zero is a valid price, so a floor may be free. A missing or faulty price also ends up as 0,
    // but with an error.
    settings->sellingPrice =
        fields.RequiredNumber("sellingPrice", NumberRange::From(0, kMostCoins)).value_or(0);
    // The range excludes 0, so a stored time of 0 can only come from a fault that has been
    // reported.
    settings->profitUpdateTime =
        fields.RequiredFloat("profitUpdateTime", NumberRange::Above(0, 3600)).value_or(0);
    settings->amountOfCyclesPerCustomer =
        fields.OptionalFloat("amountOfCyclesPerCustomer", NumberRange::From(1, 100), 1);
    settings->baseProfit = fields.RequiredNumber("baseProfit", NumberRange::Above(0, kMostCoins)).value_or(0);
    settings->baseCustomersAmount = fields.RequiredInteger("baseCustomersAmount", 1, 100).value_or(0);
    ReadUpgradeSettings(fields, settings->upgradeSettings, errors);
    ClickableContentReader::ReadBigUpgrades<FloorBigUpgradeSettings>(
        fields, *settings, content, errors, [](JsonFields& item, FloorBigUpgradeSettings& bigUpgrade) {
            // A floor milestone has to state its profitMultiplier. The other effects may be left
            // out and then change nothing: a factor of 1, or 0 to add.
            bigUpgrade.profitMultiplier =
                item.RequiredFloat("profitMultiplier", NumberRange::Above(0, 1000)).value_or(1);
            bigUpgrade.profitUpdateTimeMultiplier =
                item.OptionalFloat("profitUpdateTimeMultiplier", NumberRange::Above(0, 10), 1);
            bigUpgrade.newCustomers = item.OptionalInteger("newCustomers", 0, 100, 0);
            bigUpgrade.addCyclysCount = item.OptionalInteger("addCyclysCount", 0, 100, 0);
        });
    settings->visualUpgrade = ClickableContentReader::ReadVisualUpgrades<FloorUpgradableAnimatorId>(
        fields, FloorsContentLoader::kPartNames, errors);

    // The settings pointer is moved into the floor here, so any further field of the settings has
    // to be filled in above this point.
    FloorContent floor;
    floor.settings = std::move(settings);
    // The limit of 1e30 stays within the range of a float, unlike kMostCoins.
    floor.startCoins = fields.OptionalFloat("startCoins", NumberRange::From(0, 1e30), 0);
    content.floors.push_back(std::move(floor));
}

}  // namespace

void FloorsContentLoader::LoadJson(const nlohmann::json& document, ContentSet& content,
                                   ContentErrors& errors) const {
    // The constructor itself reports a document that is not an object, so the return below needs
    // no message. The empty entry name makes nested names start at "floors" without a leading dot.
    JsonFields file(document, kFileName, "", errors);
    if (!file.IsObject())
        return;
    ReadEntries(file, "floors", errors,
                [&](JsonFields& fields, const std::optional<std::string>& id, std::size_t) {
                    ReadFloor(fields, id, content, errors);
                });
    // Faults only a list that is present and empty; the type test comes before empty() because
    // that would also be true for null and false for a number.
    if (const auto list = document.find("floors");
        list != document.end() && list->is_array() && list->empty())
        file.FailField("floors", "is empty: the building needs at least one floor");
    file.ReportUnknownFields();
}

void FloorsContentLoader::Validate(const ContentSet& content, ContentErrors& errors) const {
    // With no floor there is no first price to compare.
    if (content.floors.empty() || !content.floors.front().settings)
        return;
    const FloorSettings& first = *content.floors.front().settings;
    // A price equal to baseCoins passes: with 1000 coins a first floor at 1000 is accepted and one
    // at 1001 is reported.
    if (first.sellingPrice > content.bank.baseCoins)
        errors.push_back(
            {kFileName, first.id.empty() ? "floors[0]" : first.id,
             fmt::format("\"sellingPrice\" {} is more than the coins of a new game ({} \"baseCoins\" "
                         "{}): the first floor could never be bought",
                         first.sellingPrice, BankContentLoader::kFileName, content.bank.baseCoins)});
}

}  // namespace Game::Content
