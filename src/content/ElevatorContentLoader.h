#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "content/JsonContentLoader.h"
#include "production/ElevatorUpgradableAnimatorId.h"

namespace Game::Content {

// elevator.json: the one elevator of the building.
//
// { "id": "elevator",                          stable: the save id of the elevator's stats
//   "name": "Elevator.Name", "icon": "elevator",
//   "baseMoveSpeed": 2,                        world units per second at level 1, above 0
//   "maxMoveSpeed": 12,                        the ceiling, optional (none), not below baseMoveSpeed
//   "baseCapacity": 60,                        coins per trip at level 1
//   "baseLoadingSpeedPerSecond": 40,           coins loaded per second at level 1, above 0
//   "elevatorUpgradeSettings": { "MoveSpeedMultiplier": 1.01, "CapacityMultiplier": 1.1,
//                                "LoadingSpeedMultiplier": 1.08, "BasePrice": 80,
//                                "PriceMultiplierPerLevel": 1.12 },
//   "bigUpgrades": [ { "requiredLevel": 10, "moveSpeedMultiplier": 1.2, "capacityMultiplier": 2,
//                      "loadingSpeedMultiplier": 2, "reward": "reward_gems_5" } ],
//   "visualUpgrades": [ ... ] }
//
// "elevatorUpgradeSettings" has the keys of the remote tuning. A milestone's factors are optional (1).
// The id must differ from every floor's, since both are save ids of worker stats.
class ElevatorContentLoader : public JsonContentLoader {
public:
    static constexpr const char* kFileName = "elevator.json";
    static constexpr std::array<std::pair<std::string_view, ElevatorUpgradableAnimatorId>, 1> kPartNames{{
        {"Collector", ElevatorUpgradableAnimatorId::Collector},
    }};

    [[nodiscard]] std::string_view FileName() const override { return kFileName; }
    void Validate(const ContentSet& content, ContentErrors& errors) const override;

protected:
    void LoadJson(const nlohmann::json& document, ContentSet& content, ContentErrors& errors) const override;
};

}  // namespace Game::Content
