/*
 * Reads the parts that floor and elevator entries have in common: name, icon, milestone reward and
 * decorations. The two list templates in the header call ReadReward and ReadDecoration for each
 * item, and both answer with an empty result when there is nothing usable. Faults go to the error
 * list through the JsonFields object, and reading carries on with the next item.
 */
#include "content/ClickableContentReader.h"

#include <cmath>

#include "content/RewardsContentLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace Game::Content {

namespace {

// Decorations sit within a floor's or the elevator's area, never far off in the world.
constexpr double kFarthest = 10000;

}  // namespace

// The name is also queued as a localization reference, since its text can only be checked against
// the table. Without a name, settings.name is left as it was.
void ClickableContentReader::ReadNameAndIcon(JsonFields& fields, ClickableSettings& settings,
                                             ContentSet& content) {
    if (const auto name = fields.RequiredId("name")) {
        settings.name = *name;
        content.localizationReferences.push_back({*name, fields.File(), fields.Entry(), "name", 0});
    }
    settings.icon = fields.OptionalString("icon");
}

// Null means either that the milestone has no reward, which is allowed, or that the reference
// failed. The lookup relies on rewards being loaded before floors and the elevator.
std::shared_ptr<Rewards::RewardData> ClickableContentReader::ReadReward(JsonFields& item,
                                                                        const ContentSet& content) {
    if (!item.Has("reward"))
        return nullptr;
    const auto id = item.RequiredId("reward");
    if (!id)
        return nullptr;
    auto reward = content.FindReward(*id);
    if (!reward)
        item.FailField("reward",
                       fmt::format("\"{}\" is not a reward of {}", *id, RewardsContentLoader::kFileName));
    return reward;
}

std::optional<Platform::ObjectTemplate> ClickableContentReader::ReadDecoration(JsonFields& decoration) {
    if (!decoration.IsObject())
        return std::nullopt;
    const auto name = decoration.RequiredId("name");
    const auto sprite = decoration.RequiredId("sprite");
    Platform::Vector3 position{};
    bool positionValid = true;
    if (const nlohmann::json* at = decoration.OptionalArray("position")) {
        // The length is checked before the loop, which keeps the index within the three
        // coordinates. With [1.5, 0.2] the third one stays 0.
        positionValid = (at->size() == 2 || at->size() == 3);
        float coordinates[3] = {0, 0, 0};
        for (std::size_t i = 0; positionValid && i < at->size(); ++i) {
            const nlohmann::json& value = (*at)[i];
            // The type test must come first, because get<double>() throws on a value that is not a
            // number.
            positionValid = value.is_number() && std::abs(value.get<double>()) <= kFarthest;
            if (positionValid)
                coordinates[i] = value.get<float>();
        }
        if (!positionValid)
            decoration.FailField("position",
                                 fmt::format("must be [x, y] or [x, y, z] with numbers from {} to {}, got {}",
                                             -kFarthest, kFarthest, JsonFields::Shown(*at)));
        position = {coordinates[0], coordinates[1], coordinates[2]};
    }
    // The picture's size in world units; a decoration stands on its position (pivot at its bottom middle).
    Platform::Vector2 size{1, 1};
    bool sizeValid = true;
    if (const nlohmann::json* wh = decoration.OptionalArray("size")) {
        // Length and type are tested before any number is read. Both sides must be above 0 and at
        // most 10000; without a size the picture is 1 by 1.
        sizeValid = wh->size() == 2 && (*wh)[0].is_number() && (*wh)[1].is_number() && (*wh)[0].get<double>() > 0 &&
                    (*wh)[1].get<double>() > 0 && (*wh)[0].get<double>() <= kFarthest &&
                    (*wh)[1].get<double>() <= kFarthest;
        if (sizeValid)
            size = {(*wh)[0].get<float>(), (*wh)[1].get<float>()};
        else
            decoration.FailField("size", fmt::format("must be [width, height] with numbers above 0 and up to {}, got {}",
                                                     kFarthest, JsonFields::Shown(*wh)));
    }
    decoration.ReportUnknownFields();
    // Checked only after all fields were read, so a bad position does not hide a bad size.
    if (!name || !sprite || !positionValid || !sizeValid)
        return std::nullopt;
    // The builder captures copies, so it does not depend on the parsed document or on this
    // function's locals.
    return Platform::ObjectTemplate(*name, [spriteName = *sprite, position, size](Platform::GameObject& root) {
        root.transform().SetLocalPosition(position);
        auto& picture = root.AddComponent<Platform::SpriteRenderer>();
        picture.sprite = spriteName;
        picture.size = size;
        picture.pivot = {0.5f, 0};
        // Above the room, below the doctor and the customers.
        picture.sortingOrder = 2;
    });
}

}  // namespace Game::Content
