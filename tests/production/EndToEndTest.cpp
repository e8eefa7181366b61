/*
 * Plays the whole chain from a floor tap to the bank, once step by step and once as two minutes of
 * constant work. The first test follows one floor's profit through floor, carrier, elevator
 * balance and bank, buys another floor and restarts from the save file. The second runs the same
 * busy building with and without fast forwarding and requires equal results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/ui/Button.h"
#include "production/Collector.h"
#include "production/Elevator.h"
#include "production/ElevatorStats.h"
#include "production/Floor.h"
#include "production/FloorStats.h"
#include "production/FloorsController.h"
#include "shell/Bank.h"
#include "support/TempFolder.h"
#include "support/TestBuilding.h"

namespace {

using Game::Quests::QuestType;
using TestSupport::TestBuilding;
using TestSupport::TestBuildingConfig;

// Drops reports of 0, so that a comparison of the remaining list shows how many payments were
// reported and how large they were.
std::vector<double> NonZero(const std::vector<double>& amounts) {
    std::vector<double> out;
    for (const double a : amounts)
        if (a != 0)
            out.push_back(a);
    return out;
}

// Tap a floor, carry its coins up, let the bank collector move them into the bank, buy the next floor;
// then start again on the same save file.
TEST(EndToEnd, CoinsFlowFromAFloorTapIntoTheBankWithTheBoostAndTheQuestReportAppliedOnce) {
    // Declared before the building so that it is destroyed after it. The save file's folder thus
    // outlasts its user.
    TestSupport::TempFolder folder;
    TestBuildingConfig config = TestBuilding::DefaultConfig(3);
    config.bankBaseCoins = 1000;
    config.fileSave = true;
    Platform::HeadlessHostOptions options;
    options.dataFolder = folder.String();
    TestBuilding building(config, options);
    building.Start();
    building.OpenLayoutGates();
    Game::Bank& bank = building.GetBank();

    ASSERT_TRUE(building.BuyPanelButton().Press());
    // The first floor costs 50 of the 1000 coins.
    ASSERT_EQ(bank.Coins(), 950);
    ASSERT_EQ(building.Carrier().Stops().size(), 1u);
    // A profit booster of the bank doubles what reaches it.
    bank.AddProfitBoost(1);
    // Also removes the report for the floor just bought, which is why the OpenFloor check further
    // down expects the second floor alone.
    building.QuestReports().clear();

    const double profit = building.FloorStatsAt(0).CurrentProfitPerTime();
    ASSERT_NEAR(profit, 10, 1e-5);
    ASSERT_TRUE(building.TapFloor(0));
    building.Advance(2.05);
    EXPECT_EQ(building.FloorStatsAt(0).Balance(), profit);
    EXPECT_EQ(bank.Coins(), 950) << "the coins wait on the floor";

    ASSERT_TRUE(building.TapElevator());
    // About 0.5 s down, 0.2 s loading, 0.5 s up and 0.2 s unloading; the collector moves it within 0.5 s.
    building.Advance(1.0);
    // One second after the tap, loading has ended at about 0.7 and unloading would end at about
    // 1.4. The coins are in the carrier, so neither the floor nor the bank has them.
    EXPECT_EQ(building.FloorStatsAt(0).Balance(), 0) << "taken from the floor when the carrier arrived";
    EXPECT_EQ(bank.Coins(), 950);
    // Brings the time to 2.5 seconds, past the 1.4 of the trip plus up to 0.5 for the collector.
    building.Advance(1.5);
    EXPECT_FALSE(building.GetElevator().IsMoving());
    EXPECT_EQ(building.ElevatorStatsOf().Balance(), 0);
    EXPECT_EQ(bank.Coins(), 950 + 2 * profit);
    // Leaves time for about ten more transfers, in which nothing may be paid again.
    building.Advance(5);
    EXPECT_EQ(bank.Coins(), 950 + 2 * profit) << "every coin is paid once";
    EXPECT_EQ(NonZero(building.QuestAmounts(QuestType::EarnMoney)), std::vector<double>{profit})
        << "the quests hear of the unboosted amount, once";

    ASSERT_TRUE(building.BuyPanelButton().Press());
    // The second floor costs 500, so 970 - 500 = 470 remain.
    EXPECT_DOUBLE_EQ(bank.Coins(), 950 + 2 * profit - 500);
    EXPECT_EQ(building.Controller().FloorForSell(), 2);
    EXPECT_EQ(building.Carrier().Stops().size(), 2u);
    // Analytics number floors from 1, while FloorForSell gives the index from 0: 2 is the third
    // floor.
    EXPECT_EQ(building.Analytics().boughtFloors, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(building.QuestAmounts(QuestType::OpenFloor), std::vector<double>{2});

    // The next start finds the same building in the save file.
    building.Restart();
    building.OpenLayoutGates();
    // Fetched again through GetBank, since the earlier reference was taken before the restart.
    EXPECT_DOUBLE_EQ(building.GetBank().Coins(), 950 + 2 * profit - 500);
    EXPECT_EQ(building.FloorStatsAt(0).Level(), 1);
    EXPECT_EQ(building.FloorStatsAt(1).Level(), 1);
    EXPECT_FALSE(building.FloorAt(2).IsActive());
    EXPECT_EQ(building.Controller().FloorForSell(), 2);
    EXPECT_EQ(building.Carrier().Stops(),
              (std::vector<Game::ICollectable*>{&building.FloorAt(0), &building.FloorAt(1)}));
    EXPECT_EQ(building.ElevatorStatsOf().Level(), 1);
}

// Every worker re-tapped whenever it is free, as hired managers do, for two minutes of play.
struct BusyBuilding {
    explicit BusyBuilding(bool fastForward) : building(Config(), Options(fastForward)) {
        // Seeds the floors at levels 1, 3 and 5, so the three earn at different rates.
        for (int i = 0; i < 3; ++i)
            building.SeedWorker("floor-" + std::to_string(i + 1), 1 + 2 * i);
        building.SeedWorker("elevator", 2);
        building.Start();
        for (std::size_t i = 0; i < 3; ++i)
            building.FloorAt(i).AddOnAvailable([](Game::Clickable& worker) { worker.Click(); });
        // Each finished trip clicks the elevator again. The chain needs one tap to begin, given
        // below once the layout gates are open.
        building.GetElevator().AddOnAvailable([](Game::Clickable& worker) { worker.Click(); });
        building.OpenLayoutGates();
        building.TapElevator();
        building.Advance(120);
    }
    static TestBuildingConfig Config() {
        TestBuildingConfig config = TestBuilding::DefaultConfig(3);
        // Uneven cycle lengths keep the floors from finishing in step, so fast forwarding has to
        // stop at many different moments.
        config.floors[1]->amountOfCyclesPerCustomer = 2.5f;
        config.floors[2]->profitUpdateTime = 0.7f;
        return config;
    }
    static Platform::HeadlessHostOptions Options(bool fastForward) {
        Platform::HeadlessHostOptions options;
        options.fastForward = fastForward;
        return options;
    }
    TestBuilding building;
};

TEST(EndToEnd, ABusyBuildingEarnsTheSameWhenTheHostFastForwards) {
    BusyBuilding stepped(false);
    BusyBuilding fast(true);
    // The bank starts with 1000 coins. No boost is set here, so the quest reports must add up to
    // the same earnings.
    const double earned = stepped.building.GetBank().Coins() - 1000;
    EXPECT_GT(earned, 1000) << "the chain ran";
    // Compared exactly, not within a tolerance, so both hosts have to arrive at identical values.
    EXPECT_EQ(fast.building.GetBank().Coins(), stepped.building.GetBank().Coins());
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(fast.building.FloorStatsAt(i).Balance(), stepped.building.FloorStatsAt(i).Balance()) << i;
    EXPECT_EQ(fast.building.ElevatorStatsOf().Balance(), stepped.building.ElevatorStatsOf().Balance());
    const auto sum = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    EXPECT_EQ(sum(fast.building.QuestAmounts(QuestType::EarnMoney)), earned);
    // Proves that frames were skipped. Without this, two hosts running alike would pass as well.
    EXPECT_LT(fast.building.Host().ExecutedFrames(), stepped.building.Host().ExecutedFrames());
}

}  // namespace
