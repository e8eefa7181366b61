/*
 * Turns the parsed elevator document into one ElevatorSettings object and stores it in the content
 * set, adding an error for each fault met on the way. LoadJson reads through JsonFields, puts a
 * fallback in place of a required value that is missing or wrong, and carries on, so one pass can
 * report several faults. A filled content.elevator therefore does not mean that the entry was free
 * of faults; only the error list tells that. Validate compares the stored id with the ids of the
 * floors, so it has to run once both are loaded.
 */
#include "content/ElevatorContentLoader.h"

#include <fmt/format.h>

#include <memory>

#include "content/ClickableContentReader.h"
#include "content/ContentSet.h"
#include "content/FloorsContentLoader.h"
#include "production/ElevatorBigUpgradeSettings.h"
#include "production/ElevatorSettings.h"
#include "production/FloorSettings.h"

namespace Game::Content {

namespace {

// 1e300 fits a double but lies far above the largest float, about 3.4e38, so fields with this
// limit are read with RequiredNumber and not with RequiredFloat.
constexpr double kMostCoins = 1e300;
constexpr NumberRange kLevelFactor = NumberRange::From(1, 10);
// Unlike a level factor, a milestone factor may lie below 1: 0.5 is accepted here but fails
// kLevelFactor.
constexpr NumberRange kMilestoneFactor = NumberRange::Above(0, 1000);
constexpr double kFastest = 1000;

void ReadUpgradeSettings(JsonFields& elevator, ElevatorUpgradeSettings& upgrade, ContentErrors& errors) {
    const nlohmann::json* object = elevator.RequiredObject("elevatorUpgradeSettings");
    // RequiredObject has already reported the fault when it gives null, so the upgrade just keeps
    // the values it came with.
    if (!object)
        return;
    // The nested reader tracks its own read keys, which is why it needs its own
    // ReportUnknownFields call below. Its errors go to the same list under a name such as
    // "elevator.elevatorUpgradeSettings".
    JsonFields fields(*object, elevator.File(), elevator.Child("elevatorUpgradeSettings"), errors);
    upgrade.moveSpeedMultiplier = fields.RequiredFloat("MoveSpeedMultiplier", kLevelFactor).value_or(1);
    upgrade.capacityMultiplier = fields.RequiredFloat("CapacityMultiplier", kLevelFactor).value_or(1);
    upgrade.loadingSpeedMultiplier = fields.RequiredFloat("LoadingSpeedMultiplier", kLevelFactor).value_or(1);
    upgrade.basePrice = fields.RequiredNumber("BasePrice", NumberRange::Above(0, kMostCoins)).value_or(0);
    upgrade.priceMultiplierPerLevel =
        fields.RequiredFloat("PriceMultiplierPerLevel", kLevelFactor).value_or(1);
    fields.ReportUnknownFields();
}

}  // namespace

void ElevatorContentLoader::LoadJson(const nlohmann::json& document, ContentSet& content,
                                     ContentErrors& errors) const {
    // Returning here leaves content.elevator as it was, and Validate skips its check if that is
    // null.
    if (!document.is_object()) {
        errors.push_back(
            {kFileName, "", fmt::format("must be a JSON object, got {}", JsonFields::KindOf(document))});
        return;
    }
    // The entry is named after its id once that is known.
    const auto idField = document.find("id");
    // The order of the tests matters, since get<std::string>() throws on a value of another type.
    // With "id": 5 the messages are filed under "elevator", and RequiredId below reports the bad
    // id itself.
    const bool named =
        idField != document.end() && idField->is_string() && !idField->get<std::string>().empty();
    JsonFields fields(document, kFileName, named ? idField->get<std::string>() : "elevator", errors);

    auto settings = std::make_shared<ElevatorSettings>();
    settings->id = fields.RequiredId("id").value_or("");
    ClickableContentReader::ReadNameAndIcon(fields, *settings, content);
    const auto baseMoveSpeed = fields.RequiredFloat("baseMoveSpeed", NumberRange::Above(0, kFastest));
    settings->baseMoveSpeed = baseMoveSpeed.value_or(0);
    // Has tests for the key without marking it as read; the RequiredFloat call inside does that
    // and checks the value. If the key is absent, maxMoveSpeed keeps the default of
    // ElevatorSettings.
    if (fields.Has("maxMoveSpeed")) {
        const auto maxMoveSpeed = fields.RequiredFloat("maxMoveSpeed", NumberRange::Above(0, kFastest));
        if (maxMoveSpeed) {
            settings->maxMoveSpeed = *maxMoveSpeed;
            // Compared only when both speeds were read without a fault. A base of 2 with a ceiling
            // of 1.5 is reported, while equal speeds pass.
            if (baseMoveSpeed && *maxMoveSpeed < *baseMoveSpeed)
                fields.FailField(
                    "maxMoveSpeed",
                    fmt::format("{} is below \"baseMoveSpeed\" {}: the ceiling would hold the elevator "
                                "below its own base speed",
                                *maxMoveSpeed, *baseMoveSpeed));
        }
    }
    settings->baseCapacity =
        fields.RequiredNumber("baseCapacity", NumberRange::Above(0, kMostCoins)).value_or(0);
    settings->baseLoadingSpeedPerSecond =
        fields.RequiredNumber("baseLoadingSpeedPerSecond", NumberRange::Above(0, kMostCoins)).value_or(0);
    ReadUpgradeSettings(fields, settings->elevatorUpgradeSettings, errors);
    ClickableContentReader::ReadBigUpgrades<ElevatorBigUpgradeSettings>(
        fields, *settings, content, errors, [](JsonFields& item, ElevatorBigUpgradeSettings& bigUpgrade) {
            // A factor that is absent becomes 1, and so does a faulty one after its error.
            bigUpgrade.moveSpeedMultiplier = item.OptionalFloat("moveSpeedMultiplier", kMilestoneFactor, 1);
            bigUpgrade.capacityMultiplier = item.OptionalNumber("capacityMultiplier", kMilestoneFactor, 1);
            bigUpgrade.loadingSpeedMultiplier =
                item.OptionalNumber("loadingSpeedMultiplier", kMilestoneFactor, 1);
        });
    settings->visualUpgrades =
        ClickableContentReader::ReadVisualUpgrades<ElevatorUpgradableAnimatorId>(fields, kPartNames, errors);
    // Has to follow the reads above, because a key that nobody has asked for by now is reported as
    // unknown.
    fields.ReportUnknownFields();
    content.elevator = std::move(settings);
}

void ElevatorContentLoader::Validate(const ContentSet& content, ContentErrors& errors) const {
    // An id that failed to load is stored as an empty string, for the elevator and for floors
    // alike. Without this test two such entries would be reported as sharing an id.
    if (!content.elevator || content.elevator->id.empty())
        return;
    for (const FloorContent& floor : content.floors) {
        if (floor.settings && floor.settings->id == content.elevator->id)
            errors.push_back(
                {kFileName, content.elevator->id,
                 fmt::format("\"id\" \"{}\" is also the id of a floor in {}; each worker's id is the "
                             "save id of its stats and must be its own",
                             content.elevator->id, FloorsContentLoader::kFileName)});
    }
}

}  // namespace Game::Content
