#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "production/Elevator.h"
#include "production/ElevatorStats.h"
#include "production/Floor.h"
#include "production/FloorBigUpgradeSettings.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorStats.h"
#include "production/FloorsController.h"
#include "production/UpgradeShop.h"
#include "scenes/Level1TestHost.h"
#include "shell/Bank.h"
#include "simulation/PurchasePlanner.h"

namespace {

using Game::Simulation::PurchasePlanner;
using Kind = PurchasePlanner::Kind;

PurchasePlanner::FloorFigures OwnedFloor(double profit, float cycle, double depth) {
    return {true, profit, cycle, 1, depth};
}

// Two floors, 10 and 40 coins per second, 6 units below the car; a car that carries 100 coins, loads 50 a
// second and moves 3 units a second: a trip of 4 s travel and 4 s loading carries 12.5 coins a second.
PurchasePlanner::Building SmallBuilding() {
    PurchasePlanner::Building building;
    building.floors = {OwnedFloor(20, 2, 3), OwnedFloor(120, 3, 6)};
    building.elevator = {100, 50, 3};
    return building;
}

TEST(PurchasePlannerRates, TheBuildingEarnsWhatTheFloorsMakeOrWhatTheCarCarriesWhicheverIsLess) {
    const PurchasePlanner attentive(100);
    PurchasePlanner::Building building = SmallBuilding();
    auto rates = attentive.RatesOf(building);
    EXPECT_DOUBLE_EQ(rates.production, 50);
    EXPECT_DOUBLE_EQ(rates.carrying, 100.0 / (4 + 4));
    EXPECT_DOUBLE_EQ(rates.Income(), 12.5);

    // A car that keeps up: the player sends it for every carload.
    building.elevator = {1e6, 1e6, 1e6};
    rates = attentive.RatesOf(building);
    EXPECT_DOUBLE_EQ(rates.Income(), 50) << "a car that keeps up passes the whole production on";
    // Floors not bought make nothing, and a building without them earns nothing at all.
    building.floors[1].owned = false;
    EXPECT_DOUBLE_EQ(attentive.RatesOf(building).production, 10);
    building.floors[0].owned = false;
    EXPECT_DOUBLE_EQ(attentive.Income(building), 0);
}

TEST(PurchasePlannerRates, ScarceTapsGoToTheElevatorFirstThenToTheFloorsThatPayMostPerTap) {
    PurchasePlanner::Building building = SmallBuilding();
    // A car of 50 coins that loads at once and travels for a second: a tap a second carries everything.
    building.elevator = {50, 1e12, 12};
    // Taps needed: the elevator about 1 per second, the floors 0.5 and 1/3 per second.
    const PurchasePlanner plenty(10);
    EXPECT_NEAR(plenty.RatesOf(building).production, 50, 1e-6);
    const PurchasePlanner scarce(1 + 1.0 / 3);
    // After the elevator's tap, the third of a tap left keeps the 120-a-tap floor going.
    EXPECT_NEAR(scarce.RatesOf(building).production, 40, 1e-6);
    const PurchasePlanner barely(1.5);
    EXPECT_NEAR(barely.RatesOf(building).production, 40 + 10 * (1.5 - 1 - 1.0 / 3) / 0.5, 1e-6);
    const PurchasePlanner half(0.5);
    const auto rates = half.RatesOf(building);
    EXPECT_DOUBLE_EQ(rates.production, 0) << "every tap goes to the elevator";
    EXPECT_NEAR(rates.carrying, 50.0 / (1 + 100 / 1e12) * 0.5, 1e-6);
}

// The planner on the real scene.
class PurchasePlannerInLevel : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        ASSERT_TRUE(game.level.IsComplete());
    }
    SceneTest::Level1Host game;
};

