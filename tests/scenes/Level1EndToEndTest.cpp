#include <gtest/gtest.h>

#include "Level1TestHost.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/input/WorldClickable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/ScaleAppearAnimation.h"
#include "production/Collector.h"
#include "production/CollectorUpgradeShop.h"
#include "production/Elevator.h"
#include "production/ElevatorStats.h"
#include "production/Floor.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorStats.h"
#include "production/FloorUI.h"
#include "production/FloorsController.h"
#include "production/FloorsUpgradeShop.h"
#include "production/StatUI.h"
#include "production/UpgradeShop.h"
#include "scenes/UpgradeShopControls.h"
#include "scenes/WorkerView.h"
#include "shell/Bank.h"
#include "shell/Formatter.h"

namespace {

using Game::Level1Objects;

// The shipped game, played the way a person plays it: through the buy panel, the tap areas of the world,
// and the panels' and the upgrade shop's buttons.
class Level1EndToEnd : public ::testing::Test {
protected:
    Game::Floor& FirstFloor() { return *game.level.floors.at(0); }
    Game::FloorStats& FirstFloorStats() { return *FirstFloor().Stats(); }
    Game::Bank& TheBank() { return *game.level.bank; }
    Platform::GameObject& ShopSheet() {
        return *dynamic_cast<UI::ScaleAppearAnimation*>(game.level.upgradeShop->appearAnimation)->alert;
    }

