#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentError.h"
#include "content/LocalizationReference.h"
#include "platform/core/Localization.h"

namespace Game {
class FloorSettings;
class ElevatorSettings;
namespace Boosters {
class BoosterSettings;
}
namespace Rewards {
class RewardData;
}
}  // namespace Game

namespace Game::Content {

struct ContentLoadResult;

// The bank's configured values.
struct BankContent {
    // The coin balance of a new game.
    double baseCoins = 10000;
};

// A floor as configured: its settings and what the floor object itself is given.
struct FloorContent {
    std::shared_ptr<FloorSettings> settings;
    // The balance a newly bought floor starts with.
    float startCoins = 0;
};

// Everything the content folder describes, loaded into the settings objects of the game. Settings are held
// by shared pointers because scene objects and rewards keep referring to them for the whole run.
class ContentSet {
public:
    BankContent bank;
    // Plain and reloadable kinds (ReloadableBoosterSettings), in file order.
    std::vector<std::shared_ptr<Boosters::BoosterSettings>> boosters;
    std::vector<std::shared_ptr<Rewards::RewardData>> rewards;
    // In the order the floors are offered for sale.
    std::vector<FloorContent> floors;
    std::shared_ptr<ElevatorSettings> elevator;
    // The localization table as read, for the application's own table, and parsed, for the checks.
    std::string localizationCsv;
    Platform::Localization localization;
    // Keys that the content names (floor names, descriptions), checked against the table.
    std::vector<LocalizationReference> localizationReferences;

    [[nodiscard]] std::shared_ptr<Boosters::BoosterSettings> FindBooster(std::string_view id) const;
    [[nodiscard]] std::shared_ptr<Rewards::RewardData> FindReward(std::string_view id) const;
    [[nodiscard]] const FloorContent* FindFloor(std::string_view id) const;

    // Reads every file of the registered kinds from the folder and validates the whole set. The content
    // comes back only when no fault was found; otherwise the errors name every fault.
    static ContentLoadResult Load(const std::string& folder);
    // The same from file texts by file name (tests, the fuzzer); a registered file absent from the map is
    // reported as missing.
    static ContentLoadResult Load(const std::map<std::string, std::string, std::less<>>& files);
    // Start-up's form of Load: every fault is logged as an error and the result is null when there is any,
    // which stops the start.
    static std::shared_ptr<ContentSet> LoadOrLog(const std::string& folder);
};

struct ContentLoadResult {
    // Null when there are errors.
    std::shared_ptr<ContentSet> content;
    ContentErrors errors;

    [[nodiscard]] bool Ok() const { return content != nullptr; }
};

}  // namespace Game::Content