TEST_F(PurchasePlannerInLevel, ANewGameBuysTheFirstFloorWithItsLevelsUpToTheFirstBigUpgrade) {
    const PurchasePlanner planner(5);
    const auto candidates = planner.Candidates(game.level, game.level.bank->Coins());
    ASSERT_EQ(candidates.size(), 1u) << "nothing but the first floor adds income";
    const auto& buy = candidates.front();
    EXPECT_EQ(buy.kind, Kind::BuyFloor);
    EXPECT_EQ(buy.floor, 0u);
    const Game::FloorStats& stats = *game.level.floors[0]->Stats();
    const double factor = stats.UpgradePriceMultiplierPerLevel();
    const double levels = Game::Shop::UpgradeShop::PriceForLevels(stats.CurrentUpgradePrice() * factor,
                                                                  factor, stats.LevelsForNextBigUpgrade());
    EXPECT_DOUBLE_EQ(buy.cost, game.level.floors[0]->SellingPrice() + levels);
    EXPECT_GT(buy.gain, 0);
    EXPECT_LE(buy.cost, game.level.bank->Coins()) << "a new game can afford it at once";
    EXPECT_DOUBLE_EQ(buy.score, buy.cost / buy.gain);
}

TEST_F(PurchasePlannerInLevel, WhileTheCarIsTheLimitOnlyItsLevelsAreWorthBuying) {
    ASSERT_TRUE(game.level.buyPanel->buyButton->Press());
    Game::FloorStats& floor = *game.level.floors[0]->Stats();
    // A floor far ahead of the car.
    floor.SetCurrentProfitPerTime(floor.CurrentProfitPerTime() * 1000);
    const PurchasePlanner planner(5);
    const auto rates = planner.RatesOf(PurchasePlanner::Figures(game.level));
    ASSERT_LT(rates.carrying, rates.production);
    const auto candidates = planner.Candidates(game.level, 1e12);
    ASSERT_FALSE(candidates.empty());
    for (const auto& candidate : candidates) {
        EXPECT_EQ(candidate.kind, Kind::UpgradeElevator);
        EXPECT_GT(candidate.gain, 0);
        EXPECT_DOUBLE_EQ(candidate.score, candidate.cost / candidate.gain) << "the coins cover it";
    }
    // Saving up counts: with no coins the same levels pay back later.
    const auto poor = planner.Candidates(game.level, 0);
    ASSERT_EQ(poor.size(), candidates.size());
    EXPECT_GT(poor.front().score, candidates.front().score);
}

TEST_F(PurchasePlannerInLevel, AFloorsStepsAreTheShopsAndItsGainIncludesTheBigUpgrade) {
    ASSERT_TRUE(game.level.buyPanel->buyButton->Press());
    Game::ElevatorStats& elevator = *game.level.elevator->Stats();
    // A car that carries anything, so the floors' levels count.
    elevator.SetCapacity(1e12);
    elevator.SetLoadingSpeed(1e12);
    const PurchasePlanner planner(5);
    const Game::FloorStats& floor = *game.level.floors[0]->Stats();
    const std::int32_t toNext = floor.LevelsForNextBigUpgrade();
    std::vector<std::int32_t> steps;
    double gainOfOne = 0;
    double gainToBig = 0;
    for (const auto& candidate : planner.Candidates(game.level, 0)) {
        if (candidate.kind != Kind::UpgradeFloor)
            continue;
        steps.push_back(candidate.levels);
        EXPECT_DOUBLE_EQ(candidate.cost, Game::Shop::UpgradeShop::PriceForLevels(
                                             floor.CurrentUpgradePrice(),
                                             floor.UpgradePriceMultiplierPerLevel(), candidate.levels));
        if (candidate.levels == 1)
            gainOfOne = candidate.gain;
        if (candidate.levels == toNext + 1)
            gainToBig = candidate.gain;
    }
    EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 10}))
        << "level 1 is nine levels from the big upgrade at 10";
    ASSERT_EQ(toNext + 1, 10);
    // One level adds the level's growth; the ten levels add nine growths and the big upgrade's factor.
    const double perSecond = floor.ProfitPerSecond();
    EXPECT_NEAR(gainOfOne, perSecond * (1.08 - 1), perSecond * 1e-5);
    const auto& big =
        dynamic_cast<const Game::FloorBigUpgradeSettings&>(*floor.AvailableBigUpgrades().front());
    EXPECT_NEAR(gainToBig, perSecond * (std::pow(1.08, 9) * big.profitMultiplier - 1), perSecond * 1e-4);
}

}  // namespace