    SceneTest::Level1Host game;
};

TEST_F(Level1EndToEnd, StartTapCarryCollectBuyUpgradeAndRestart) {
    Platform::LogCapture log;
    game.Start();
    ASSERT_TRUE(game.registered);
    ASSERT_TRUE(game.InLevel());
    ASSERT_TRUE(game.level.IsComplete());
    const double baseCoins = TheBank().Coins();
    Game::FloorBuyPanel& buyPanel = *game.level.buyPanel;

    // Start: the first floor is on offer, affordable from the coins of a new game.
    ASSERT_TRUE(buyPanel.HasOffer());
    const double firstPrice = FirstFloor().SellingPrice();
    EXPECT_EQ(buyPanel.Price(), firstPrice);
    EXPECT_EQ(buyPanel.transform().position(), FirstFloor().transform().position());
    EXPECT_TRUE(buyPanel.buyButton->interactable);
    EXPECT_FALSE(FirstFloor().IsActive());
    // A floor not bought yet ignores taps.
    EXPECT_TRUE(Level1Objects::TapOf(FirstFloor())->Click());
    EXPECT_FALSE(FirstFloor().IsCustomersInside());

    // Buy: the price leaves the bank, the floor opens with its start coins and the offer moves on.
    ASSERT_TRUE(buyPanel.buyButton->Press());
    EXPECT_EQ(TheBank().Coins(), baseCoins - firstPrice);
    ASSERT_TRUE(FirstFloor().IsActive());
    const double startCoins = FirstFloor().startCoins;
    EXPECT_EQ(FirstFloorStats().Balance(), startCoins);
    EXPECT_EQ(game.level.floorsController->FloorForSell(), 1);
    EXPECT_EQ(buyPanel.Price(), game.level.floors[1]->SellingPrice());
    EXPECT_EQ(buyPanel.transform().position(), game.level.floors[1]->transform().position());
    EXPECT_TRUE(Level1Objects::ViewOf(FirstFloor())->ShowsOwned());

    // Tap: one work cycle pays the floor's profit into its balance.
    const double profit = FirstFloorStats().CurrentProfitPerTime();
    const float cycle =
        FirstFloorStats().CurrentProfitUpdateTime() * FirstFloorStats().AmountOfCyclesPerCustomer();
    ASSERT_TRUE(Level1Objects::TapOf(FirstFloor())->Click());
    EXPECT_TRUE(FirstFloor().IsCustomersInside());
    game.Advance(cycle * 0.5);
    EXPECT_EQ(FirstFloorStats().Balance(), startCoins) << "no payment before the cycle ends";
    game.Advance(cycle * 0.5 + 0.1);
    EXPECT_FALSE(FirstFloor().IsCustomersInside());
    const double floorCoins = startCoins + profit;
    EXPECT_NEAR(FirstFloorStats().Balance(), floorCoins, 1e-9);
    EXPECT_EQ(FirstFloor().GetComponent<Game::FloorUI>()->profitLabel->text,
              Utilities::Formatter::FormatNumberWithMultiplier(FirstFloorStats().Balance()));

    // Carry: the car fetches the floor's coins; collect: the bank collector moves them into the bank.
    Game::Elevator& elevator = *game.level.elevator;
    ASSERT_TRUE(Level1Objects::TapOf(elevator)->Click());
    EXPECT_TRUE(elevator.IsMoving());
    game.Advance(30);
    EXPECT_FALSE(elevator.IsMoving());
    EXPECT_EQ(FirstFloorStats().Balance(), 0);
    EXPECT_EQ(elevator.Stats()->Balance(), 0) << "the bank collector empties the elevator";
    const double afterCollect = baseCoins - firstPrice + floorCoins;
    EXPECT_NEAR(TheBank().Coins(), afterCollect, 1e-9);

    // Upgrade: the floor's panel opens the shop on the floor; one level is bought through its buttons.
    Platform::Button* upgrade = Level1Objects::UpgradeButtonOf(FirstFloor());
    ASSERT_NE(upgrade, nullptr);
    EXPECT_FALSE(ShopSheet().activeSelf());
    ASSERT_TRUE(upgrade->Press());
    Game::Shop::UpgradeShop& shop = *game.level.upgradeShop;
    EXPECT_TRUE(shop.IsOpen());
    EXPECT_EQ(shop.Target(), static_cast<Game::IUpgradable*>(&FirstFloorStats()));
    EXPECT_TRUE(ShopSheet().activeSelf());
    EXPECT_TRUE(shop.floorsUpgradeShop->gameObject().activeSelf());
    EXPECT_FALSE(shop.collectorUpgradeShop->gameObject().activeSelf());
    ASSERT_TRUE(game.level.shopControls->CountButton(1)->Press());
    const double levelPrice = FirstFloorStats().CurrentUpgradePrice();
    EXPECT_EQ(shop.CurrentPrice(), levelPrice);
    ASSERT_TRUE(shop.buy->Press());
    EXPECT_EQ(FirstFloorStats().Level(), 2);
    EXPECT_NEAR(TheBank().Coins(), afterCollect - levelPrice, 1e-9);
    ASSERT_TRUE(game.level.shopControls->closeButton->Press());
    EXPECT_FALSE(shop.IsOpen());
    game.Advance(1);
    EXPECT_FALSE(ShopSheet().activeSelf()) << "the sheet has folded away";

    // Restart: what was bought and earned is still there, and the offer is still the second floor.
    const double coinsBeforeRestart = TheBank().Coins();
    game.Restart(Platform::TimeSpan::FromMinutes(5));
    ASSERT_TRUE(game.InLevel());
    ASSERT_TRUE(game.level.IsComplete());
    EXPECT_TRUE(FirstFloor().IsActive());
    EXPECT_EQ(FirstFloorStats().Level(), 2);
    EXPECT_NEAR(TheBank().Coins(), coinsBeforeRestart, 1e-9);
    EXPECT_EQ(game.level.floorsController->FloorForSell(), 1);
    EXPECT_EQ(game.level.buyPanel->Price(), game.level.floors[1]->SellingPrice());
    EXPECT_TRUE(Level1Objects::ViewOf(FirstFloor())->ShowsOwned());
    // The restored floor works again at once.
    ASSERT_TRUE(Level1Objects::TapOf(FirstFloor())->Click());
    EXPECT_TRUE(FirstFloor().IsCustomersInside());

    EXPECT_EQ(log.Texts(Platform::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(Level1EndToEnd, TheElevatorsPanelOpensTheShopOnTheElevatorsFigures) {
    game.Start();
    ASSERT_TRUE(game.level.IsComplete());
    Game::Elevator& elevator = *game.level.elevator;
    Game::Shop::UpgradeShop& shop = *game.level.upgradeShop;
    ASSERT_TRUE(Level1Objects::UpgradeButtonOf(elevator)->Press());
    EXPECT_EQ(shop.Target(), static_cast<Game::IUpgradable*>(elevator.Stats()));
    EXPECT_TRUE(shop.collectorUpgradeShop->gameObject().activeSelf());
    EXPECT_FALSE(shop.floorsUpgradeShop->gameObject().activeSelf());
    EXPECT_EQ(shop.collectorUpgradeShop->capacity->currentLabel->text, elevator.Stats()->CurrentCapacity());

    // Up to the next big upgrade: the levels there and one more, paid and applied at once.
    const std::int32_t toNext = elevator.Stats()->LevelsForNextBigUpgrade();
    ASSERT_GT(toNext, 0);
    ASSERT_TRUE(game.level.shopControls->nextBigUpgradeButton->Press());
    EXPECT_EQ(shop.SelectedAmount(), toNext + 1);
    const double coins = game.level.bank->Coins();
    const double price = shop.CurrentPrice();
    ASSERT_LE(price, coins);
    ASSERT_TRUE(shop.buy->Press());
    EXPECT_EQ(elevator.Stats()->Level(), 1 + toNext + 1);
    EXPECT_NE(elevator.Stats()->LastBigUpgrade(), nullptr);
    EXPECT_DOUBLE_EQ(game.level.bank->Coins(), coins - price);
    // The car carries what the stats now say.
    EXPECT_EQ(elevator.elevator->Capacity(), elevator.Stats()->Capacity());

    // The most the coins pay for; fixed counts that cost more than there is leave the button off.
    ASSERT_TRUE(game.level.shopControls->maxLevelsButton->Press());
    EXPECT_EQ(shop.SelectedAmount(), shop.CalculateMaxUpgradesAmount());
    ASSERT_TRUE(game.level.shopControls->CountButton(50)->Press());
    EXPECT_EQ(shop.SelectedAmount(), 50);
    EXPECT_FALSE(shop.buy->interactable);
    EXPECT_FALSE(shop.buy->Press());
}

}  // namespace
