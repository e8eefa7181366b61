/*
 * Checks the elevator's figures as its level rises: growth per level, the move speed ceiling,
 * milestones, upgrade previews, texts and quest reports. Each test adjusts the shared settings if
 * it needs to, then calls Make, which seeds the in-memory save and activates the stats. From there
 * it upgrades or writes values and compares the results with numbers worked out from a factor of
 * 1.2 per level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "production/ElevatorBigUpgradeSettings.h"
#include "production/ElevatorStats.h"
#include "progression/QuestManager.h"
#include "support/TestBuilding.h"

namespace {

using Game::ElevatorStats;

std::shared_ptr<Game::ElevatorBigUpgradeSettings> Milestone(std::int32_t level, float move, double capacity,
                                                            double loading) {
    auto big = std::make_shared<Game::ElevatorBigUpgradeSettings>();
    big->requiredLevel = level;
    big->moveSpeedMultiplier = move;
    big->capacityMultiplier = capacity;
    big->loadingSpeedMultiplier = loading;
    return big;
}

class ElevatorStatsTest : public testing::Test {
protected:
    ElevatorStatsTest() {
        // Speed 2 under a ceiling of 3, x1.2 per level for all three figures.
        settings = TestSupport::TestBuilding::MakeElevatorSettings(2, 100, 50);
        settings->maxMoveSpeed = 3;
        settings->elevatorUpgradeSettings.moveSpeedMultiplier = 1.2f;
    }

    // A stored level above 0 is written to the save before Activate, so the stats restore it. With
    // 0 the save stays empty and activation acts as in a new game, which ends at level 1.
    std::unique_ptr<ElevatorStats> Make(std::int32_t storedLevel) {
        if (storedLevel > 0) {
            Game::ClickableStats::SaveData data;
            data.Level = storedLevel;
            save.SaveState(settings->ID(), data);
        }
        // The stats receive plain pointers to the fixture's save and quests, so they must not be
        // used after the fixture is gone.
        auto stats = std::make_unique<ElevatorStats>(&save, nullptr, &quests, nullptr, settings);
        stats->Activate();
        return stats;
    }

    std::shared_ptr<Game::ElevatorSettings> settings;
    TestSupport::MemorySaveStore save;
    Game::Quests::QuestManager quests;
};

TEST_F(ElevatorStatsTest, TheMoveSpeedGrowsUpToItsCeilingAndStaysThere) {
    const auto stats = Make(0);
    // 2 x 1.2 = 2.4 and 2.4 x 1.2 = 2.88. The next step would give 3.456, which the ceiling cuts
    // to 3.
    const std::vector<float> expected{2.0f, 2.4f, 2.88f, 3.0f, 3.0f, 3.0f};
    std::vector<float> speeds;
    std::vector<std::string> texts;
    for (std::size_t level = 1; level <= expected.size(); ++level) {
        // Figures are read before the upgrade, so the first entry belongs to level 1.
        speeds.push_back(stats->MoveSpeed());
        texts.push_back(stats->CurrentMoveSpeed());
        stats->Upgrade(1);
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(speeds[i], expected[i]) << "level " << i + 1;
    // The text shows the speed times 1000 with a comma between thousands, so 2.88 reads as 2,880.
    EXPECT_EQ(texts, (std::vector<std::string>{"2,000", "2,400", "2,880", "3,000", "3,000", "3,000"}));
}

TEST_F(ElevatorStatsTest, TheCappedValueIsWhatIsStoredOnceItHasBeenRead) {
    // Level 4 sets 3.456; reading it stores the ceiling, so a later halving starts from 3.
    const auto stats = Make(4);
    // The read gives 3, so 6 is written. The next read cuts that to 3 and stores it, and halving
    // then gives 1.5 rather than the original speed.
    stats->SetMoveSpeed(stats->MoveSpeed() * 2);
    EXPECT_FLOAT_EQ(stats->MoveSpeed(), 3);
    stats->SetMoveSpeed(stats->MoveSpeed() / 2);
    EXPECT_FLOAT_EQ(stats->MoveSpeed(), 1.5f) << "a booster undone after the cap ends below the cap";

    // Growth from a capped value starts from the cap: 1.5 x 1.2 = 1.8.
    stats->Upgrade(1);
    EXPECT_FLOAT_EQ(stats->MoveSpeed(), 1.8f);
}

TEST_F(ElevatorStatsTest, AValueWrittenAboveTheCeilingIsKeptUntilItIsRead) {
    const auto stats = Make(1);
    stats->SetMoveSpeed(10);
    // The write itself stores 10; a division before any read therefore starts from it.
    stats->SetMoveSpeed(10.0f / 4);
    EXPECT_FLOAT_EQ(stats->MoveSpeed(), 2.5f);
}

TEST_F(ElevatorStatsTest, MilestonesComeOnTopOfTheLevelsGrowth) {
    // A ceiling of 3 would hide the milestone, as the speed here reaches 6.2208.
    settings->maxMoveSpeed = 100;
    settings->bigUpgradeSettings = {Milestone(5, 1.5f, 2, 3)};
    const auto restored = Make(5);
    // Level 5 is four steps above level 1, and 1.2 to the fourth power is 2.0736. The milestone's
    // own factor is applied once on top, at the level it requires.
    EXPECT_NEAR(restored->MoveSpeed(), 2 * 2.0736 * 1.5, 1e-4);
    EXPECT_NEAR(restored->Capacity(), 100 * 2.0736 * 2, 1e-3);
    EXPECT_NEAR(restored->LoadingSpeed(), 50 * 2.0736 * 3, 1e-3);

    TestSupport::MemorySaveStore otherSave;
    // A save of its own makes these stats start as a new game instead of finding level 5. Four
    // upgrades from level 1 must then match the restored figures.
    ElevatorStats bought(&otherSave, nullptr, nullptr, nullptr, settings);
    bought.Activate();
    bought.Upgrade(4);
    // Bought from level 0 the figures pass through 1/1.2 x 1.2, which single precision does not undo exactly.
    EXPECT_NEAR(bought.MoveSpeed(), restored->MoveSpeed(), 1e-5);
    EXPECT_NEAR(bought.Capacity(), restored->Capacity(), 1e-4);
    EXPECT_NEAR(bought.LoadingSpeed(), restored->LoadingSpeed(), 1e-4);
}

// One upgrade count with the gains expected from it. The gains are differences from the current
// figures, not the new totals.
struct Preview {
    std::int32_t levels;
    float loadGain;
    float capacityGain;
    float moveGain;
};

class ElevatorPreviewTest : public ElevatorStatsTest, public testing::WithParamInterface<Preview> {};

// From level 3 (speed 2.88, capacity 144, loading 72), with a milestone at 5 (move x1.5, capacity x2,
// loading x3). The move speed gain ignores the ceiling and is shown x1000.
TEST_P(ElevatorPreviewTest, GainsCountTheMilestonesStrictlyBelowTheLevelReached) {
    settings->bigUpgradeSettings = {Milestone(5, 1.5f, 2, 3)};
    const Preview preview = GetParam();
    const auto stats = Make(3);
    EXPECT_NEAR(stats->LoadSpeedAfterUpgrades(preview.levels), preview.loadGain, 1e-3);
    EXPECT_NEAR(stats->CapacityAfterUpgrades(preview.levels), preview.capacityGain, 1e-3);
    EXPECT_NEAR(stats->MoveSpeedAfterUpgrades(preview.levels), preview.moveGain, 0.1);
    EXPECT_EQ(stats->WorkersCountAfterUpgrades(preview.levels), 0);
}

// Loading starts at 72. One level adds 72 x 0.2 = 14.4, and two add 72 x 0.44 = 31.68, because the
// milestone at 5 is not yet counted when 5 is the level reached. Three levels reach 6, so it
// counts: 72 x 1.728 x 3 - 72 = 301.248.
INSTANTIATE_TEST_SUITE_P(Levels, ElevatorPreviewTest,
                         testing::Values(Preview{1, 14.4f, 28.8f, 576.0f},
                                         Preview{2, 31.68f, 63.36f, 1267.2f},
                                         Preview{3, 301.248f, 353.664f, 4584.96f}));

TEST_F(ElevatorStatsTest, TextsShowTheFiguresWithTheirUnits) {
    settings->baseCapacity = 1500;
    settings->baseLoadingSpeedPerSecond = 12.5;
    const auto stats = Make(1);
    EXPECT_EQ(stats->CurrentCapacity(), "1.5K");
    EXPECT_EQ(stats->CurrentLoadSpeed(), "12.5/sec");
    EXPECT_EQ(stats->CurrentMoveSpeed(), "2,000");
}

TEST_F(ElevatorStatsTest, UpgradesReportTheElevatorsLevel) {
    std::vector<Game::Quests::QuestChangeData> reports;
    // Subscribed before Make, because activation already sends the first two reports.
    quests.OnQuestChange.Add([&](Game::Quests::QuestChangeData d) { reports.push_back(d); });
    const auto stats = Make(0);
    stats->Upgrade(2);
    // A report carries the level reached, not the number of levels bought: 0 and 1 while starting,
    // then a single 3 for Upgrade(2).
    const std::vector<Game::Quests::QuestChangeData> expected{{Game::Quests::QuestType::UpgradeElevator, 0},
                                                              {Game::Quests::QuestType::UpgradeElevator, 1},
                                                              {Game::Quests::QuestType::UpgradeElevator, 3}};
    EXPECT_EQ(reports, expected);
}

}  // namespace
