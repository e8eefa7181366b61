/*
 * Runs an upgrade button and the shop against real floor stats in a headless scene, so level,
 * price and milestones come from the stats and not from preset numbers. SetUp gives the fixture a
 * building step and then starts the scene, which creates the floor with its button and injects
 * their services. Coin changes and stat changes are both expected to reach the marker and the open
 * shop at once, with no frame stepped in between. A purchase runs the other way: the shop takes
 * the coins from the bank and raises the level in the stats.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UpgradeShopTestSupport.h"

using ShopTest::FloorStats;

namespace {

// One bought floor (price 100, doubling per level, milestones at 10 and 20, the second with a reward) with
// its panel and upgrade button, beside the shop.
class WorkerShopTest : public ShopTest::ShopScene {
protected:
    void SetUp() override {
        // The step has to be stored before StartScene, because the scene is built inside that call
        // and a step assigned later would not run.
        extraObjects = [this](Platform::Scene& s) {
            auto& floorObject = s.CreateObject("Floor1");
            worker = &floorObject.AddComponent<ShopTest::FloorWorker>();
            worker->stats = std::make_unique<FloorStats>(&save, config.settings, config.upgrades);
            worker->stats->Activate();
            floorUi = &floorObject.AddComponent<ShopTest::FloorUI>();

            auto& buttonObject = floorObject.CreateChild("UpgradeButton");
            button = &buttonObject.AddComponent<Platform::Button>();
            handler = &buttonObject.AddComponent<UI::UpgradeButtonHandler>();
            marker = &buttonObject.CreateChild("NewUpgrades");
            levelLabel = &buttonObject.CreateChild("Level").AddComponent<Platform::Text>();
            handler->newUpgradesIcon = marker;
            handler->clickableUI = floorUi;
            handler->level = levelLabel;
        };
        StartScene();
    }

    [[nodiscard]] FloorStats& Stats() const { return *worker->stats; }

    ProductionTest::WorkerConfig config{{10, 20}, {20}, 100, 2.0f};
    ShopTest::FloorWorker* worker = nullptr;
    ShopTest::FloorUI* floorUi = nullptr;
    Platform::Button* button = nullptr;
    UI::UpgradeButtonHandler* handler = nullptr;
    Platform::GameObject* marker = nullptr;
    Platform::Text* levelLabel = nullptr;
};

TEST_F(WorkerShopTest, TheMarkerIsLitExactlyWhileOneLevelIsAffordable) {
    EXPECT_EQ(handler->GetButton(), button);
    EXPECT_EQ(handler->Shop(), shop);
    EXPECT_EQ(levelLabel->text, "1");
    ASSERT_EQ(bank->Coins(), 10000);
    EXPECT_TRUE(marker->activeSelf());
    // Half a coin short of the price of 100 puts the marker out and exactly 100 lights it, so
    // equality counts as affordable and the coins are not rounded up.
    bank->SetCoins(99.5);
    EXPECT_FALSE(marker->activeSelf());
    bank->SetCoins(100);
    EXPECT_TRUE(marker->activeSelf());
    bank->SetCoins(0);
    EXPECT_FALSE(marker->activeSelf());

    // A sale lowers the price without any coins moving.
    bank->SetCoins(60);
    Stats().SetCurrentUpgradePrice(50);
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(WorkerShopTest, TheButtonOpensTheShopForItsFloor) {
    ASSERT_FALSE(shop->IsOpen());
    ASSERT_TRUE(button->Press());
    EXPECT_TRUE(shop->IsOpen());
    // The cast gives both sides the same interface pointer type; the address of that base may
    // differ from the address of the FloorStats object itself.
    EXPECT_EQ(shop->Target(), static_cast<Game::IUpgradable*>(&Stats()));
    EXPECT_EQ(shop->title->text, "Dentist");
    EXPECT_EQ(shop->icon->sprite, "floor_icon");
    EXPECT_TRUE(floors->gameObject().activeSelf());
    EXPECT_EQ(floors->Upgradable(), static_cast<Game::IUpgradableFloor*>(&Stats()));
    // At level 1 the profit is 10 * 2^0, printed as a whole number.
    EXPECT_EQ(profit.current->text, "10");
    EXPECT_EQ(workers.current->text, "1");
}

TEST_F(WorkerShopTest, APurchaseUpdatesTheLevelAndTheMarkerAgainstTheNewPrice) {
    bank->SetCoins(1000);
    button->Press();
    shop->OnMaxLevels();
    // Three levels cost 100 + 200 + 400 = 700 and a fourth would bring the sum to 1500, so 1000
    // coins pay for three and leave 300.
    ASSERT_EQ(shop->SelectedAmount(), 3);
    shop->Buy();
    EXPECT_EQ(Stats().Level(), 4);
    EXPECT_EQ(levelLabel->text, "4");
    EXPECT_EQ(bank->Coins(), 300);
    EXPECT_DOUBLE_EQ(Stats().CurrentUpgradePrice(), 800);
    // 300 coins would have paid the old price of one level, not the new one.
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(WorkerShopTest, NextBigUpgradeWithRealMilestones) {
    Stats().Upgrade(4);  // level 5: five levels below the milestone at 10
    bank->SetCoins(1e9);
    button->Press();
    shop->SelectLevelsAmount(2);
    EXPECT_EQ(workers.delta->text, "") << "two levels pass no milestone";

    shop->OnNextBigUpgrade();
    ASSERT_EQ(Stats().LevelsForNextBigUpgrade(), 5);
    // Five levels to the milestone plus one more make six, ending at level 11. Six doubling prices
    // add up to price * (2^6 - 1), hence the factor 63 below.
    EXPECT_EQ(shop->SelectedAmount(), 6);
    EXPECT_EQ(workers.delta->text, "+1");
    const double price = Stats().CurrentUpgradePrice();
    EXPECT_DOUBLE_EQ(shop->CurrentPrice(), price * 63);
    EXPECT_TRUE(rewardPanel->activeSelf());
    EXPECT_EQ(shop->nextRewardDescription->text, "Level 20: 20 gems");
    EXPECT_FLOAT_EQ(shop->nextRewardProgressBar->Value(), 0.25f) << "5 of the 20 levels to the reward";

    shop->Buy();
    EXPECT_EQ(Stats().Level(), 11);
    EXPECT_EQ(Stats().workers, 2) << "the milestone at 10 was applied";
    EXPECT_EQ(bank->Coins(), 1e9 - price * 63);
    EXPECT_EQ(shop->currentLevel->text, "11");
    EXPECT_EQ(workers.current->text, "2");
    // The value equals one of the ten levels between the milestones at 10 and 20; measured from
    // zero, level 11 would give 0.55.
    EXPECT_FLOAT_EQ(shop->nextRewardProgressBar->Value(), 0.1f);
    // Re-evaluated for the new level: nine levels to the milestone at 20, one more selected.
    EXPECT_EQ(shop->SelectedAmount(), 10);
    EXPECT_EQ(shop->PriceForLevels(1), Stats().CurrentUpgradePrice())
        << "a single level costs exactly what the worker asks";

    // The upgrade is made on the stats directly and moves no coins, so the open panel can learn of
    // it only from the stats' own change event.
    Stats().Upgrade(9);  // level 20: no milestone left
    EXPECT_EQ(shop->SelectedAmount(), 0) << "the open panel follows the worker";
    EXPECT_FALSE(BuyEnabled());
    EXPECT_FALSE(rewardPanel->activeSelf());
}

}  // namespace
