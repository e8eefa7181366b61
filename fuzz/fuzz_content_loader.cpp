// Feeds arbitrary text to the content loaders. The first byte picks the file that the rest replaces; the
// other files stay the shipped ones (the floor list cut to its first two floors, which keeps every kind of
// reference and makes each run several times faster), so references between files are reached too. Whatever
// the input, the load either succeeds with content that keeps the rules the game relies on, or names every
// fault.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ContentLoaders.h"
#include "content/ContentSet.h"
#include "platform/io/File.h"
#include "production/ElevatorSettings.h"
#include "production/FloorSettings.h"
#include "progression/RewardData.h"

namespace {

using Files = std::map<std::string, std::string, std::less<>>;

Files& Shipped() {
    static Files files;
    return files;
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

void CheckRules(const Game::Content::ContentSet& content) {
    std::set<std::string> workerIds;
    Require(!content.floors.empty());
    for (const auto& floor : content.floors) {
        const Game::FloorSettings& s = *floor.settings;
        Require(!s.id.empty() && workerIds.insert(s.id).second);
        Require(s.profitUpdateTime > 0 && s.amountOfCyclesPerCustomer >= 1 && s.baseProfit > 0);
        Require(s.upgradeSettings.priceMultiplierPerLevel >= 1 &&
                s.upgradeSettings.profitMultiplierPerLevel >= 1);
        for (std::size_t i = 1; i < s.bigUpgradeSettings.size(); ++i)
            Require(s.bigUpgradeSettings[i - 1]->requiredLevel < s.bigUpgradeSettings[i]->requiredLevel);
    }
    Require(content.floors.front().settings->sellingPrice <= content.bank.baseCoins);
    Require(content.elevator != nullptr);
    const Game::ElevatorSettings& e = *content.elevator;
    Require(!e.id.empty() && workerIds.insert(e.id).second);
    Require(e.baseMoveSpeed > 0 && e.maxMoveSpeed >= e.baseMoveSpeed && e.baseLoadingSpeedPerSecond > 0 &&
            e.baseCapacity > 0);
    for (std::size_t i = 1; i < e.bigUpgradeSettings.size(); ++i)
        Require(e.bigUpgradeSettings[i - 1]->requiredLevel < e.bigUpgradeSettings[i]->requiredLevel);
    for (const auto& booster : content.boosters)
        Require(booster->Data().Value > 0);
    for (const auto& reward : content.rewards)
        Require(reward->amount > 0 &&
                (reward->rewardType == Game::Rewards::RewardType::Booster) == (reward->boost != nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const auto& loader : Game::Content::ContentLoaders::All()) {
        const std::string name(loader->FileName());
        const auto read =
            Platform::File::ReadAll(std::string(TYCOON_SOURCE_DIR) + "/content/" + name, 1 << 24);
        Require(read.status == Platform::FileReadStatus::Ok);
        Shipped()[name] = std::string(read.bytes.begin(), read.bytes.end());
    }
    auto floors = nlohmann::json::parse(Shipped().at("floors.json"));
    floors["floors"].erase(floors["floors"].begin() + 2, floors["floors"].end());
    Shipped()["floors.json"] = floors.dump(1);
    // The shipped content itself must pass, or every finding below would be noise.
    Require(Game::Content::ContentSet::Load(Shipped()).Ok());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto& loaders = Game::Content::ContentLoaders::All();
    const std::string file(loaders[data[0] % loaders.size()]->FileName());
    Files files = Shipped();
    files[file] = std::string(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto result = Game::Content::ContentSet::Load(files);
    if (result.Ok()) {
        Require(result.errors.empty());
        CheckRules(*result.content);
        return 0;
    }
    Require(!result.errors.empty());
    for (const auto& error : result.errors) {
        Require(files.contains(error.file) && !error.problem.empty());
        (void)error.ToString();
    }
    return 0;
}
