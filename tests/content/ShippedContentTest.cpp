/*
 * Loads the shipped content folder through ContentSet::Load, CheckContent and LoadOrLog, and
 * compares what they give for a valid folder, a spoiled one and a missing one. Every test loads
 * for itself, so none depends on another's state. The tests of faulty files start from a copy of
 * the shipped files and touch only the entries in question, so the faults they look for come from
 * those edits. Figures such as fifteen floors or 10000 coins are tied to the shipped data and have
 * to change with it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <set>
#include <sstream>

#include "boosters/ReloadableBoosterSettings.h"
#include "content/ContentCheck.h"
#include "content/ContentTestSupport.h"
#include "platform/core/Log.h"
#include "production/ElevatorBigUpgradeSettings.h"
#include "production/ElevatorSettings.h"
#include "production/FloorBigUpgradeSettings.h"
#include "production/FloorSettings.h"
#include "progression/RewardData.h"

namespace {

using namespace ContentTest;
using Game::Content::ContentSet;

TEST(ShippedContent, LoadsWithoutFaults) {
    const auto result = ContentSet::Load(Game::GameScenes::DefaultContentFolder());
    ASSERT_TRUE(result.Ok()) << Describe(result.errors);
    EXPECT_TRUE(result.errors.empty());
}

TEST(ShippedContent, HasFifteenFloorsWithStableIdsInSaleOrder) {
    const auto result = ContentSet::Load(Game::GameScenes::DefaultContentFolder());
    ASSERT_TRUE(result.Ok()) << Describe(result.errors);
    // The assertion above leaves the test on a failed load, so the pointer is not followed unless
    // the load succeeded. The reference is good for as long as result lives.
    const ContentSet& content = *result.content;
    ASSERT_EQ(content.floors.size(), 15u);
    // Starting below zero lets a first floor that costs 0 pass the strict comparison in the loop.
    double previousPrice = -1;
    for (std::size_t i = 0; i < content.floors.size(); ++i) {
        const Game::FloorSettings& floor = *content.floors[i].settings;
        // Ids count from 1 with two digits: index 0 must hold floor_01 and index 14 floor_15. A
        // floor inserted, removed or moved within the list therefore fails here.
        EXPECT_EQ(floor.id, fmt::format("floor_{:02d}", i + 1));
        EXPECT_EQ(floor.name, fmt::format("Floors.floor_{:02d}", i + 1));
        // Floors are sold in list order, so a later floor costing less would be bought out of turn in spirit.
        EXPECT_GT(floor.sellingPrice, previousPrice) << floor.id;
        previousPrice = floor.sellingPrice;
        EXPECT_FALSE(floor.bigUpgradeSettings.empty()) << floor.id;
        // The list holds the milestones through a base type, so only the cast shows that the
        // loader built the floor's own kind.
        for (const auto& bigUpgrade : floor.bigUpgradeSettings)
            EXPECT_NE(dynamic_cast<const Game::FloorBigUpgradeSettings*>(bigUpgrade.get()), nullptr)
                << floor.id;
    }
    // Prices rise strictly, as checked above, so this bounds the cheapest floor: it may cost as
    // much as bank.baseCoins, but not more.
    EXPECT_LE(content.floors.front().settings->sellingPrice, content.bank.baseCoins);
}

TEST(ShippedContent, ResolvesMilestoneRewardsAndBoosterRewardsToTheLoadedObjects) {
    const auto result = ContentSet::Load(Game::GameScenes::DefaultContentFolder());
    ASSERT_TRUE(result.Ok()) << Describe(result.errors);
    const ContentSet& content = *result.content;
    // Counts the milestones that carry a reward. Without the check after the loops, content with
    // no rewards on its floors would pass without a single comparison.
    int rewarded = 0;
    for (const auto& floor : content.floors)
        for (const auto& bigUpgrade : floor.settings->bigUpgradeSettings)
            if (bigUpgrade->rewardData) {
                ++rewarded;
                // The very asset of rewards.json, so a reward's state is shared by all who pay it.
                EXPECT_EQ(bigUpgrade->rewardData, content.FindReward(bigUpgrade->rewardData->id));
            }
    EXPECT_GT(rewarded, 0);
    for (const auto& reward : content.rewards)
        if (reward->rewardType == Game::Rewards::RewardType::Booster) {
            // Has to stop the test on null, since the next line reads the booster's id.
            ASSERT_NE(reward->boost, nullptr) << reward->id;
            // Compares pointers, not fields: a separate copy with equal values would fail.
            EXPECT_EQ(reward->boost, content.FindBooster(reward->boost->id));
        }
}

TEST(ShippedContent, ElevatorAndBoostersCarryTheirKinds) {
    const auto result = ContentSet::Load(Game::GameScenes::DefaultContentFolder());
    ASSERT_TRUE(result.Ok()) << Describe(result.errors);
    const ContentSet& content = *result.content;
    ASSERT_NE(content.elevator, nullptr);
    EXPECT_EQ(content.elevator->id, "elevator");
    // Equal speeds are accepted, so an elevator whose speed does not grow still passes.
    EXPECT_GE(content.elevator->maxMoveSpeed, content.elevator->baseMoveSpeed);
    for (const auto& bigUpgrade : content.elevator->bigUpgradeSettings)
        EXPECT_NE(dynamic_cast<const Game::ElevatorBigUpgradeSettings*>(bigUpgrade.get()), nullptr);

    // The two boosters are picked for their difference: the first must be a
    // ReloadableBoosterSettings and the second must not, so a loader that built one kind for both
    // would fail on one of them.
    const auto manager = content.FindBooster("manager_floor_profit");
    ASSERT_NE(manager, nullptr);
    const auto reloadable = std::dynamic_pointer_cast<Game::Boosters::ReloadableBoosterSettings>(manager);
    ASSERT_NE(reloadable, nullptr);
    EXPECT_GT(reloadable->ReloadTimeSeconds(), 0);
    const auto granted = content.FindBooster("boost_profit_x2");
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Game::Boosters::ReloadableBoosterSettings>(granted), nullptr);
    EXPECT_EQ(granted->Data().BoosterType, Game::Boosters::BoosterType::Profit);
}

TEST(ShippedContent, KeepsTheTableTextForTheApplication) {
    const auto result = ContentSet::Load(Game::GameScenes::DefaultContentFolder());
    ASSERT_TRUE(result.Ok()) << Describe(result.errors);
    Platform::Localization table;
    // Parses the text the loader kept instead of reading the file again, so a table lost or
    // altered on the way into ContentSet shows here.
    ASSERT_TRUE(table.LoadCsv(result.content->localizationCsv));
    table.SetLanguage("Russian");
    // The expected text is spelled as UTF-8 bytes, so the comparison does not hang on how the
    // compiler reads this source file.
    EXPECT_EQ(
        table.Get("Floors.floor_01"),
        "\xD0\xA0\xD0\xB5\xD0\xB3\xD0\xB8\xD1\x81\xD1\x82\xD1\x80\xD0\xB0\xD1\x82\xD1\x83\xD1\x80\xD0\xB0");
}

TEST(ContentCheck, SaysValidAndReturnsZeroForTheShippedContent) {
    std::ostringstream out;
    EXPECT_EQ(Game::Content::CheckContent(Game::GameScenes::DefaultContentFolder(), out), 0);
    EXPECT_NE(out.str().find("is valid: 15 floor(s), 1 elevator"), std::string::npos) << out.str();
}

TEST(ContentCheck, ListsEveryFaultAndReturnsOne) {
    Files files = ShippedFiles();
    // Two faults of different sorts in two files: a number out of range and a root of the wrong
    // type. Finding both in the report shows that the check goes on after the first faulty file.
    files["bank.json"] = R"({ "baseCoins": -1 })";
    files["elevator.json"] = R"([])";
    ContentFolder folder(files);
    std::ostringstream out;
    // The return value tells faulty from valid and is no count: two faults still give 1.
    EXPECT_EQ(Game::Content::CheckContent(folder.String(), out), 1);
    EXPECT_NE(out.str().find("bank.json: \"baseCoins\" must be at least 0, got -1\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("elevator.json: must be a JSON object, got a list\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("2 fault(s)"), std::string::npos) << out.str();
}

TEST(ContentCheck, ReportsAFolderThatDoesNotExist) {
    std::ostringstream out;
    EXPECT_EQ(Game::Content::CheckContent("/nonexistent/content/folder", out), 1);
    EXPECT_NE(out.str().find("/nonexistent/content/folder: the content folder does not exist"),
              std::string::npos)
        << out.str();
}

TEST(ContentStartUp, LogsEveryFaultAndGivesNoContent) {
    Files files = ShippedFiles();
    // Erasing the entry means the file is not written at all, unlike the edits above, which keep
    // the file and spoil its text.
    files.erase("boosters.json");
    ContentFolder folder(files);
    // In place before the load, so that the lines logged during it are captured.
    Platform::LogCapture log;
    EXPECT_EQ(ContentSet::LoadOrLog(folder.String()), nullptr);
    const auto lines = log.Texts(Platform::LogLevel::Error);
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Error, "Content fault: boosters.json: is missing from"),
              1);
    // Rewards that start boosters now refer to nothing; each is named.
    EXPECT_GE(log.CountContaining(Platform::LogLevel::Error,
                                  "Content fault: rewards.json: reward_boost_profit_x2: \"booster\""),
              1);
    // One line for the whole failed start, not one per fault: at least two faults are logged here.
    EXPECT_EQ(log.CountContaining(Platform::LogLevel::Error, "The game cannot start"), 1);
}

TEST(ContentStartUp, GivesTheContentWhenItIsValid) {
    Platform::LogCapture log;
    const auto content = ContentSet::LoadOrLog(Game::GameScenes::DefaultContentFolder());
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(log.Texts(Platform::LogLevel::Error).empty());
    EXPECT_DOUBLE_EQ(content->bank.baseCoins, 10000);
}

}  // namespace
