/*
 * Drives the elevator in a test building and checks its trips, the figures it hands to the
 * carrier, its boosters, its income rate, the stored trip time and its panel. Build seeds the
 * saved levels, starts the building and opens the layout gates. Tests then set floor balances, tap
 * the elevator and advance the clock. Coins leave the floors' balances as the carrier loads and
 * reach the elevator's balance at the end of the trip, so the checks compare balances and elapsed
 * time on both sides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boosters/Booster.h"
#include "boosters/BoosterSettings.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "production/Collector.h"
#include "production/Elevator.h"
#include "production/ElevatorStats.h"
#include "production/ElevatorUI.h"
#include "production/Floor.h"
#include "support/TestBuilding.h"

namespace {

using Game::Boosters::Booster;
using Game::Boosters::BoosterSettings;
using Game::Boosters::BoosterType;
using TestSupport::TestBuilding;
using TestSupport::TestBuildingConfig;

// The length of one frame at 60 per second. A timed step ends on a frame boundary, so the time
// checks allow this much lateness per step.
constexpr double kFrame = 1.0 / 60.0;

// The id is the same for all of these, which does no harm here: the active list shows the name
// given to the Booster constructor. The duration of 60 seconds is longer than any stretch these
// tests advance.
BoosterSettings MakeBooster(BoosterType type, float value) {
    BoosterSettings settings;
    settings.id = "booster";
    settings.data.BoosterType = type;
    settings.data.Value = value;
    settings.data.DurationSeconds = 60;
    return settings;
}

// Three floors 2, 4 and 6 units below the carrier; speed 4, capacity 100, loading 50 per second. The
// bank collector is left out so that the elevator's balance stays where the trips put it.
class ElevatorTest : public testing::Test {
protected:
    // Levels have to be seeded before Start, which restores them. An elevatorLevel of 0 seeds
    // nothing, so the elevator begins as in a new game and is bought at level 1. Calling Build
    // again replaces the whole building, so references taken from the earlier one must not be used
    // afterwards.
    void Build(int ownedFloors, std::int32_t elevatorLevel = 0, bool bankCollector = false) {
        TestBuildingConfig config = TestBuilding::DefaultConfig(3);
        config.withBankCollector = bankCollector;
        building = std::make_unique<TestBuilding>(std::move(config));
        // Save ids count from 1 while FloorStatsAt counts from 0, so "floor-1" is the floor at
        // index 0.
        for (int i = 0; i < ownedFloors; ++i)
            building->SeedWorker("floor-" + std::to_string(i + 1), 1);
        if (elevatorLevel > 0)
            building->SeedWorker("elevator", elevatorLevel);
        building->Start();
        building->OpenLayoutGates();
    }

    Game::Elevator& Elevator() { return building->GetElevator(); }
    Game::ElevatorStats& Stats() { return building->ElevatorStatsOf(); }

    std::unique_ptr<TestBuilding> building;
};

TEST_F(ElevatorTest, ATripTakesWhatFitsFromEachFloorAndAddsItToTheBalanceAtTheEnd) {
    // Restored at level 1 the capacity is exactly 100 (a new game's passes through 1/1.2 x 1.2).
    Build(3, 1);
    building->FloorStatsAt(0).SetBalance(30);
    building->FloorStatsAt(1).SetBalance(50);
    building->FloorStatsAt(2).SetBalance(40);
    std::vector<double> available;
    const double tappedAt = Platform::Time::time();
    Elevator().AddOnAvailable(
        [&](Game::Clickable&) { available.push_back(Platform::Time::time() - tappedAt); });

    ASSERT_EQ(building->Carrier().Stops().size(), 3u);
    ASSERT_TRUE(building->Carrier().IsInitialized());
    ASSERT_TRUE(building->TapElevator());
    EXPECT_TRUE(Elevator().IsMoving());
    // After 3 seconds the carrier has spent 0.5 + 0.6 + 0.5 + 1 = 2.6 seconds on the first two
    // floors and is on its way to the third. The second tap therefore falls in the middle of a
    // trip.
    building->Advance(3);
    EXPECT_TRUE(building->TapElevator()) << "the button takes the tap";
    building->Advance(6);

    // The carrier takes 30 and 50, which leaves room for 100 - 80 = 20 of the third floor's 40.
    // The other 20 stay there for a later trip.
    EXPECT_EQ(Stats().Balance(), 100);
    EXPECT_EQ(building->FloorStatsAt(0).Balance(), 0);
    EXPECT_EQ(building->FloorStatsAt(1).Balance(), 0);
    EXPECT_EQ(building->FloorStatsAt(2).Balance(), 20);
    ASSERT_EQ(available.size(), 1u) << "the tap during the trip was ignored";
    // 0.5 s down, 0.6 s loading 30, 0.5 s on, 1 s loading 50, 0.5 s on, 0.4 s loading 20, 1.5 s back and
    // 2 s unloading 100; each of the eight steps may end up to a frame late.
    EXPECT_GE(available[0], 7.0 - 1e-6);
    EXPECT_LE(available[0], 7.0 + 8 * kFrame + 1e-6);
    EXPECT_FALSE(Elevator().IsMoving());
    // The new balance must be in the save by the end of the trip, not just in memory.
    Game::ClickableStats::SaveData stored;
    ASSERT_TRUE(building->Save().TryLoadState("elevator", stored));
    EXPECT_EQ(stored.Balance, 100);
}

TEST_F(ElevatorTest, ATripWithoutFloorsIsRefusedAndEndsWithNothingHalfASecondLater) {
    Build(0);
    std::vector<double> available;
    const double tappedAt = Platform::Time::realtimeSinceStartup();
    Elevator().AddOnAvailable(
        [&](Game::Clickable&) { available.push_back(Platform::Time::realtimeSinceStartup() - tappedAt); });
    Platform::LogCapture capture;
    building->TapElevator();
    // The two advances bracket the half second: still moving at 0.45, free again by 0.55. The
    // available callback fires even though nothing was carried, so a listener that taps again is
    // not left waiting.
    building->Advance(0.45);
    EXPECT_TRUE(Elevator().IsMoving());
    EXPECT_TRUE(available.empty());
    building->Advance(0.1);
    ASSERT_EQ(available.size(), 1u);
    EXPECT_NEAR(available[0], 0.5, kFrame + 1e-6);
    EXPECT_FALSE(Elevator().IsMoving());
    EXPECT_EQ(Stats().Balance(), 0);
    EXPECT_EQ(capture.Count(Platform::LogLevel::Warning,
                            "The list of stops is empty or it's called before initialization completed"),
              1);
}

TEST_F(ElevatorTest, TheElevatorIsAlwaysOwnedAndTheCarrierGetsItsFiguresFromTheStart) {
    Build(1, 3);
    EXPECT_EQ(Stats().Level(), 3) << "a restored elevator keeps its level";
    Game::Collector& carrier = building->Carrier();
    EXPECT_FLOAT_EQ(carrier.Speed(), Stats().MoveSpeed());
    EXPECT_DOUBLE_EQ(carrier.Capacity(), Stats().Capacity());
    EXPECT_DOUBLE_EQ(carrier.LoadingSpeed(), Stats().LoadingSpeed());
    // The carrier holds its own copies of the figures. An upgrade has to pass the new ones on
    // without a restart.
    Stats().Upgrade(2);
    EXPECT_FLOAT_EQ(carrier.Speed(), Stats().MoveSpeed());
    EXPECT_DOUBLE_EQ(carrier.Capacity(), Stats().Capacity());
    EXPECT_DOUBLE_EQ(carrier.LoadingSpeed(), Stats().LoadingSpeed());

    // The restart restores the level from the save: 3 + 2 = 5.
    building->Restart();
    building->OpenLayoutGates();
    EXPECT_EQ(building->ElevatorStatsOf().Level(), 5);

    TestBuilding fresh(TestBuilding::DefaultConfig(1));
    fresh.Start();
    fresh.StepFrames(1);
    EXPECT_EQ(fresh.ElevatorStatsOf().Level(), 1) << "a new game's elevator is bought when it starts";
    EXPECT_EQ(fresh.QuestAmounts(Game::Quests::QuestType::UpgradeElevator), (std::vector<double>{0, 1}));
}

TEST_F(ElevatorTest, ABoosterReachesTheCarrierWithTheNextChangeOfTheStats) {
    // The bank collector is needed here, because its transfers provide the change that passes the
    // boosted capacity on. With no change of the stats, the carrier would keep the old capacity.
    Build(1, 1, /*bankCollector=*/true);
    Game::Collector& carrier = building->Carrier();
    const double capacity = carrier.Capacity();
    BoosterSettings settings = MakeBooster(BoosterType::Capacity, 2);
    Booster booster("capacity", settings, nullptr, nullptr);
    Elevator().SetBooster(booster);
    EXPECT_DOUBLE_EQ(Stats().Capacity(), capacity * 2);
    EXPECT_DOUBLE_EQ(carrier.Capacity(), capacity) << "nothing has notified yet";
    // The bank collector's transfer every half second changes the elevator's balance.
    building->Advance(0.5);
    EXPECT_DOUBLE_EQ(carrier.Capacity(), capacity * 2);
}

