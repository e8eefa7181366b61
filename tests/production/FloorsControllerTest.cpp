/*
 * Checks how the floors controller offers floors for sale one after another, in a headless
 * building with a bank, a buy panel and an elevator. Build seeds the owned floors, starts the
 * building and opens the layout gates, at which point the offer is placed. A press of the panel's
 * button then takes coins from the bank, opens the floor, adds it to the elevator's stops and
 * moves the offer on. The tests read the result from the panel's position and price, the stops,
 * the recorded purchases and the quest reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "production/Collector.h"
#include "production/Elevator.h"
#include "production/Floor.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorsController.h"
#include "shell/Bank.h"
#include "support/TestBuilding.h"

namespace {

using Game::Quests::QuestType;
using TestSupport::TestBuilding;
using TestSupport::TestBuildingConfig;

// Three floors for 50, 500 and 5000 coins.
class FloorsControllerTest : public testing::Test {
protected:
    void Build(int ownedFloors, double coins = 1000,
               TestBuildingConfig config = TestBuilding::DefaultConfig(3)) {
        // Replaces whatever balance the config carries, so the coins argument decides what can be
        // bought.
        config.bankBaseCoins = coins;
        building = std::make_unique<TestBuilding>(std::move(config));
        // Floor ids count from 1 while the list counts from 0, so two owned floors are floor-1 and
        // floor-2 at indexes 0 and 1.
        for (int i = 0; i < ownedFloors; ++i)
            building->SeedWorker("floor-" + std::to_string(i + 1), 1);
        building->Start();
        building->OpenLayoutGates();
    }

    [[nodiscard]] std::vector<Game::ICollectable*> Stops() const { return building->Carrier().Stops(); }
    // Gives the floors at these indexes as the elevator would list them; comparing pointers checks
    // both identity and order.
    [[nodiscard]] std::vector<Game::ICollectable*> Floors(std::initializer_list<std::size_t> indexes) const {
        std::vector<Game::ICollectable*> floors;
        for (const std::size_t i : indexes)
            floors.push_back(&building->FloorAt(i));
        return floors;
    }
    [[nodiscard]] Platform::Vector3 PanelPosition() const {
        return building->BuyPanel().transform().position();
    }

    std::unique_ptr<TestBuilding> building;
};

TEST_F(FloorsControllerTest, ANewGameOffersTheFirstFloorAndTheElevatorHasNoStops) {
    Build(0);
    EXPECT_TRUE(Stops().empty());
    EXPECT_EQ(building->Controller().FloorForSell(), 0);
    EXPECT_EQ(PanelPosition(), building->FloorAt(0).transform().position());
    EXPECT_EQ(building->BuyPanelPrice().text, "50");
    EXPECT_TRUE(building->BuyPanelButton().interactable);
    // The number of owned floors is reported at the start even when it is zero.
    EXPECT_EQ(building->QuestAmounts(QuestType::OpenFloor), std::vector<double>{0});
    EXPECT_TRUE(building->Analytics().boughtFloors.empty());
}

TEST_F(FloorsControllerTest, OwnedFloorsBecomeStopsInListOrderAndTheOfferIsTheNextFloor) {
    Build(2);
    // Floors that were already owned become stops without being bought again.
    EXPECT_EQ(Stops(), Floors({0, 1}));
    EXPECT_EQ(building->Controller().FloorForSell(), 2);
    EXPECT_EQ(PanelPosition(), building->FloorAt(2).transform().position());
    EXPECT_EQ(building->BuyPanelPrice().text, "5K");
    EXPECT_FALSE(building->BuyPanelButton().interactable) << "1000 coins do not buy a floor of 5000";
    // One report with the total, not one for each owned floor.
    EXPECT_EQ(building->QuestAmounts(QuestType::OpenFloor), std::vector<double>{2});
}

TEST_F(FloorsControllerTest, EachPurchaseOpensTheFloorAddsItAsAStopAndMovesTheOfferOn) {
    Build(0, 10000);
    Game::Bank& bank = building->GetBank();
    // 10000 less 50, then 500, then 5000.
    const std::vector<double> coinsAfter{9950, 9450, 4450};
    for (std::size_t i = 0; i < 3; ++i) {
        // Press answers false on a disabled button, and stopping here keeps one refused purchase
        // from confusing the checks that follow.
        ASSERT_TRUE(building->BuyPanelButton().Press()) << "floor " << i;
        EXPECT_TRUE(building->FloorAt(i).IsActive());
        EXPECT_EQ(building->FloorStatsAt(i).Level(), 1);
        EXPECT_EQ(bank.Coins(), coinsAfter[i]);
        EXPECT_EQ(building->Controller().FloorForSell(), static_cast<std::int32_t>(i + 1));
        // After the third purchase the offer is 3, one past the last index, where there is no
        // floor for the panel to stand at.
        if (i + 1 < 3) {
            EXPECT_EQ(PanelPosition(), building->FloorAt(i + 1).transform().position());
        }
    }
    EXPECT_EQ(Stops(), Floors({0, 1, 2}));
    // Purchases are logged by floor number, which starts at 1.
    EXPECT_EQ(building->Analytics().boughtFloors, (std::vector<std::int32_t>{1, 2, 3}));
    // The leading 0 comes from the start, followed by the new total after each purchase.
    EXPECT_EQ(building->QuestAmounts(QuestType::OpenFloor), (std::vector<double>{0, 1, 2, 3}));

    // Every floor is owned: the panel is hidden for good and sells nothing more.
    EXPECT_FALSE(building->BuyPanel().gameObject().activeSelf());
    building->BuyPanel().Buy();
    // Points the offer back at a floor that is already owned; it must neither bring the panel back
    // nor charge for the floor again.
    building->Controller().SetFloorForSell(2);
    EXPECT_FALSE(building->BuyPanel().gameObject().activeSelf()) << "an offer does not show a hidden panel";
    building->BuyPanel().Buy();
    EXPECT_EQ(bank.Coins(), 4450);
    EXPECT_EQ(building->Analytics().boughtFloors.size(), 3u);
}

TEST_F(FloorsControllerTest, WithoutEnoughCoinsThePanelCannotBePressedAndABuyChangesNothing) {
    Build(1, 400);
    EXPECT_FALSE(building->BuyPanelButton().interactable);
    EXPECT_FALSE(building->BuyPanelButton().Press());
    // Calls the purchase without going through the button, so the panel itself has to compare the
    // price with the coins.
    building->BuyPanel().Buy();
    EXPECT_EQ(building->GetBank().Coins(), 400);
    EXPECT_FALSE(building->FloorAt(1).IsActive());
    EXPECT_EQ(building->Controller().FloorForSell(), 1);

    // Exactly the price of the second floor. The button follows changes in the bank, with no new
    // offer needed.
    building->GetBank().AddCoins(100);
    EXPECT_TRUE(building->BuyPanelButton().interactable) << "500 coins are enough at once";
    building->GetBank().TryWithdrawCoins(1);
    EXPECT_FALSE(building->BuyPanelButton().interactable) << "and 499 are not";
}

TEST_F(FloorsControllerTest, TheOfferMovesStrictlyForwardFromTheFirstFloorNotOwned) {
    // Floor 2 owned without floor 1 (a building whose list was reordered): the offer starts at floor 1
    // and then steps to the next index, not to the next floor that is not owned.
    TestBuildingConfig config = TestBuilding::DefaultConfig(3);
    // Set up by hand, because the fixture's Build owns floors from the first one on without gaps.
    config.bankBaseCoins = 10000;
    building = std::make_unique<TestBuilding>(std::move(config));
    building->SeedWorker("floor-2", 4);
    building->Start();
    building->OpenLayoutGates();
    EXPECT_EQ(building->Controller().FloorForSell(), 0);
    EXPECT_EQ(Stops(), Floors({1}));
    building->BuyPanelButton().Press();
    // The offer now stands on a floor that was already owned, at its usual price of 500.
    EXPECT_EQ(building->Controller().FloorForSell(), 1);
    EXPECT_EQ(building->BuyPanelPrice().text, "500");
}

TEST_F(FloorsControllerTest, WritingTheOfferMovesThePanel) {
    Build(0);
    building->Controller().SetFloorForSell(2);
    EXPECT_EQ(PanelPosition(), building->FloorAt(2).transform().position());
    EXPECT_EQ(building->BuyPanel().Price(), 5000);
    // The highest value is the number of floors, 3, which means that nothing is left to sell and
    // therefore hides the panel.
    building->Controller().SetFloorForSell(7);
    EXPECT_EQ(building->Controller().FloorForSell(), 3) << "kept within the list";
    EXPECT_FALSE(building->BuyPanel().gameObject().activeSelf());
}

TEST_F(FloorsControllerTest, ThePanelsTextsComeFromTheLocalizationTable) {
    Build(0);
    EXPECT_EQ(building->BuyPanelTitle().text, "New floor");
    building->App().GetLocalization().SetLanguage("Russian");
    // The title changes with the language on the existing panel, with no new building or offer.
    EXPECT_EQ(building->BuyPanelTitle().text, "Новый этаж");
}

TEST_F(FloorsControllerTest, ABuildingWithoutBuyPanelOrElevatorLogsWhatIsMissing) {
    TestBuildingConfig noPanel = TestBuilding::DefaultConfig(2);
    noPanel.withBuyPanel = false;
    {
        // The inner scope ends this capture before the second building is made, so each count
        // covers one building.
        Platform::LogCapture capture;
        Build(1, 1000, noPanel);
        EXPECT_EQ(capture.Count(Platform::LogLevel::Error, "No Floor Buy Panel found in hierarchy."), 1);
        // The offer and the stops are worked out even when there is no panel to show them.
        EXPECT_EQ(building->Controller().FloorForSell(), 1);
        EXPECT_EQ(Stops(), Floors({0}));
    }

    TestBuildingConfig noElevator = TestBuilding::DefaultConfig(2);
    noElevator.withElevator = false;
    Platform::LogCapture capture;
    Build(0, 1000, noElevator);
    EXPECT_EQ(capture.Count(Platform::LogLevel::Error, "No ElevatorController found in hierarchy."), 1);
    EXPECT_EQ(building->Controller().GetElevator(), nullptr);
    // Buying must not depend on the elevator: the floor opens and the offer moves on although
    // there is nowhere to add a stop.
    ASSERT_TRUE(building->BuyPanelButton().Press());
    EXPECT_TRUE(building->FloorAt(0).IsActive()) << "floors can still be bought";
    EXPECT_EQ(building->Controller().FloorForSell(), 1);
}

TEST_F(FloorsControllerTest, NothingIsSoldBeforeTheOfferIsPlaced) {
    // The default balance of 1000 would pay for the first floor at 50, so a refused purchase below
    // is not due to a lack of coins.
    building = std::make_unique<TestBuilding>(TestBuilding::DefaultConfig(3));
    building->Start();
    // One frame starts the components but is not enough for the layout gates, so the controller
    // has not placed its offer yet.
    building->StepFrames(1);
    EXPECT_FALSE(building->Controller().IsInitialized());
    building->BuyPanel().Buy();
    EXPECT_EQ(building->GetBank().Coins(), 1000);
    EXPECT_FALSE(building->FloorAt(0).IsActive());
    // Opening the gates completes the set-up, and the first floor is offered with no further call.
    building->OpenLayoutGates();
    EXPECT_TRUE(building->Controller().IsInitialized());
    EXPECT_EQ(building->Controller().FloorForSell(), 0);
}

}  // namespace
