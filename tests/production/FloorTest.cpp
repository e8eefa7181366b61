/*
 * Runs a floor inside a headless test building on simulated time and checks what a tap sets going:
 * cycles, payments, customers and the return to availability, along with collecting, boosters,
 * buying and the stored tap time. A test seeds the save, starts the building, opens the layout
 * gates, taps and then advances the clock. Payments are seen through the stats' change event and
 * the end of a visit through the floor's availability event. The gates matter, because a tap
 * before they open starts no cycle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "boosters/Booster.h"
#include "boosters/BoosterSettings.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "presentation/IAppearAnimation.h"
#include "production/Customer.h"
#include "production/CustomersController.h"
#include "production/Floor.h"
#include "production/FloorBigUpgradeSettings.h"
#include "production/FloorStats.h"
#include "production/FloorUI.h"
#include "support/TestBuilding.h"

namespace {

using Game::Boosters::Booster;
using Game::Boosters::BoosterSettings;
using Game::Boosters::BoosterType;
using TestSupport::TestBuilding;
using TestSupport::TestBuildingConfig;

// The allowance for events that can only happen on a frame, at 60 frames per second.
constexpr double kFrame = 1.0 / 60.0;

// Only differences between two readings are used, so the clock's starting point does not matter.
double Now() {
    return Platform::Time::time();
}

// Sixty seconds outlasts the 4 seconds a test follows a boosted floor, so the booster does not run
// out on its own.
BoosterSettings MakeBooster(BoosterType type, float value) {
    BoosterSettings settings;
    settings.id = "booster";
    settings.data.BoosterType = type;
    settings.data.Value = value;
    settings.data.DurationSeconds = 60;
    return settings;
}

// What one floor did, relative to the moment it was tapped.
struct Record {
    // The entry at an index here and the one at the same index in balances belong to the same
    // payment.
    std::vector<double> paymentTimes;
    std::vector<double> balances;
    std::vector<double> availableTimes;
};

class FloorTest : public testing::Test {
protected:
    // One floor of the default building, bought (level 1) unless told otherwise.
    void Build(TestBuildingConfig config, std::int32_t level = 1, bool fastForward = false) {
        Platform::HeadlessHostOptions options;
        options.fastForward = fastForward;
        // A second call replaces the building. The new one is constructed before the assignment
        // destroys the old one, and references taken from the old one end with it.
        building = std::make_unique<TestBuilding>(std::move(config), options);
        // The level has to be in the save before the building starts; level 0 stores nothing and
        // leaves the floor unbought.
        if (level > 0)
            building->SeedWorker("floor-1", level);
        building->Start();
    }

    // With the gates open a tap starts a cycle at once instead of asking again half a second
    // later.
    void BuildOpen(TestBuildingConfig config, std::int32_t level = 1, bool fastForward = false) {
        Build(std::move(config), level, fastForward);
        building->OpenLayoutGates();
    }

    // With the defaults a level 1 floor earns 10 every 2 seconds, or 5 per second, and one visit
    // lasts one cycle.
    static TestBuildingConfig OneFloor(float cycleTime = 2, float cycles = 1, std::int32_t customers = 2) {
        TestBuildingConfig config = TestBuilding::DefaultConfig(1);
        config.floors[0] = TestBuilding::MakeFloorSettings("floor-1", 50, cycleTime, 10, customers, cycles);
        return config;
    }

    Game::Floor& Floor() { return building->FloorAt(0); }
    Game::FloorStats& Stats() { return building->FloorStatsAt(0); }

    // Taps the floor now and follows it for `seconds`.
    Record TapAndFollow(double seconds) {
        Record record;
        const double tappedAt = Now();
        // Starts from the present balance, so a second run on the same building records only its
        // own payments.
        double lastBalance = Stats().Balance();
        const auto statsHandle = Stats().AddOnStatsChanged([&] {
            // The event also fires for changes that add no money, so only a growing balance counts
            // as a payment.
            if (Stats().Balance() > lastBalance) {
                record.paymentTimes.push_back(Now() - tappedAt);
                record.balances.push_back(Stats().Balance());
            }
            lastBalance = Stats().Balance();
        });
        const auto availableHandle = Floor().AddOnAvailable(
            [&](Game::Clickable&) { record.availableTimes.push_back(Now() - tappedAt); });
        EXPECT_TRUE(building->TapFloor(0));
        building->Advance(seconds);
        // Both callbacks refer to locals of this method and must be gone before it returns, since
        // the building lives on and may be tapped again.
        Stats().RemoveOnStatsChanged(statsHandle);
        Floor().RemoveOnAvailable(availableHandle);
        return record;
    }

    std::unique_ptr<TestBuilding> building;
};

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
    // A failed assertion here ends this helper, not the calling test, and keeps the loop from
    // reading past the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Events land on the first frame at or after their moment.
        EXPECT_GE(actual[i], expected[i] - 1e-6) << what << " " << i;
        // A payment due at 2 seconds is accepted up to one frame late, at about 2.0167; the tiny
        // extra absorbs rounding.
        EXPECT_LE(actual[i], expected[i] + kFrame + 1e-6) << what << " " << i;
    }
}

struct CycleCase {
    const char* name;
    float cycleTime;
    float cycles;
    std::int32_t customers;
    // Seconds after the tap. With 2.5 cycles of 2 seconds the visit ends at 5, so the third
    // payment comes one second after the second.
    std::vector<double> payments;
};

// The flag picks the host: false steps every frame, true skips ahead. Each case runs both ways
// against the same expected times.
class FloorCycleTest : public FloorTest, public testing::WithParamInterface<std::tuple<CycleCase, bool>> {};

TEST_P(FloorCycleTest, PaysOncePerStartedCycleAndIsAvailableWhenTheCustomersHaveLeft) {
    const auto& [cycle, fastForward] = GetParam();
    BuildOpen(OneFloor(cycle.cycleTime, cycle.cycles, cycle.customers), 1, fastForward);
    // Ten seconds outlast the longest visit of 6, so an extra payment or a second availability
    // would be recorded too.
    const Record record = TapAndFollow(10);

    ExpectTimes(record.paymentTimes, cycle.payments, "payments");
    // The floor becomes free once, at the moment of the last payment.
    ExpectTimes(record.availableTimes, {cycle.payments.back()}, "available");
    std::vector<double> balances;
    // Balances grow by 10 per started cycle. The case with 2.5 cycles also ends at 30, because the
    // shortened last cycle pays in full.
    for (std::size_t i = 1; i <= cycle.payments.size(); ++i)
        balances.push_back(10.0 * static_cast<double>(i));
    EXPECT_EQ(record.balances, balances) << "the same profit at every payment, whatever the customers";
    EXPECT_FALSE(Floor().IsCustomersInside());
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, FloorCycleTest,
    testing::Combine(testing::Values(CycleCase{"OneCycle", 2, 1, 2, {2}},
                                     CycleCase{"ThreeCycles", 2, 3, 2, {2, 4, 6}},
                                     CycleCase{"FractionalCycles", 2, 2.5f, 3, {2, 4, 5}},
                                     CycleCase{"ThreeCyclesWithoutCustomers", 2, 3, 0, {2, 4, 6}}),
                     testing::Bool()),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names and needs them unique,
        // so the host kind is appended to the case name.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "FastForward" : "FrameByFrame");
    });

TEST_F(FloorTest, FastForwardingGivesTheSameCyclesAsSteppingEveryFrame) {
    std::vector<Record> runs;
    std::vector<std::int64_t> frames;
    for (const bool fast : {false, true}) {
        TestBuildingConfig config = OneFloor(1.5f, 2.5f, 3);
        BuildOpen(std::move(config), 1, fast);
        // A visit lasts 1.5 x 2.5 = 3.75 seconds, so 4.5 covers it and the next tap finds the
        // floor free.
        runs.push_back(TapAndFollow(4.5));
        // A second tap right when the floor is free again, as a manager would.
        runs.push_back(TapAndFollow(4.5));
        frames.push_back(building->Host().ExecutedFrames());
    }
    // Runs 0 and 1 come from the stepping host, 2 and 3 from the fast one. The times are compared
    // exactly, so both hosts have to place the events on the same frames.
    EXPECT_EQ(runs[0].paymentTimes, runs[2].paymentTimes);
    EXPECT_EQ(runs[0].balances, runs[2].balances);
    EXPECT_EQ(runs[1].paymentTimes, runs[3].paymentTimes);
    EXPECT_EQ(runs[1].balances, runs[3].balances);
    EXPECT_EQ(runs[1].availableTimes, runs[3].availableTimes);
    EXPECT_LT(frames[1], frames[0]) << "the fast host skipped frames";
}

TEST_F(FloorTest, TheCustomersVisitDuringTheCycleAndAreBackInThePoolAtItsEnd) {
    // Three cycles of 2 seconds make a visit of 6, shared by two customers at 3 seconds each.
    BuildOpen(OneFloor(2, 3, 2));
    Game::CustomersController& customers = building->Customers(0);
    ASSERT_EQ(customers.Pool().size(), 2u) << "one customer per template";
    // Counts neither customers in the pool nor the one picked but still waiting, so the result is
    // the number inside.
    const auto visiting = [&] { return building->App().FindObjectsOfType<Game::Customer>().size(); };
    building->TapFloor(0);
    EXPECT_TRUE(customers.Pool().empty()) << "both are picked at the tap";
    building->Advance(1);
    EXPECT_EQ(visiting(), 1u) << "the first of two customers is inside for the first 3 seconds";
    // Four seconds after the tap: the first customer left at 3 and is back in the pool.
    building->Advance(3);
    EXPECT_EQ(visiting(), 1u) << "the second one now";
    EXPECT_EQ(customers.Pool().size(), 1u);
    // At 6.1 seconds the visit is over; the extra tenth leaves room for the frame on which it
    // ends.
    building->Advance(2.1);
    EXPECT_EQ(visiting(), 0u);
    EXPECT_EQ(customers.Pool().size(), 2u);
    EXPECT_FALSE(Floor().IsCustomersInside());
}

TEST_F(FloorTest, TapsDuringACycleAreIgnored) {
    BuildOpen(OneFloor(2, 1));
    int available = 0;
    Floor().AddOnAvailable([&](Game::Clickable&) { ++available; });
    building->TapFloor(0);
    // Halfway through the 2-second cycle, so the next tap finds customers inside. Two taps then
    // give one payment of 10 and one availability.
    building->Advance(1);
    EXPECT_TRUE(Floor().IsCustomersInside());
    building->TapFloor(0);
    building->Advance(3);
    EXPECT_EQ(Stats().Balance(), 10);
    EXPECT_EQ(available, 1);
}

TEST_F(FloorTest, ATapBeforeTheLayoutIsReadyOnlyAsksAgainHalfASecondLater) {
    // The gates stay closed here, so the first tap comes too early. They open without help in the
    // frames that follow.
    Build(OneFloor(2, 1));
    // A hired manager taps on every availability.
    std::vector<double> available;
    // Clicking from inside the event is what a manager does. Each refused tap leads to one later
    // event, so the floor keeps being tried without a loop in the same frame.
    Floor().AddOnAvailable([&](Game::Clickable& worker) {
        available.push_back(Now());
        worker.Click();
    });
    building->StepFrames(1);
    ASSERT_EQ(available.size(), 1u) << "a bought floor reports itself available when it starts";
    EXPECT_FALSE(Floor().IsCustomersInside());
    // Just short of the half second, where no second event may have come yet.
    building->Advance(0.49);
    EXPECT_FALSE(Floor().IsCustomersInside());
    EXPECT_EQ(available.size(), 1u);
    // Brings the total to 0.52 seconds, past the half second plus one frame of about 0.0167.
    building->Advance(0.03);
    ASSERT_EQ(available.size(), 2u);
    EXPECT_NEAR(available[1] - available[0], 0.5, kFrame + 1e-6);
    EXPECT_TRUE(Floor().IsCustomersInside())
        << "the gate is open by now and the manager's tap starts a cycle";
    building->Advance(2);
    EXPECT_EQ(Stats().Balance(), 10);
}

TEST_F(FloorTest, AFloorWithoutAPositiveCycleLogsEveryTapAndNeverWorks) {
    BuildOpen(OneFloor(0, 1));
    int available = 0;
    Floor().AddOnAvailable([&](Game::Clickable&) { ++available; });
    Platform::LogCapture capture;
    // Both taps log, so the error is not held back after the first. Unlike a tap at closed gates,
    // these schedule no later availability.
    building->TapFloor(0);
    building->TapFloor(0);
    building->Advance(3);
    EXPECT_EQ(capture.Count(Platform::LogLevel::Error, "currentProfitUpdateTime <= 0"), 2);
    EXPECT_FALSE(Floor().IsCustomersInside());
    EXPECT_EQ(Stats().Balance(), 0);
    EXPECT_EQ(available, 0);
    EXPECT_EQ(Floor().CoinsPerSecond(), 0) << "the offline profit must not count an idle floor";
}

TEST_F(FloorTest, AFloorNotBoughtProducesNothingWhenTapped) {
    // Level 0 seeds no save entry, so the floor exists in the building but has not been bought.
    BuildOpen(OneFloor(2, 1), 0);
    int available = 0;
    Floor().AddOnAvailable([&](Game::Clickable&) { ++available; });
    building->TapFloor(0);
    building->Advance(3);
    EXPECT_FALSE(Floor().IsActive());
    EXPECT_EQ(Stats().Balance(), 0);
    EXPECT_EQ(available, 0);
}

// Taken plus left equals the balance in every case, so no coins appear or vanish. A negative
// capacity takes nothing instead of adding to the balance.
struct CollectCase {
    double balance;
    double capacity;
    double taken;
    double left;
};

class FloorCollectTest : public FloorTest, public testing::WithParamInterface<CollectCase> {};

TEST_P(FloorCollectTest, TakesAtMostTheCapacityAndSavesWhatIsLeft) {
    const CollectCase c = GetParam();
    BuildOpen(OneFloor());
    // Set before the listener is added, so this change is not counted below.
    Stats().SetBalance(c.balance);
    int changes = 0;
    Stats().AddOnStatsChanged([&] { ++changes; });
    EXPECT_EQ(Floor().Collect(c.capacity), c.taken);
    EXPECT_EQ(Stats().Balance(), c.left);
    // One event per collection, even when nothing was taken, as with an empty balance or a
    // negative capacity.
    EXPECT_EQ(changes, 1);
    Game::ClickableStats::SaveData stored;
    ASSERT_TRUE(building->Save().TryLoadState("floor-1", stored));
    EXPECT_EQ(stored.Balance, c.left);
}

INSTANTIATE_TEST_SUITE_P(Amounts, FloorCollectTest,
                         testing::Values(CollectCase{250, 100, 100, 150}, CollectCase{250, 300, 250, 0},
                                         CollectCase{250, 250, 250, 0}, CollectCase{0, 100, 0, 0},
                                         CollectCase{250, -5, 0, 250}));

TEST_F(FloorTest, CollectAllEmptiesTheBalance) {
    BuildOpen(OneFloor());
    Stats().SetBalance(75);
    EXPECT_EQ(Floor().CollectAll(), 75);
    EXPECT_EQ(Stats().Balance(), 0);
    // The collection point lies at the floor's depth, in the middle of the other two axes.
    EXPECT_EQ(Floor().CollectionPoint(), Platform::Vector3(0, building->FloorDepth(0), 0));
}

// The value multiplies the one figure its type stands for: 2 doubles the profit, 0.5 halves the
// cycle or the price.
struct BoosterCase {
    const char* name;
    BoosterType type;
    float value;
};

class FloorBoosterTest : public FloorTest, public testing::WithParamInterface<BoosterCase> {};

// Level 4 with a milestone at 5: boosted, upgraded through the milestone, cancelled.
TEST_P(FloorBoosterTest, ACancelAfterUpgradesLeavesTheUnboostedFiguresOfTheNewLevel) {
    const BoosterCase c = GetParam();
    TestBuildingConfig config = OneFloor(2, 1);
    auto milestone = std::make_shared<Game::FloorBigUpgradeSettings>();
    milestone->requiredLevel = 5;
    milestone->profitMultiplier = 3;
    milestone->profitUpdateTimeMultiplier = 0.5f;
    config.floors[0]->bigUpgradeSettings = {milestone};
    // Copied before the config is moved into the building. The new id gives the copy its own save
    // entry, so the two floors do not share a level.
    auto reference = std::make_shared<Game::FloorSettings>(*config.floors[0]);
    reference->id = "reference";
    BuildOpen(std::move(config), 4);
    building->SeedWorker("reference", 5);
    // Reads level 5 from the save on construction and gets no booster, which makes it the
    // yardstick for the cancelled floor.
    Game::FloorStats unboosted(&building->Save(), nullptr, nullptr, nullptr, reference);

    // The three figures are read before the booster is set, as the base for what it should change.
    const double profit = Stats().CurrentProfitPerTime();
    const float time = Stats().CurrentProfitUpdateTime();
    const double price = Stats().CurrentUpgradePrice();
    BoosterSettings settings = MakeBooster(c.type, c.value);
    Booster booster("booster", settings, nullptr, nullptr);
    Floor().SetBooster(booster);
    ASSERT_EQ(Floor().ActiveBoosters().size(), 1u);
    const auto v = static_cast<double>(c.value);
    // One of the three figures moves with each type and the other two must stay as they were.
    EXPECT_DOUBLE_EQ(Stats().CurrentProfitPerTime(),
                     c.type == BoosterType::CustomersProfit ? profit * v : profit);
    EXPECT_FLOAT_EQ(Stats().CurrentProfitUpdateTime(),
                    c.type == BoosterType::CustomersProfitUpdateTime ? time * c.value : time);
    EXPECT_DOUBLE_EQ(Stats().CurrentUpgradePrice(), c.type == BoosterType::UpgradeSale ? price * v : price);

    // Buys level 5 and its milestone while the booster runs. For the profit booster, level 4 pays
    // 17.28, or 34.56 boosted; after the cancel the floor must pay 51.84. Putting back the 17.28
    // from before the booster would lose the upgrade.
    Stats().Upgrade(1);
    Floor().CancelBooster(booster);
    EXPECT_TRUE(Floor().ActiveBoosters().empty());
    // A tolerance is used because multiplying by a booster and undoing it may round differently
    // from never having applied it.
    EXPECT_NEAR(Stats().CurrentProfitPerTime(), unboosted.CurrentProfitPerTime(), 1e-6 * profit);
    EXPECT_FLOAT_EQ(Stats().CurrentProfitUpdateTime(), unboosted.CurrentProfitUpdateTime());
    EXPECT_NEAR(Stats().CurrentUpgradePrice(), unboosted.CurrentUpgradePrice(), 1e-5 * price);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FloorBoosterTest,
                         testing::Values(BoosterCase{"Profit", BoosterType::CustomersProfit, 2},
                                         BoosterCase{"CycleTime", BoosterType::CustomersProfitUpdateTime,
                                                     0.5f},
                                         BoosterCase{"Sale", BoosterType::UpgradeSale, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FloorTest, ABoostedCycleTimeShortensTheNextCycle) {
    BuildOpen(OneFloor(2, 3));
    BoosterSettings settings = MakeBooster(BoosterType::CustomersProfitUpdateTime, 0.5f);
    Booster booster("faster", settings, nullptr, nullptr);
    Floor().SetBooster(booster);
    const Record record = TapAndFollow(4);
    // The 2-second cycle becomes 1 second, so three cycles pay at 1, 2 and 3, and 10 coins per
    // cycle is 10 per second.
    ExpectTimes(record.paymentTimes, {1, 2, 3}, "payments");
    EXPECT_DOUBLE_EQ(Floor().CoinsPerSecond(), 10);
}

TEST_F(FloorTest, BuyingAFloorGivesItLevelOneThenItsStartCoinsAndShowsIt) {
    // Finishes at once, so nothing the floor leaves to the callback is still pending when
    // SetActive returns. The callback may be empty and is checked before the call.
    struct CountingAppear final : Platform::Component, UI::IAppearAnimation {
        int shown = 0;
        void Appear(std::function<void()> callback) override {
            ++shown;
            if (callback)
                callback();
        }
        void Disappear(std::function<void()> callback) override {
            if (callback)
                callback();
        }
    };
    TestBuildingConfig config = OneFloor();
    config.floorStartCoins = 25;
    BuildOpen(std::move(config), 0);
    auto& appear = Floor().gameObject().AddComponent<CountingAppear>();
    Floor().appearAnimation = &appear;
    std::vector<std::pair<std::int32_t, double>> changes;
    // Records level and balance at every event, which makes the order visible: level 1 with no
    // coins first, then the 25 start coins.
    Stats().AddOnStatsChanged([&] { changes.emplace_back(Stats().Level(), Stats().Balance()); });
    int available = 0;
    Floor().AddOnAvailable([&](Game::Clickable&) { ++available; });

    Floor().SetActive(false);
    EXPECT_FALSE(Floor().IsActive()) << "false shows nothing";
    Floor().SetActive(true);
    EXPECT_EQ(changes, (std::vector<std::pair<std::int32_t, double>>{{1, 0}, {1, 25}}));
    EXPECT_EQ(appear.shown, 1);
    EXPECT_EQ(available, 1);

    // Shown again (as at every start) it keeps its level and balance.
    Floor().SetActive(true);
    EXPECT_EQ(Stats().Level(), 1);
    EXPECT_EQ(Stats().Balance(), 25);
    EXPECT_EQ(appear.shown, 2);
    EXPECT_EQ(available, 2);
}

TEST_F(FloorTest, TheLastTapIsStoredOnlyOnceTheOfflineProfitWasPaid) {
    BuildOpen(OneFloor(2, 1));
    Game::IGameSaveProvider& save = building->Save();
    building->TapFloor(0);
    // Long enough for the 2-second cycle to end and pay 10.
    building->Advance(2.5);
    EXPECT_FALSE(building->MemorySave().Has("LastClickfloor-1")) << "the last run's time is still needed";

    const Platform::DateTime paidAt = building->App().Clock().UtcNow();
    // Adds 40 to the 10 earned and, now that the previous tap time has been used, stores the
    // present time in its place.
    Floor().SetOfflineRemainder(40);
    EXPECT_TRUE(Floor().IsOfflineProfitCalculated());
    EXPECT_EQ(Stats().Balance(), 50);
    Platform::DateTime stored;
    ASSERT_TRUE(save.TryLoadState("LastClickfloor-1", stored));
    EXPECT_EQ(stored, paidAt);

    // Moves the clock on, so the time of the next tap differs from the time of the offline
    // payment.
    building->Advance(3);
    const Platform::DateTime tappedAt = building->App().Clock().UtcNow();
    building->TapFloor(0);
    ASSERT_TRUE(save.TryLoadState("LastClickfloor-1", stored));
    EXPECT_EQ(stored, tappedAt);

    // Only a floor with a manager kept working while the game was closed.
    building->Advance(5);
    const Platform::DateTime now = building->App().Clock().UtcNow();
    // Without a manager the answer is the present time, which leaves no time away to be paid for.
    EXPECT_EQ(Floor().LastClickTime(), now);
    Floor().ManagerActive = true;
    EXPECT_EQ(Floor().LastClickTime(), tappedAt);
}

TEST_F(FloorTest, TheLastTapTimeIsNowWithoutAStoredTapOrForAFloorNotBought) {
    Build(OneFloor(), 0);
    // Stored by hand, so the answer can be told apart from the clock's present time.
    building->MemorySave().SaveState("LastClickfloor-1", Platform::DateTime::FromCivil(2025, 1, 1));
    building->OpenLayoutGates();
    // With a manager in place, the answer depends only on whether the floor is bought and whether
    // a tap is stored.
    Floor().ManagerActive = true;
    EXPECT_EQ(Floor().LastClickTime(), building->App().Clock().UtcNow());
    // Buying makes the stored tap count and does not overwrite it.
    Floor().SetActive(true);
    EXPECT_EQ(Floor().LastClickTime(), Platform::DateTime::FromCivil(2025, 1, 1));
    building->MemorySave().RemoveSaveData("LastClickfloor-1");
    EXPECT_EQ(Floor().LastClickTime(), building->App().Clock().UtcNow());
}

TEST_F(FloorTest, ThePanelShowsTheBalanceAndTheProfitTextFollowsTheLanguage) {
    BuildOpen(OneFloor(2, 1));
    building->TapFloor(0);
    building->Advance(2.1);
    EXPECT_EQ(building->FloorPanelLabel(0).text, "10");
    Stats().SetBalance(12345);
    // The panel follows the balance at once and shortens it to thousands with two decimals: 12345
    // becomes 12.35K.
    EXPECT_EQ(building->FloorPanelLabel(0).text, "12.35K");
    EXPECT_EQ(Stats().CurrentProfit(), "5/sec");
    building->App().GetLocalization().SetLanguage("Russian");
    // The text is put together with the language set at the time of the call, so the same stats
    // answer differently after the switch.
    EXPECT_EQ(Stats().CurrentProfit(), "5/сек");

    Platform::LogCapture capture;
    EXPECT_EQ(building->FloorPanel(0).UpgradableFloor(), &Stats());
    building->FloorPanel(0).OpenUpgradeShop();
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "has no upgrade shop"), 1);
}

TEST_F(FloorTest, AFloorWithoutSettingsOrFactoryLogsAndStaysIdle) {
    TestBuildingConfig config = OneFloor();
    config.floors[0] = nullptr;
    // Capturing starts before the building does, because the missing settings are reported while
    // it is set up.
    Platform::LogCapture capture;
    BuildOpen(std::move(config), 0);
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "has no settings"), 1);
    EXPECT_EQ(Floor().Stats(), nullptr);
    EXPECT_FALSE(Floor().IsActive());
    // Without settings the floor has no stats, so tapping, collecting and the earnings figure all
    // have to cope with a null there; the last two answer 0.
    building->TapFloor(0);
    EXPECT_EQ(Floor().CollectAll(), 0);
    EXPECT_EQ(Floor().CoinsPerSecond(), 0);
}

}  // namespace
