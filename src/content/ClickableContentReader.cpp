#include "content/ClickableContentReader.h"

#include <cmath>

#include "content/RewardsContentLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace Game::Content {

namespace {

// Decorations sit within a floor's or the elevator's area, never far off in the world.
constexpr double kFarthest = 10000;

}  // namespace

void ClickableContentReader::ReadNameAndIcon(JsonFields& fields, ClickableSettings& settings,
                                             ContentSet& content) {
    if (const auto name = fields.RequiredId("name")) {
        settings.name = *name;
        content.localizationReferences.push_back({*name, fields.File(), fields.Entry(), "name", 0});
    }
    settings.icon = fields.OptionalString("icon");
}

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
        positionValid = (at->size() == 2 || at->size() == 3);
        float coordinates[3] = {0, 0, 0};
        for (std::size_t i = 0; positionValid && i < at->size(); ++i) {
            const nlohmann::json& value = (*at)[i];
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
    decoration.ReportUnknownFields();
    if (!name || !sprite || !positionValid)
        return std::nullopt;
    return Platform::ObjectTemplate(*name, [spriteName = *sprite, position](Platform::GameObject& root) {
        root.transform().SetLocalPosition(position);
        root.AddComponent<Platform::Image>().sprite = spriteName;
    });
}

}  // namespace Game::Content