TEST_F(ElevatorTest, CoinsPerSecondIsTheRateOfFullTripsAlongTheStops) {
    Build(3);
    // C / (C / S + P / V) x 0.5 = 100 / (2 + 4 / 4) x 0.5.
    EXPECT_NEAR(Elevator().CoinsPerSecond(), 100.0 / 3.0 * 0.5, 1e-5);
    // With a speed of 0 the loading time C / S has no finite value, and the rate must come out as
    // 0.
    Stats().SetLoadingSpeed(0);
    EXPECT_EQ(Elevator().CoinsPerSecond(), 0) << "an elevator that cannot load carries nothing";

    Build(0);
    // With P at 0 just the loading time is left: 100 / 2 x 0.5 = 25.
    EXPECT_NEAR(Elevator().CoinsPerSecond(), 25, 1e-5) << "no path without stops";
}

// One booster kind, with the name that its test case gets.
struct BoosterCase {
    const char* name;
    BoosterType type;
};

class ElevatorBoosterTest : public ElevatorTest, public testing::WithParamInterface<BoosterCase> {};

TEST_P(ElevatorBoosterTest, EachKindScalesItsFigureAndTheCancelRestoresIt) {
    const BoosterCase c = GetParam();
    Build(1);
    const float speed = Stats().MoveSpeed();
    const double capacity = Stats().Capacity();
    const double loading = Stats().LoadingSpeed();
    const double price = Stats().CurrentUpgradePrice();
    BoosterSettings settings = MakeBooster(c.type, 2);
    Booster booster("booster", settings, nullptr, nullptr);
    Elevator().SetBooster(booster);
    ASSERT_EQ(Elevator().ActiveBoosters().size(), 1u);
    // Each of the three figures answers to two kinds, a general one and one for elevators. The
    // checks cover all four values, so a booster that changes a second figure fails too.
    const bool move = c.type == BoosterType::MoveSpeed || c.type == BoosterType::ElevatorMoveSpeed;
    const bool cap = c.type == BoosterType::Capacity || c.type == BoosterType::ElevatorCapacity;
    const bool load = c.type == BoosterType::LoadingSpeed || c.type == BoosterType::ElevatorLoadingSpeed;
    const bool sale = c.type == BoosterType::UpgradeSale;
    EXPECT_FLOAT_EQ(Stats().MoveSpeed(), move ? speed * 2 : speed);
    EXPECT_DOUBLE_EQ(Stats().Capacity(), cap ? capacity * 2 : capacity);
    EXPECT_DOUBLE_EQ(Stats().LoadingSpeed(), load ? loading * 2 : loading);
    // The booster's value is a plain factor on the price, so 2 doubles it. A sale that lowers the
    // price needs a value below 1.
    EXPECT_DOUBLE_EQ(Stats().CurrentUpgradePrice(), sale ? price * 2 : price);
    Elevator().CancelBooster(booster);
    // Getting the speed back depends on the doubled speed staying under its ceiling. Reading a
    // capped speed stores the cap, and undoing the booster from there would end below the starting
    // speed.
    EXPECT_FLOAT_EQ(Stats().MoveSpeed(), speed);
    EXPECT_DOUBLE_EQ(Stats().Capacity(), capacity);
    EXPECT_DOUBLE_EQ(Stats().LoadingSpeed(), loading);
    EXPECT_DOUBLE_EQ(Stats().CurrentUpgradePrice(), price);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ElevatorBoosterTest,
                         testing::Values(BoosterCase{"UpgradeSale", BoosterType::UpgradeSale},
                                         BoosterCase{"LoadingSpeed", BoosterType::LoadingSpeed},
                                         BoosterCase{"MoveSpeed", BoosterType::MoveSpeed},
                                         BoosterCase{"Capacity", BoosterType::Capacity},
                                         BoosterCase{"ElevatorLoadingSpeed",
                                                     BoosterType::ElevatorLoadingSpeed},
                                         BoosterCase{"ElevatorMoveSpeed", BoosterType::ElevatorMoveSpeed},
                                         BoosterCase{"ElevatorCapacity", BoosterType::ElevatorCapacity}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ElevatorTest, EachWorkerTakesOnlyItsOwnBoosterKinds) {
    Build(1);
    Game::Floor& floor = building->FloorAt(0);
    std::string floorKinds;
    std::string elevatorKinds;
    // The loop relies on CustomersProfit being the last of the kinds and on their values running
    // from 0 without gaps. A kind added after it would not be tested.
    for (int kind = 0; kind <= static_cast<int>(BoosterType::CustomersProfit); ++kind) {
        // A value of 1 leaves the figures unchanged, so the boosters can pile up without affecting
        // one another.
        BoosterSettings settings = MakeBooster(static_cast<BoosterType>(kind), 1);
        Booster booster("b" + std::to_string(kind), settings, nullptr, nullptr);
        floorKinds += floor.IsBoosterValid(booster) ? "1" : "0";
        elevatorKinds += Elevator().IsBoosterValid(booster) ? "1" : "0";
        floor.SetBooster(booster);
        Elevator().SetBooster(booster);
    }
    // Position n of the string is kind n. The floor accepts 0, 9 and 10, the elevator 0 to 6, so
    // kind 0 is shared and 7 and 8 belong to neither.
    EXPECT_EQ(floorKinds, "10000000011");
    EXPECT_EQ(elevatorKinds, "11111110000");
    // SetBooster was called for every kind, so a refused booster must leave no entry in the active
    // list.
    EXPECT_EQ(floor.ActiveBoosters(), (std::vector<std::string>{"b0", "b9", "b10"}));
    EXPECT_EQ(Elevator().ActiveBoosters().size(), 7u);
}

TEST_F(ElevatorTest, TheLastTripIsStoredOnceTheOfflineProfitWasPaid) {
    Build(1);
    building->TapElevator();
    building->Advance(3);
    // The key is "LastClick" followed directly by the elevator's id. Nothing is written for this
    // first trip, because SetOfflineRemainder has not been called yet.
    EXPECT_FALSE(building->MemorySave().Has("LastClickelevator"));
    Elevator().SetOfflineRemainder(30);
    EXPECT_EQ(Stats().Balance(), 30);
    building->Advance(1);
    const Platform::DateTime tappedAt = building->App().Clock().UtcNow();
    building->TapElevator();
    // Moves the clock on, so that the time of the tap and the current time differ in the checks
    // below.
    building->Advance(2);
    Platform::DateTime stored;
    ASSERT_TRUE(building->Save().TryLoadState("LastClickelevator", stored));
    EXPECT_EQ(stored, tappedAt);
    // Without an active manager the current time is returned, which leaves no time span to pay
    // for. With one, the stored tap counts.
    EXPECT_EQ(Elevator().LastClickTime(), building->App().Clock().UtcNow()) << "no manager: no offline work";
    Elevator().ManagerActive = true;
    EXPECT_EQ(Elevator().LastClickTime(), tappedAt);
}

TEST_F(ElevatorTest, ThePanelShowsTheBalance) {
    Build(1, 1);
    building->FloorStatsAt(0).SetBalance(1500);
    building->TapElevator();
    // 0.5 s down, 2 s loading 100, 0.5 s back, 2 s unloading.
    building->Advance(5.1);
    // The floor holds 1500 but one trip carries 100, so 1400 remain.
    EXPECT_EQ(Stats().Balance(), 100);
    EXPECT_EQ(building->FloorStatsAt(0).Balance(), 1400);
    Stats().SetBalance(2500);
    EXPECT_EQ(building->ElevatorPanel().profitLabel->text, "2.5K");
    Platform::LogCapture capture;
    EXPECT_EQ(building->ElevatorPanel().UpgradableCollector(), &Stats());
    // The test building has no upgrade shop, and opening it must end in one logged error.
    building->ElevatorPanel().OpenUpgradeShop();
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "has no upgrade shop"), 1);
}

}  // namespace
