/*
 * Exercises the whole upgrade panel with fake workers whose price, growth and level are set by
 * hand. A selection mode (a fixed count, the maximum or the next big upgrade) is chosen on the
 * shop, which turns it into a count and a price for the worker shown and works them out again when
 * coins or stats change. Buying takes the coins, upgrades the worker, plays the sound and
 * evaluates the mode once more. The mode outlives closing and passes on to the next worker, while
 * the subscriptions to the bank and the worker last only as long as the panel is open.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "UpgradeShopTestSupport.h"
#include "platform/core/Log.h"
#include "platform/ui/AudioSource.h"

using Game::Shop::UpgradeShop;
using ShopTest::FakeElevator;
using ShopTest::FakeFloor;

namespace {

using LastState = UpgradeShop::LastState;

class UpgradeShopTest : public ShopTest::ShopScene {
protected:
    void SetUp() override { StartScene(); }

    // The coins are set before the panel opens, so opening evaluates the selection against them.
    // If a panel is still open from an earlier call, SetCoins first makes it evaluate its old
    // worker once more.
    void OpenFor(FakeFloor& floor, double coins) {
        bank->SetCoins(coins);
        shop->Appear(static_cast<Game::IUpgradableFloor*>(&floor));
    }

    FakeFloor floor;
    FakeElevator elevator;
};

TEST_F(UpgradeShopTest, PricesSumTheGeometricGrowthAndTheMaximumInvertsIt) {
    OpenFor(floor, 750);  // p = 100, b = 2
    EXPECT_EQ(shop->PriceForLevels(0), 0);
    EXPECT_EQ(shop->PriceForLevels(1), 100);
    EXPECT_EQ(shop->PriceForLevels(2), 300);
    EXPECT_EQ(shop->PriceForLevels(3), 700);
    // Four levels would cost 1500, twice the 750 coins held, so the maximum stops at three.
    EXPECT_EQ(shop->CalculateMaxUpgradesAmount(), 3);
    EXPECT_TRUE(shop->IsEnoughCoins(3));
    EXPECT_FALSE(shop->IsEnoughCoins(4));

    shop->OnMaxLevels();
    EXPECT_EQ(shop->SelectedAmount(), 3);
    EXPECT_EQ(shop->CurrentPrice(), 700);
    EXPECT_EQ(PriceText(), "700");
    EXPECT_EQ(shop->levelsAmountLabel->text, "Level up x3");
    EXPECT_TRUE(BuyEnabled());
    EXPECT_EQ(shop->State(), LastState::MaxLevels);

    // Exactly the price of three levels still pays for three; a coin less pays for two.
    bank->SetCoins(700);
    EXPECT_EQ(shop->SelectedAmount(), 3);
    bank->SetCoins(699);
    EXPECT_EQ(shop->SelectedAmount(), 2);
    EXPECT_EQ(PriceText(), "300");
}

TEST_F(UpgradeShopTest, MaxLevelsBelowOneLevelShowsOneLevelDisabledAndGrowsAsCoinsArrive) {
    // Half the price of the first level gives a maximum of zero; the panel then shows one level as
    // a goal with the buy button disabled.
    OpenFor(floor, 50);
    shop->OnMaxLevels();
    EXPECT_EQ(shop->SelectedAmount(), 1);
    EXPECT_EQ(PriceText(), "100");
    EXPECT_FALSE(BuyEnabled());
    EXPECT_EQ(shop->State(), LastState::MaxLevels) << "the mode is kept even though one level was shown";

    struct Step {
        double coinsAdded;
        std::int32_t selected;
        bool enabled;
    };
    // The balance runs through 99, 100, 300, 750 and 1550, against sums of 100, 300, 700 and 1500
    // for one to four levels. The first two steps lie on either side of the price of one level,
    // and the third meets the price of two exactly.
    for (const Step step :
         {Step{49, 1, false}, Step{1, 1, true}, Step{200, 2, true}, Step{450, 3, true}, Step{800, 4, true}}) {
        bank->AddCoins(step.coinsAdded);
        EXPECT_EQ(shop->SelectedAmount(), step.selected) << bank->Coins();
        EXPECT_EQ(BuyEnabled(), step.enabled) << bank->Coins();
        EXPECT_EQ(shop->CurrentPrice(), shop->PriceForLevels(step.selected));
    }
}

TEST_F(UpgradeShopTest, NextBigUpgradeSelectsOneLevelMoreThanTheDistanceOrNothingWhenNoneIsLeft) {
    // Writing a field of the fake raises no event, so the distance is set before the panel opens
    // and reads it.
    floor.levelsForNextBigUpgrade = 5;
    OpenFor(floor, 1e6);
    shop->OnNextBigUpgrade();
    EXPECT_EQ(shop->SelectedAmount(), 6);
    // Six levels cost 100 * (2^6 - 1) = 6300, and the 6299 coins used below miss that by one.
    EXPECT_EQ(shop->CurrentPrice(), 6300);
    EXPECT_TRUE(BuyEnabled());
    EXPECT_EQ(shop->State(), LastState::NextBigUpgrade);

    bank->SetCoins(6299);
    EXPECT_EQ(shop->SelectedAmount(), 6) << "the count does not depend on the coins";
    EXPECT_FALSE(BuyEnabled());

    // -1 means that no big upgrade is left. The shop sees the new value only when the next line
    // changes the coins and makes it evaluate again.
    floor.levelsForNextBigUpgrade = -1;
    bank->SetCoins(1e6);
    EXPECT_EQ(shop->SelectedAmount(), 0);
    EXPECT_EQ(shop->CurrentPrice(), 0);
    EXPECT_EQ(PriceText(), "0");
    EXPECT_FALSE(BuyEnabled());
    EXPECT_EQ(shop->State(), LastState::NextBigUpgrade);

    // Buy is called directly, past the disabled button, so the shop itself has to turn down an
    // empty selection.
    shop->Buy();
    EXPECT_TRUE(floor.upgrades.empty()) << "an empty selection buys nothing";
    EXPECT_EQ(bank->Coins(), 1e6);
    EXPECT_EQ(UpgradeSoundsPlayed(), 0);
}

TEST_F(UpgradeShopTest, AFixedCountKeepsItsCountAcrossCoinChangesAndPurchases) {
    floor.factor = 1.5;
    OpenFor(floor, 1e6);
    shop->SelectLevelsAmount(10);
    // The closed form of the series, (b^n - 1) / (b - 1) times the first price, gives about 11333
    // coins for ten levels.
    const double firstPrice = 100 * (std::pow(1.5, 10) - 1) / 0.5;
    EXPECT_NEAR(shop->CurrentPrice(), firstPrice, 1e-9);
    EXPECT_EQ(shop->levelsAmountLabel->text, "Level up x10");

    bank->AddCoins(1);
    EXPECT_EQ(shop->SelectedAmount(), 10);
    EXPECT_EQ(shop->State(), LastState::LevelsAmount);

    const double coinsBefore = bank->Coins();
    // The price has to be kept before Buy, because afterwards CurrentPrice already belongs to the
    // following ten levels.
    const double paid = shop->CurrentPrice();
    shop->Buy();
    ASSERT_EQ(floor.upgrades, std::vector<std::int32_t>{10});
    EXPECT_EQ(bank->Coins(), coinsBefore - paid);
    EXPECT_EQ(shop->SelectedAmount(), 10);
    // Each of the next ten levels costs 1.5^10 times its counterpart in the first ten, and so does
    // their sum. The tolerance is wider because the amount is about 58 times larger.
    EXPECT_NEAR(shop->CurrentPrice(), firstPrice * std::pow(1.5, 10), 1e-6) << "the next ten levels";
    EXPECT_EQ(shop->currentLevel->text, "11");
    EXPECT_EQ(UpgradeSoundsPlayed(), 1);

    // Still following the coins after the purchase.
    bank->SetCoins(shop->CurrentPrice() - 1);
    EXPECT_FALSE(BuyEnabled());
    // Paying with exactly the shown price must leave 0, so the amount charged has to be the very
    // number displayed and not a rounded or newly derived one.
    bank->SetCoins(shop->CurrentPrice());
    EXPECT_TRUE(BuyEnabled());
    shop->Buy();
    EXPECT_EQ(floor.level, 21);
    EXPECT_EQ(bank->Coins(), 0);
    EXPECT_FALSE(BuyEnabled());
    EXPECT_EQ(UpgradeSoundsPlayed(), 2);
}

TEST_F(UpgradeShopTest, BuyingTheMaximumReEvaluatesAgainstTheNewLevel) {
    OpenFor(floor, 1000);
    shop->OnMaxLevels();
    ASSERT_EQ(shop->SelectedAmount(), 3);
    shop->Buy();
    EXPECT_EQ(floor.upgrades, std::vector<std::int32_t>{3});
    // 1000 - 700 leaves 300, while three doublings have raised the price of one level from 100 to
    // 800.
    EXPECT_EQ(bank->Coins(), 300);
    // The next level costs 800 now: one level shown, not affordable.
    EXPECT_EQ(shop->SelectedAmount(), 1);
    EXPECT_EQ(PriceText(), "800");
    EXPECT_FALSE(BuyEnabled());
    EXPECT_EQ(shop->State(), LastState::MaxLevels);
}

TEST_F(UpgradeShopTest, AFailedWithdrawalChangesNothingAndLeavesThePanelFollowingTheCoins) {
    OpenFor(floor, 500);
    shop->SelectLevelsAmount(3);
    ASSERT_FALSE(BuyEnabled());
    // The count of save writes is taken after the setup, so any write made by the failed purchase
    // would show as a difference.
    const int writes = save.writes;

    // Three levels cost 700 and only 500 coins are there. The call bypasses the disabled button
    // and reaches the withdrawal, whose failure has to stop the upgrade and the sound.
    shop->Buy();
    EXPECT_TRUE(floor.upgrades.empty());
    EXPECT_EQ(bank->Coins(), 500);
    EXPECT_EQ(save.writes, writes);
    EXPECT_EQ(shop->SelectedAmount(), 3);
    EXPECT_EQ(PriceText(), "700");
    EXPECT_EQ(UpgradeSoundsPlayed(), 0);

    bank->SetCoins(700);
    EXPECT_TRUE(BuyEnabled()) << "still subscribed to the coins";
    shop->Buy();
    EXPECT_EQ(floor.upgrades, std::vector<std::int32_t>{3});
    EXPECT_EQ(bank->Coins(), 0);
}

TEST_F(UpgradeShopTest, AppearFillsTheHeaderAndShowsTheFloorFigures) {
    floor.name = "Dentist";
    floor.icon = "dentist";
    floor.level = 7;
    floor.anyReward = true;
    floor.progress = 40;
    floor.rewardDescription = "Level 10: 5 gems";
    floor.workersAt = 3;
    OpenFor(floor, 1000);

    EXPECT_TRUE(shop->IsOpen());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(shop->title->text, "Dentist");
    EXPECT_EQ(shop->icon->sprite, "dentist");
    EXPECT_EQ(shop->currentLevel->text, "7");
    // The worker reports percent and the bar takes a fraction, so 40 becomes 0.4.
    EXPECT_FLOAT_EQ(shop->nextRewardProgressBar->Value(), 0.4f);
    EXPECT_EQ(shop->nextRewardDescription->text, "Level 10: 5 gems");
    EXPECT_TRUE(rewardPanel->activeSelf());

    EXPECT_TRUE(floors->gameObject().activeSelf());
    EXPECT_FALSE(collector->gameObject().activeSelf());
    EXPECT_EQ(profit.current->text, "12/s");
    EXPECT_EQ(workers.current->text, "3");
    // One level selected at creation: profit grows, no milestone passed, so no workers added.
    EXPECT_EQ(profit.delta->text, "+1.5");
    EXPECT_EQ(workers.delta->text, "");

    shop->SelectLevelsAmount(3);
    EXPECT_EQ(profit.delta->text, "+4.5");
    // Three levels reach workersAt, from which the fake reports two added workers; with one level
    // the label stays empty instead of showing a zero.
    EXPECT_EQ(workers.delta->text, "+2");
    EXPECT_EQ(floors->CurrentSelectedLevels(), 3);
    EXPECT_EQ(collector->CurrentSelectedLevels(), 3) << "both sub-panels follow the count";

    floor.anyReward = false;
    // anyReward is a plain field that notifies nobody, so the panel is closed and opened again to
    // read it.
    shop->Disappear();
    shop->Appear(static_cast<Game::IUpgradableFloor*>(&floor));
    EXPECT_FALSE(rewardPanel->activeSelf()) << "the reward block is shown only while a reward is ahead";
}

TEST_F(UpgradeShopTest, TheElevatorSubPanelShowsItsThreeFigures) {
    elevator.name = "Elevator";
    bank->SetCoins(1e6);
    // The selection is made with no worker shown, so only the count can be stored; its price
    // follows when the elevator opens.
    shop->SelectLevelsAmount(4);
    EXPECT_EQ(collector->CurrentSelectedLevels(), 4) << "the count is recorded before the first opening";
    shop->Appear(static_cast<Game::IUpgradableCollector*>(&elevator));

    EXPECT_EQ(shop->title->text, "Elevator");
    EXPECT_TRUE(collector->gameObject().activeSelf());
    EXPECT_FALSE(floors->gameObject().activeSelf());
    EXPECT_EQ(capacity.current->text, "100");
    EXPECT_EQ(loadingSpeed.current->text, "5/s");
    EXPECT_EQ(moveSpeed.current->text, "2");
    // Four levels add 4 * 1000 capacity, shortened to 4K, 4 * 0.5 loading speed and 4 * 0.25 move
    // speed. The price is 100 * (2^4 - 1) = 1500.
    EXPECT_EQ(capacity.delta->text, "+4K");
    EXPECT_EQ(loadingSpeed.delta->text, "+2");
    EXPECT_EQ(moveSpeed.delta->text, "+1");
    EXPECT_EQ(shop->CurrentPrice(), 1500);

    shop->Buy();
    EXPECT_EQ(elevator.upgrades, std::vector<std::int32_t>{4});
    EXPECT_EQ(bank->Coins(), 1e6 - 1500);
}

TEST_F(UpgradeShopTest, TheModeAndCountAreSharedByAllWorkers) {
    bank->SetCoins(1000);
    shop->Appear(static_cast<Game::IUpgradableFloor*>(&floor));
    shop->SelectLevelsAmount(2);
    shop->Disappear();

    // A price of 10 that does not grow makes the results easy to tell from the floor's: two levels
    // cost 20, and 1000 coins pay for 100 levels.
    elevator.price = 10;
    elevator.factor = 1;
    shop->Appear(static_cast<Game::IUpgradableCollector*>(&elevator));
    EXPECT_EQ(shop->State(), LastState::LevelsAmount);
    EXPECT_EQ(shop->SelectedAmount(), 2);
    EXPECT_EQ(shop->CurrentPrice(), 20) << "the count is priced for the worker now shown";
    shop->OnMaxLevels();
    EXPECT_EQ(shop->SelectedAmount(), 100);
    shop->Disappear();

    shop->Appear(static_cast<Game::IUpgradableFloor*>(&floor));
    EXPECT_EQ(shop->State(), LastState::MaxLevels);
    EXPECT_EQ(shop->SelectedAmount(), 3) << "the maximum is re-evaluated for the floor";
}

TEST_F(UpgradeShopTest, OnlyAnOpenPanelFollowsTheCoinsAndItFollowsThemOnce) {
    // Other objects in the scene may listen to the bank too, so the panel's subscription is
    // measured as a difference from this count.
    const std::size_t listenersBefore = bank->OnCoinsChanged.Count();
    bank->SetCoins(1000);
    shop->Appear(static_cast<Game::IUpgradableFloor*>(&floor));
    // Opening an open panel again must replace its subscriptions, since a second listener would
    // evaluate every change twice and one would be left after closing.
    shop->Appear(static_cast<Game::IUpgradableFloor*>(&floor));
    EXPECT_EQ(bank->OnCoinsChanged.Count(), listenersBefore + 1);
    EXPECT_EQ(floor.Listeners(), 1u);
    shop->OnMaxLevels();

    shop->Disappear();
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(bank->OnCoinsChanged.Count(), listenersBefore);
    EXPECT_EQ(floor.Listeners(), 0u);
    // These coins would pay for nine levels, 51100 in all, so a listener that survived closing
    // would change the count from three.
    bank->SetCoins(100000);
    EXPECT_EQ(shop->SelectedAmount(), 3) << "a closed panel does not re-evaluate";
}

TEST_F(UpgradeShopTest, TheSubPanelsAreHiddenWhenTheClosingAnimationEnds) {
    OpenFor(floor, 1000);
    // The extra tenth of a second carries the time past the end of the opening animation, so that
    // closing starts from a fully shown panel.
    host->Advance(ShopTest::kAppearSeconds + 0.1);
    shop->Disappear();
    EXPECT_TRUE(floors->gameObject().activeSelf()) << "still shown while the panel closes";
    host->Advance(ShopTest::kAppearSeconds + 0.1);
    EXPECT_FALSE(floors->gameObject().activeSelf());
    EXPECT_FALSE(collector->gameObject().activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UpgradeShopTest, APriceChangeWithoutCoinsMovingIsShownAndCharged) {
    OpenFor(floor, 1000);
    shop->SelectLevelsAmount(2);
    ASSERT_EQ(shop->CurrentPrice(), 300);
    // The setter raises the stats event, unlike writing the price field. The two levels then cost
    // 50 + 100 = 150, and the purchase must charge that and not the 300 shown before.
    floor.SetCurrentUpgradePrice(50);  // a sale starts while the panel is open
    EXPECT_EQ(shop->CurrentPrice(), 150);
    EXPECT_EQ(PriceText(), "150");
    shop->Buy();
    EXPECT_EQ(bank->Coins(), 850);
}

TEST_F(UpgradeShopTest, OpeningWithoutAWorkerIsRefusedAndLogged) {
    Platform::LogCapture log;
    // A bare nullptr would not tell the overloads apart, so each cast picks one of the three ways
    // to open the panel; each has to refuse and log once.
    shop->Appear(static_cast<Game::IUpgradableFloor*>(nullptr));
    shop->Appear(static_cast<Game::IUpgradableCollector*>(nullptr));
    shop->Appear(static_cast<Game::IUpgradable*>(nullptr));
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "The upgrade shop was asked to open without a worker"), 3);
    // The buttons of a panel never opened do nothing harmful.
    shop->OnMaxLevels();
    shop->OnNextBigUpgrade();
    shop->Buy();
    EXPECT_EQ(shop->SelectedAmount(), 0);
    EXPECT_FALSE(BuyEnabled());
}

TEST_F(UpgradeShopTest, AHugeGameNeverShowsOrChargesAnImpossiblePrice) {
    struct Case {
        double price;
        double factor;
        double coins;
    };
    // The cases combine prices near the largest double, a growth of FLT_MAX, a factor one
    // single-precision step above 1, a falling price whose whole series costs 200, and an empty
    // bank.
    for (const Case c : {Case{1e300, 1.15, 1e305}, Case{DBL_MAX, 2, DBL_MAX}, Case{DBL_MAX / 4, 1, DBL_MAX},
                         Case{1e300, FLT_MAX, 1e308}, Case{1, 1.0000001192092896, 1e300},
                         Case{100, 0.5, 1e300}, Case{5e307, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.price << " x" << c.factor << " coins " << c.coins);
        // Each case needs a new worker, because a purchase raises the level and multiplies the
        // price.
        FakeFloor worker;
        worker.price = c.price;
        worker.factor = c.factor;
        OpenFor(worker, c.coins);
        for (const std::int32_t count : {1, 2, 1000, std::numeric_limits<std::int32_t>::max()}) {
            shop->SelectLevelsAmount(count);
            EXPECT_TRUE(std::isfinite(shop->CurrentPrice()));
            EXPECT_GE(shop->CurrentPrice(), 0);
            EXPECT_EQ(PriceText().find("Infinity"), std::string::npos) << PriceText();
            EXPECT_EQ(PriceText().find("NaN"), std::string::npos) << PriceText();
        }
        shop->OnMaxLevels();
        // Even when no level can be paid, the maximum mode shows one, so the count never falls
        // below 1 here.
        EXPECT_GE(shop->SelectedAmount(), 1);
        // The sum is formed in 64 bits, since adding the level to a count near the 32-bit maximum
        // would overflow before it could be compared.
        EXPECT_LE(static_cast<std::int64_t>(shop->SelectedAmount()) + worker.level,
                  std::numeric_limits<std::int32_t>::max());
        if (BuyEnabled()) {
            shop->Buy();
            EXPECT_EQ(worker.upgrades.size(), 1u);
            EXPECT_GE(bank->Coins(), 0);
            EXPECT_FALSE(std::isnan(bank->Coins()));
        }
        // Closing ends the subscriptions before the worker goes out of scope. Otherwise the
        // SetCoins of the next case would make the open panel read a destroyed object.
        shop->Disappear();
    }
}

TEST_F(UpgradeShopTest, CountsAreKeptWithinWhatTheLevelCanGrowBy) {
    // Only five levels remain before the level would overflow, and this bound must hold although
    // 1e300 coins would pay for far more at a constant price of 100.
    floor.level = std::numeric_limits<std::int32_t>::max() - 5;
    floor.factor = 1;
    // The next big upgrade asks for one level more than the distance, which would overflow at this
    // value unless it is limited first.
    floor.levelsForNextBigUpgrade = std::numeric_limits<std::int32_t>::max();
    OpenFor(floor, 1e300);
    shop->OnMaxLevels();
    EXPECT_EQ(shop->SelectedAmount(), 5);
    shop->OnNextBigUpgrade();
    EXPECT_EQ(shop->SelectedAmount(), 5);
    shop->SelectLevelsAmount(-3);
    EXPECT_EQ(shop->SelectedAmount(), 0);
    EXPECT_EQ(shop->CurrentPrice(), 0);
    EXPECT_FALSE(BuyEnabled());
}

}  // namespace
