/*
 * Checks how a worker's stats go through buying, upgrading, milestones, rewards, saving and
 * restarting. The stats, the save store, the analytics logger and the quest listener write to one
 * shared journal, so a test can compare the exact order of effects across them. A test may first
 * call Configure to choose the milestones, then Store to plant a saved level, and then Make to
 * build the stats from both. Configure replaces the journal and the store, so it has to come
 * before the other two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ProductionTestSupport.h"
#include "platform/core/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/time/Clock.h"
#include "production/ClickableStats.h"
#include "shell/GameSaveStore.h"
#include "support/TempFolder.h"

using namespace ProductionTest;
using Game::ClickableStats;

namespace {

std::string Amount(double value) {
    // Whole numbers are written without decimals, so 13.0 becomes "13", while 2.5 becomes
    // "2.500000". This keeps the expected journal lines short.
    const auto whole = static_cast<long long>(value);
    return static_cast<double>(whole) == value ? std::to_string(whole) : std::to_string(value);
}

// Expected prices follow the game's rule: the power in single precision, the product in double.
double Price(double base, float factor, std::int32_t exponent) {
    // Casting the exponent to float selects the single precision power. Without the cast the power
    // would be taken in double, and the exact comparisons in the tests could fail in the last
    // digits. For level 0 the exponent is -1, so a base of 100 gives about 86.96.
    return base * static_cast<double>(std::pow(factor, static_cast<float>(exponent)));
}

class StatsTest : public testing::Test {
protected:
    StatsTest() { ListenToQuests(); }

    void ListenToQuests() {
        // The journal is looked up when the event arrives and not when the listener is added, so
        // the one listener keeps working after Configure has replaced the config.
        quests.OnQuestChange.Add([this](Game::Quests::QuestChangeData d) {
            Log().push_back("Quest " + QuestName(d.Type) + " " + Amount(d.Amount));
        });
    }
    Journal& Log() { return config->journal; }
    // Takes the required levels of the milestones, then those among them that carry a reward. The
    // store and the logger are rebuilt along with the config because they write into its journal.
    void Configure(std::vector<std::int32_t> milestones, std::vector<std::int32_t> rewarded) {
        config = std::make_unique<WorkerConfig>(std::move(milestones), std::move(rewarded));
        save = std::make_unique<MemorySave>(&config->journal);
        logger = std::make_unique<RecordingLogger>(config->journal);
    }
    // Plants a saved state as if an earlier run had left it. The count and the journal are cleared
    // afterwards, so a test sees only what the stats do themselves.
    void Store(std::int32_t level, double balance = 0) {
        ClickableStats::SaveData data;
        data.Level = level;
        data.Balance = balance;
        save->SaveState(config->settings.id, data);
        save->writes = 0;
        Log().clear();
    }
    std::unique_ptr<TestStats> Make() {
        auto stats = std::make_unique<TestStats>(config->journal, save.get(), logger.get(), &quests,
                                                 config->settings, config->upgrades);
        // Added after construction, so notifications raised while the stats initialize cannot
        // appear in the journal. The expected journals after Make therefore hold no
        // "StatsChanged".
        stats->AddOnStatsChanged([this] { Log().push_back("StatsChanged"); });
        return stats;
    }

    // The milestone at 25 has no reward, so the default setup covers both kinds. The config is
    // declared before the store and the logger, which write into its journal, and so is destroyed
    // after them.
    std::unique_ptr<WorkerConfig> config = std::make_unique<WorkerConfig>(
        std::vector<std::int32_t>{10, 25, 50, 100}, std::vector<std::int32_t>{10, 50, 100});
    std::unique_ptr<MemorySave> save = std::make_unique<MemorySave>(&config->journal);
    std::unique_ptr<RecordingLogger> logger = std::make_unique<RecordingLogger>(config->journal);
    Game::Quests::QuestManager quests;
};

}  // namespace

TEST_F(StatsTest, ANewWorkerIsNotBoughtUntilActivatedAndThenTakesItsFirstLevelLikeAnyUpgrade) {
    auto stats = Make();
    EXPECT_EQ(Log(), (Journal{"InitializeStats 0", "OnInitialization", "Visual 0", "Quest UpgradeFloor 0"}));
    EXPECT_EQ(save->writes, 0) << "initialization saves nothing";
    EXPECT_FALSE(stats->IsActive());
    EXPECT_TRUE(stats->IsInitialized());
    // The exponent is the level minus one. At level 0 that is -1, so the price is 100 / 1.15,
    // about 86.96.
    EXPECT_EQ(stats->CurrentUpgradePrice(), Price(100, 1.15f, -1))
        << "level 0 shows the base price over the factor";
    EXPECT_EQ(stats->LevelsForNextBigUpgrade(), 10);
    EXPECT_EQ(stats->NextRewardProgressPercents(), 0.0f);
    EXPECT_EQ(stats->Name(), "Dentist");
    EXPECT_EQ(stats->Icon(), "floor_icon");
    EXPECT_EQ(stats->ID(), "floor-1");
    EXPECT_EQ(stats->UpgradePriceMultiplierPerLevel(), static_cast<double>(1.15f));

    Log().clear();
    stats->Activate();
    // The order matters: the new level is saved and reported to the quests before the figures
    // change, and the listeners hear of it last, when the level, the figures and the visual agree.
    EXPECT_EQ(Log(), (Journal{"Save floor-1 1", "Quest UpgradeFloor 1", "UpgradeStats 1", "Visual 1",
                              "StatsChanged"}));
    EXPECT_TRUE(stats->IsActive());
    // The current price is multiplied by the factor raised to the number of levels gained. The
    // expected value is built in the same two steps, because a single power could differ by
    // rounding.
    EXPECT_EQ(stats->CurrentUpgradePrice(),
              Price(100, 1.15f, -1) * static_cast<double>(std::pow(1.15f, 1.0f)))
        << "between starts the price is accumulated, not recomputed";

    Log().clear();
    stats->Activate();
    EXPECT_TRUE(Log().empty()) << "a bought worker is not activated again";
}

TEST_F(StatsTest, UpgradingTenLevelsAcrossTwoMilestonesAppliesBothInOrderWithRewardsAndAnalytics) {
    Configure({5, 10, 20}, {5, 10});
    Store(3);
    auto stats = Make();
    const double priceBefore = stats->CurrentUpgradePrice();
    Log().clear();

    // Going from 3 to 13 passes the milestones at 5 and 10 in one call. The ten levels are applied
    // to the figures as one step first, and then each milestone follows with its own reward and
    // analytics event.
    stats->Upgrade(10);
    EXPECT_EQ(Log(), (Journal{"Save floor-1 13", "Quest UpgradeFloor 13", "UpgradeStats 10", "BigUpgrade 5",
                              "Reward R5 Upgrade", "Analytics Floor", "BigUpgrade 10", "Reward R10 Upgrade",
                              "Analytics Floor", "Visual 13", "StatsChanged"}));
    EXPECT_EQ(stats->Level(), 13);
    ASSERT_EQ(stats->AvailableBigUpgrades().size(), 1u);
    EXPECT_EQ(stats->AvailableBigUpgrades()[0]->requiredLevel, 20);
    ASSERT_NE(stats->LastBigUpgrade(), nullptr);
    EXPECT_EQ(stats->LastBigUpgrade()->requiredLevel, 10);
    EXPECT_EQ(stats->LevelsForNextBigUpgrade(), 7);
    // The base of 10 doubles with each level above the first and triples with each milestone: 2^2
    // = 4 for the stored level 3, 2^10 = 1024 for the ten levels and 3 * 3 = 9 for the two
    // milestones.
    EXPECT_EQ(stats->profit, 10.0 * 4 * 1024 * 9);
    EXPECT_EQ(stats->CurrentUpgradePrice(), priceBefore * static_cast<double>(std::pow(1.15f, 10.0f)));
    EXPECT_EQ(stats->NextRewardProgressPercents(), 100.0f) << "no rewarded milestone is left";
    EXPECT_FALSE(stats->AnyReward());

    Log().clear();
    // Level 14 is still below 20, so only the steps of a plain upgrade may show up.
    stats->Upgrade(1);
    EXPECT_EQ(Log(), (Journal{"Save floor-1 14", "Quest UpgradeFloor 14", "UpgradeStats 1", "Visual 14",
                              "StatsChanged"}))
        << "reached milestones never apply twice";
}

TEST_F(StatsTest, ARestartAtLevel57ReappliesThePassedMilestonesWithoutRewardsOrAnalytics) {
    TestSupport::TempFolder folder;
    const std::string path = folder.String() + "/save.data";
    Platform::ManualClock clock;
    {
        // The first run lives in this block. Its store is gone when the second one opens, so the
        // second run can know the state only through the file at the same path.
        Game::GameSaveStore store(path, clock);
        TestStats stats(Log(), &store, logger.get(), &quests, config->settings, config->upgrades,
                        Platform::SaveNode::Int32(7));
        stats.Activate();
        // Activating gives level 1 and 56 more make 57, past the milestones at 10, 25 and 50. That
        // makes three analytics events but only two rewards, as the one at 25 has none.
        stats.Upgrade(56);
        stats.SetBalance(250.5);
        EXPECT_EQ(std::count(Log().begin(), Log().end(), "Analytics Floor"), 3);
        EXPECT_EQ(std::count(Log().begin(), Log().end(), "Reward R10 Upgrade"), 1);
        EXPECT_EQ(std::count(Log().begin(), Log().end(), "Reward R50 Upgrade"), 1);
    }
    Log().clear();

    Game::GameSaveStore store(path, clock);
    TestStats stats(Log(), &store, logger.get(), &quests, config->settings, config->upgrades);
    // The effects of milestones are not part of the saved state, so they are applied again from
    // the level, in list order. A reward here would be paid out again at each start, so none may
    // appear in this journal.
    EXPECT_EQ(Log(), (Journal{"LoadSaveData", "InitializeStats 57", "BigUpgrade 10", "BigUpgrade 25",
                              "BigUpgrade 50", "OnInitialization", "Visual 57", "Quest UpgradeFloor 57"}));
    EXPECT_EQ(stats.Level(), 57);
    EXPECT_EQ(stats.Balance(), 250.5);
    EXPECT_EQ(stats.extra, Platform::SaveNode::Int32(7)) << "the kind's own data comes back";
    EXPECT_EQ(stats.LevelsForNextBigUpgrade(), 43);
    ASSERT_NE(stats.LastBigUpgrade(), nullptr);
    EXPECT_EQ(stats.LastBigUpgrade()->requiredLevel, 50);
    // Level 57 is 56 doublings above the first level, and three milestones give 3 * 3 * 3 = 27.
    EXPECT_EQ(stats.profit, 10.0 * static_cast<double>(std::pow(2.0f, 56.0f)) * 27);

    const double price = stats.CurrentUpgradePrice();
    EXPECT_EQ(price, Price(100, 1.15f, 56)) << "recomputed from the level";
    // Guards the rounding rule: a double precision power gives a slightly different price at this
    // level, so a change of precision would be noticed here.
    EXPECT_NE(price, 100 * std::pow(static_cast<double>(1.15f), 56.0))
        << "the power is taken in single precision";
}

TEST_F(StatsTest, RewardProgressRunsFromTheLastMilestoneReachedToTheNextOneWithAReward) {
    Configure({10, 20, 40, 60}, {10, 40});
    // The level count runs to the next milestone of either kind, while the percentage looks only
    // for one with a reward. At level 15 the next milestone is 20, so 5 levels remain, but the
    // progress runs from 10 to 40 and stands at 5 / 30, about 16.7 percent.
    struct Case {
        std::int32_t level;
        float percents;
        std::int32_t levelsToNext;
        bool anyReward;
    };
    const Case cases[] = {
        {0, 0.0f, 10, true},     {5, 50.0f, 5, true},
        {10, 0.0f, 10, true},    {15, 5.0f / 30.0f * 100.0f, 5, true},
        {20, 0.0f, 20, true},  // the unrewarded milestone is where the progress starts over
        {30, 50.0f, 10, true},   {40, 100.0f, 20, false},  // only an unrewarded milestone is left
        {70, 100.0f, -1, false},
    };
    for (const Case& c : cases) {
        Store(c.level);
        auto stats = Make();
        EXPECT_EQ(stats->NextRewardProgressPercents(), c.percents) << "level " << c.level;
        EXPECT_EQ(stats->LevelsForNextBigUpgrade(), c.levelsToNext) << "level " << c.level;
        EXPECT_EQ(stats->AnyReward(), c.anyReward) << "level " << c.level;
        EXPECT_EQ(stats->NextRewardDescription().empty(), !c.anyReward) << "level " << c.level;
    }

    // The same when the unrewarded milestone is reached by buying a level.
    Store(19);
    auto stats = Make();
    // At 19 the span still begins at 10, which gives 9 / 30 = 30 percent. Reaching 20 moves the
    // start, so the value drops to 0, and level 25 then gives 5 / 20 = 25 percent.
    EXPECT_EQ(stats->NextRewardProgressPercents(), 9.0f / 30.0f * 100.0f);
    stats->Upgrade(1);
    EXPECT_EQ(stats->NextRewardProgressPercents(), 0.0f);
    stats->Upgrade(5);
    EXPECT_EQ(stats->NextRewardProgressPercents(), 25.0f);
}

TEST_F(StatsTest, TheNextRewardDescriptionNamesTheFirstRewardedMilestoneAndItsReward) {
    TestSupport::TempFolder folder;
    // The description comes from localized patterns, so this test needs a running application with
    // its localization loaded, unlike the others here.
    Platform::HeadlessHostOptions options;
    options.dataFolder = folder.String();
    Platform::HeadlessHost host(
        options, [](Platform::Application& app) { app.RegisterScene("Level", [](Platform::Scene&) {}); },
        "Level");
    host.Start();
    ASSERT_TRUE(host.App().GetLocalization().LoadCsv(
        "key,English\nShops.NextRewardDescription,Level {0}: {1}\ngems_pattern,{0} gems\n"));

    Configure({10, 20, 40}, {20, 40});
    auto stats = Make();
    EXPECT_EQ(stats->NextRewardDescription(), "Level 20: 20 gems");
    // A reward with a localized pattern shows its amount in it.
    auto& reward = *stats->AvailableBigUpgrades()[1]->rewardData;
    reward.descriptionLocalizationId = "gems_pattern";
    reward.amount = 1500;
    // The text is built anew on each call, so the changed reward shows at once. The amount is
    // grouped by thousands before it goes into the pattern.
    EXPECT_EQ(stats->NextRewardDescription(), "Level 20: 1 500 gems");

    // The level goes from 0 to 20, which passes the milestones at 10 and 20 and leaves 40 as the
    // next one with a reward.
    stats->Upgrade(20);
    EXPECT_EQ(stats->NextRewardDescription(), "Level 40: 40 gems");
    stats->Upgrade(20);
    EXPECT_EQ(stats->NextRewardDescription(), "");
}

TEST_F(StatsTest, TheBalanceIsSavedAndNotifiedWhileThePriceIsOnlyNotified) {
    Store(4, 10);
    auto stats = Make();
    Log().clear();

    stats->SetBalance(12.5);
    // The number after the id is the saved level, not the balance, which is why it stays at 4
    // throughout this test.
    EXPECT_EQ(Log(), (Journal{"Save floor-1 4", "StatsChanged"}));
    stats->SetCurrentUpgradePrice(50);
    EXPECT_EQ(stats->CurrentUpgradePrice(), 50);
    EXPECT_EQ(Log().back(), "StatsChanged");
    EXPECT_EQ(save->writes, 1) << "the price is never stored";

    Log().clear();
    stats->SetOfflineRemainder(7.5);
    // The remainder is added to the balance: 12.5 + 7.5 = 20. Setting the balance saves and
    // notifies, and a second save follows the notification.
    EXPECT_EQ(Log(), (Journal{"Save floor-1 4", "StatsChanged", "Save floor-1 4"}));
    EXPECT_EQ(stats->Balance(), 20);
    const Platform::SaveNode stored = save->Node("floor-1");
    EXPECT_EQ(stored.TypeName(), "ClickableStats.SaveData");
    EXPECT_EQ(stored.Find("Balance")->AsDouble(), 20);
    EXPECT_EQ(stored.Find("Level")->AsInt32(), 4);
    // The field is present even when there is nothing to keep in it, as a null node.
    ASSERT_NE(stored.Find("AdditionData"), nullptr);
    EXPECT_TRUE(stored.Find("AdditionData")->Is(Platform::SaveNodeKind::Null))
        << "plain workers store no data of their own";
}

TEST_F(StatsTest, AnUnsortedMilestoneListWaitsAtTheFirstEntryAboveTheLevel) {
    // The search stops at the first entry above the level. At level 15 that is 20, so the entry
    // for 10 behind it is not reached although the level has passed it.
    Configure({20, 10}, {});
    Store(15);
    auto stats = Make();
    EXPECT_EQ(stats->AvailableBigUpgrades().size(), 2u) << "the lower entry waits behind the higher one";
    Log().clear();
    stats->Upgrade(5);
    // Reaching 20 frees the first entry and with it the one behind it. They apply in list order,
    // 20 before 10, and neither has a reward.
    EXPECT_EQ(Log(),
              (Journal{"Save floor-1 20", "Quest UpgradeFloor 20", "UpgradeStats 5", "BigUpgrade 20",
                       "Analytics Floor", "BigUpgrade 10", "Analytics Floor", "Visual 20", "StatsChanged"}));
}

TEST_F(StatsTest, ANegativeLevelAmountIsRefusedAndLogged) {
    Store(8);
    auto stats = Make();
    const double price = stats->CurrentUpgradePrice();
    Log().clear();
    Platform::LogCapture capture;
    // The call is refused as a whole: the level, the price, the store and the listeners see
    // nothing of it.
    stats->Upgrade(-3);
    EXPECT_EQ(stats->Level(), 8);
    EXPECT_EQ(stats->CurrentUpgradePrice(), price);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "refuse to lose 3 levels"), 1);
}

TEST_F(StatsTest, WithoutServicesTheStatsStillWorkInMemory) {
    // Created before the stats, because the missing store is reported while they are constructed.
    Platform::LogCapture capture;
    TestStats stats(Log(), nullptr, nullptr, nullptr, config->settings, config->upgrades);
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "no save store"), 1);
    stats.Activate();
    stats.Upgrade(9);
    // Activating gives the first level and nine more make 10, exactly the first milestone. Its
    // reward still arrives because it writes to the journal through the config, not through a
    // service.
    EXPECT_EQ(stats.Level(), 10);
    EXPECT_EQ(stats.LastBigUpgrade()->requiredLevel, 10);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "Reward R10 Upgrade"), 1) << "rewards need no services";
}
