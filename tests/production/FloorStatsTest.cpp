/*
 * Checks the figures a floor derives from its settings and level: profit, cycle length, customers,
 * price, previews and texts. The fixture holds the settings, an in-memory save, an event logger
 * and a quest manager, and Make writes a stored level into the save before it builds the stats,
 * because construction reads it. A test that needs other settings or wants to see the events of
 * construction therefore arranges both before it calls Make. Expected values are worked out from
 * the settings below and compared with the stats' answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "production/FloorBigUpgradeSettings.h"
#include "production/FloorStats.h"
#include "progression/QuestManager.h"
#include "support/TestBuilding.h"

namespace {

using Game::FloorStats;

// A factor of 1 or a count of 0 leaves that figure as it was: the level 10 milestone keeps the
// cycle at 1 second and the cycles at 2.
std::shared_ptr<Game::FloorBigUpgradeSettings> Milestone(std::int32_t level, float profit, float time,
                                                         std::int32_t customers, std::int32_t cycles) {
    auto big = std::make_shared<Game::FloorBigUpgradeSettings>();
    big->requiredLevel = level;
    big->profitMultiplier = profit;
    big->profitUpdateTimeMultiplier = time;
    big->newCustomers = customers;
    big->addCyclysCount = cycles;
    return big;
}

// Profit 10 per 2-second cycle at level 1, x1.2 per level; milestones at 5 (x3 in place of the level's
// factor, half the cycle, +1 customer, +1 cycle) and at 10 (x2, +2 customers).
std::shared_ptr<Game::FloorSettings> Settings() {
    auto settings = TestSupport::TestBuilding::MakeFloorSettings("floor-1", 50, 2.0f, 10, 2, 1);
    // Milestones stand in ascending level order; a test that adds one for level 2 puts it at the
    // front to keep that order.
    settings->bigUpgradeSettings = {Milestone(5, 3, 0.5f, 1, 1), Milestone(10, 2, 1, 2, 0)};
    return settings;
}

// The stats get raw pointers to the save, logger and quests here. The tests hold them in locals,
// which are destroyed before the fixture's members.
class FloorStatsTest : public testing::Test {
protected:
    // Level 0 writes nothing, so the stats find no entry and the floor counts as not bought.
    std::unique_ptr<FloorStats> Make(std::int32_t storedLevel) {
        if (storedLevel > 0) {
            Game::ClickableStats::SaveData data;
            data.Level = storedLevel;
            save.SaveState(settings->ID(), data);
        }
        return std::make_unique<FloorStats>(&save, &logger, &quests, nullptr, settings);
    }

    // The fixture is created anew for each test, so changes to these settings do not reach the
    // next one.
    std::shared_ptr<Game::FloorSettings> settings = Settings();
    TestSupport::MemorySaveStore save;
    TestSupport::RecordingEventLogger logger;
    Game::Quests::QuestManager quests;
};

// Profit is per cycle, not per second. Level 10, for example, is 51.84 x 1.2^4 x 2 = about 214.99,
// with 2 + 1 + 2 = 5 customers and 1 + 1 + 0 = 2 cycles.
struct Figures {
    std::int32_t level;
    double profit;
    float time;
    std::int32_t customers;
    float cycles;
};

class FloorFiguresTest : public FloorStatsTest, public testing::WithParamInterface<Figures> {};

TEST_P(FloorFiguresTest, StoredLevelsAndLevelsBoughtOneByOneGiveTheSameFigures) {
    const Figures expected = GetParam();
    const auto restored = Make(expected.level);
    // Powers are single precision: about six significant digits.
    EXPECT_NEAR(restored->CurrentProfitPerTime(), expected.profit, expected.profit * 1e-5);
    EXPECT_FLOAT_EQ(restored->CurrentProfitUpdateTime(), expected.time);
    EXPECT_EQ(restored->CurrentCustomersAmount(), expected.customers);
    EXPECT_FLOAT_EQ(restored->AmountOfCyclesPerCustomer(), expected.cycles);

    // An empty store and another id keep the level saved by Make out of this second floor, which
    // has to start from nothing.
    TestSupport::MemorySaveStore otherSave;
    auto other = std::make_shared<Game::FloorSettings>(*settings);
    other->id = "floor-2";
    FloorStats bought(&otherSave, nullptr, nullptr, nullptr, other);
    // Activation gives level 1, so the loop buys one level fewer than expected: six purchases for
    // level 7 and none for level 1.
    bought.Activate();
    for (std::int32_t level = 1; level < expected.level; ++level)
        bought.Upgrade(1);
    EXPECT_NEAR(bought.CurrentProfitPerTime(), expected.profit, expected.profit * 1e-5);
    EXPECT_FLOAT_EQ(bought.CurrentProfitUpdateTime(), expected.time);
    EXPECT_EQ(bought.CurrentCustomersAmount(), expected.customers);
    EXPECT_FLOAT_EQ(bought.AmountOfCyclesPerCustomer(), expected.cycles);
}

// A milestone's factor replaces its level's 1.2: level 5 is 10 x 1.2^3 x 3.
INSTANTIATE_TEST_SUITE_P(Levels, FloorFiguresTest,
                         testing::Values(Figures{1, 10, 2, 2, 1}, Figures{4, 17.28, 2, 2, 1},
                                         Figures{5, 51.84, 1, 3, 2}, Figures{7, 74.6496, 1, 3, 2},
                                         Figures{10, 214.99116, 1, 5, 2}, Figures{12, 309.58727, 1, 5, 2}));

TEST_F(FloorStatsTest, AFloorNotBoughtHasItsConfiguredCycleAndThePriceOfItsFirstLevel) {
    const auto stats = Make(0);
    EXPECT_FALSE(stats->IsActive());
    // Level 0 lies one factor below level 1, so the profit is 10 / 1.2 = 8.33 and not zero.
    EXPECT_NEAR(stats->CurrentProfitPerTime(), 10 / 1.2, 1e-5);
    EXPECT_FLOAT_EQ(stats->CurrentProfitUpdateTime(), 2);
    EXPECT_EQ(stats->CurrentCustomersAmount(), 2);
    EXPECT_DOUBLE_EQ(stats->SellingPrice(), 50);
    EXPECT_EQ(quests.OnQuestChange.Count(), 0u);
}

// Both gains are differences from the present level, and the profit gain is per second.
struct Preview {
    std::int32_t levels;
    float profitGain;
    std::int32_t workersGain;
};

class FloorPreviewTest : public FloorStatsTest, public testing::WithParamInterface<Preview> {};

// From level 3 (14.4 per 2 s = 7.2/s): a milestone exactly at the level reached does not count.
TEST_P(FloorPreviewTest, GainsCountTheMilestonesStrictlyBelowTheLevelReached) {
    const Preview preview = GetParam();
    const auto stats = Make(3);
    // Three levels reach 6: 14.4 x 1.2^2 x 3 = 62.208 in a cycle now 1 second long, less the
    // present 7.2, gives 55.008. Seven reach 10, where the level still counts as an ordinary 1.2:
    // 128.9945 - 7.2 = 121.7945. Eight reach 11 and bring in the doubling.
    EXPECT_NEAR(stats->ProfitAfterUpgrades(preview.levels), preview.profitGain, 1e-3);
    EXPECT_EQ(stats->WorkersCountAfterUpgrades(preview.levels), preview.workersGain);
    EXPECT_EQ(stats->Level(), 3) << "a preview buys nothing";
}

INSTANTIATE_TEST_SUITE_P(Levels, FloorPreviewTest,
                         testing::Values(Preview{1, 1.44f, 0}, Preview{2, 3.168f, 0}, Preview{3, 55.008f, 1},
                                         Preview{7, 121.7945f, 1}, Preview{8, 250.7893f, 3}));

TEST_F(FloorStatsTest, PreviewsAreComputedInSinglePrecision) {
    // 0.1 has no exact binary form; a double computation of the same formula differs in the last digits.
    settings->baseProfit = 0.1;
    settings->upgradeSettings.profitMultiplierPerLevel = 1.1f;
    // Without milestones the preview reduces to one power of the level factor, which can be
    // repeated here exactly.
    settings->bigUpgradeSettings.clear();
    const auto stats = Make(1);
    const float p = static_cast<float>(stats->CurrentProfitPerTime());
    // Every operand is a float and the steps keep this order, since the comparison below is exact
    // and a double or another grouping could round differently.
    const float expected = std::pow(1.1f, 3.0f) * p / 2.0f - p / 2.0f;
    EXPECT_EQ(stats->ProfitAfterUpgrades(3), expected);
}

TEST_F(FloorStatsTest, TextsShowTheProfitPerSecondAndTheCustomers) {
    const auto stats = Make(5);
    // 51.84 per second cycle; no running application: the unit is the key itself.
    EXPECT_EQ(stats->CurrentProfit(), "51.84/sec");
    EXPECT_EQ(stats->CurrentWorkersCount(), "3");
}

// Profit per second divides by the cycle length, so a zero length has to be answered with 0 before
// the division; the text and the preview follow the same rule.
TEST_F(FloorStatsTest, AFloorWithoutAPositiveCycleEarnsNothingPerSecond) {
    settings->profitUpdateTime = 0;
    const auto stats = Make(2);
    EXPECT_EQ(stats->ProfitPerSecond(), 0);
    EXPECT_EQ(stats->CurrentProfit(), "0/sec");
    EXPECT_EQ(stats->ProfitAfterUpgrades(3), 0);
}

TEST_F(FloorStatsTest, UpgradesReportTheNewLevelAndMilestonesLogOnlyWhenReachedByBuying) {
    std::vector<Game::Quests::QuestChangeData> reports;
    // Subscribed before Make, because building the stats of a bought floor already reports its
    // level, here 6.
    quests.OnQuestChange.Add([&](Game::Quests::QuestChangeData d) { reports.push_back(d); });
    const auto stats = Make(6);
    EXPECT_TRUE(logger.bigUpgrades.empty()) << "a milestone re-applied at start is not an event";
    // Four levels bought together give one report with the level reached, 10, and log the
    // milestone at 10; the one at 5 was passed before.
    stats->Upgrade(4);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], Game::Quests::QuestChangeData(Game::Quests::QuestType::UpgradeFloor, 6));
    EXPECT_EQ(reports[1], Game::Quests::QuestChangeData(Game::Quests::QuestType::UpgradeFloor, 10));
    EXPECT_EQ(logger.bigUpgrades, std::vector<Game::Analytics::Sender>{Game::Analytics::Sender::Floor});
}

TEST_F(FloorStatsTest, AMilestoneWithoutFloorFactorsIsLoggedAndChangesNothing) {
    // The base type carries a required level but none of the floor's multipliers.
    auto plain = std::make_shared<Game::BigUpgradeSettings>();
    plain->requiredLevel = 2;
    settings->bigUpgradeSettings.insert(settings->bigUpgradeSettings.begin(), plain);
    Platform::LogCapture capture;
    const auto stats = Make(3);
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "without floor factors"), 1);
    // Level 2 keeps its ordinary factor although a milestone names it: 10 x 1.2^2 = 14.4.
    EXPECT_NEAR(stats->CurrentProfitPerTime(), 14.4, 1e-5);
    EXPECT_NEAR(stats->ProfitAfterUpgrades(3), 55.008, 1e-3) << "the later milestones still count";
}

TEST_F(FloorStatsTest, TheFactoryMakesStatsWithItsServicesAndRefusesMissingSettings) {
    FloorStats::Factory factory(&save, &logger, &quests);
    Platform::LogCapture capture;
    // Missing settings give a logged error and a null result, so callers have to check what they
    // get.
    EXPECT_EQ(factory.Create(nullptr, nullptr), nullptr);
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "without floor settings"), 1);

    auto stats = factory.Create(nullptr, settings);
    ASSERT_NE(stats, nullptr);
    stats->Activate();
    stats->SetBalance(12);
    Game::ClickableStats::SaveData stored;
    // Finding the level and balance under the floor's id shows that the factory handed its save
    // store on and that changes are written at once.
    ASSERT_TRUE(save.TryLoadState("floor-1", stored));
    EXPECT_EQ(stored.Level, 1);
    EXPECT_EQ(stored.Balance, 12);
}

}  // namespace
