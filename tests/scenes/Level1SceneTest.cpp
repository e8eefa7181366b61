/*
 * Starts the whole game in a test host and checks that the first level is laid out, wired and
 * drawn as its layout constants and content say. Each test begins in a new game with the level
 * complete, and reaches the scene's objects through the host's level record. Tests that need owned
 * floors buy them through the real buy panel, so purchases take the same path as in play. Some
 * results show up at once, while those tied to panel positions or to a panel just shown need a
 * frame to be stepped first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Level1TestHost.h"
#include "boosters/BoosterFactory.h"
#include "boosters/BoosterSettings.h"
#include "boosters/GlobalActiveBoostersHandler.h"
#include "content/ContentSet.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/WorldClickable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "presentation/AlertsManager.h"
#include "presentation/TutorialManager.h"
#include "production/Collector.h"
#include "production/Doctor.h"
#include "production/Elevator.h"
#include "production/ElevatorStats.h"
#include "production/Floor.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorStats.h"
#include "production/FloorsController.h"
#include "production/Movement.h"
#include "production/UpgradeButtonHandler.h"
#include "production/UpgradeShop.h"
#include "progression/QuestManager.h"
#include "scenes/CameraScroller.h"
#include "scenes/Level1Layout.h"
#include "scenes/LocalizedLabel.h"
#include "scenes/ScreenFollower.h"
#include "scenes/WorkerView.h"
#include "services/EventLogger.h"
#include "shell/Bank.h"
#include "shell/BankUI.h"
#include "shell/Formatter.h"

namespace {

using Game::Level1Layout;
using Game::Level1Objects;

class Level1Scene : public ::testing::Test {
protected:
    // A failed assertion here makes the framework skip the test body, so the tests can use the
    // level's pointers without checking them again.
    void SetUp() override {
        game.Start();
        ASSERT_TRUE(game.InLevel());
        ASSERT_TRUE(game.level.IsComplete());
    }

    // Buys the floors on offer up to (not including) the given one, whatever they cost.
    void OwnFloors(std::size_t count) {
        // The index of the floor on offer equals the number already owned, so a call with 2 after
        // a call with 1 buys just the second floor. A failed press returns from the helper, which
        // also keeps the loop from running on.
        while (static_cast<std::size_t>(game.level.floorsController->FloorForSell()) < count) {
            // Adds exactly the price about to be paid, so the purchase cannot fail for lack of
            // coins and the earlier balance is left over.
            game.level.bank->SetCoins(game.level.bank->Coins() + game.level.buyPanel->Price());
            ASSERT_TRUE(game.level.buyPanel->buyButton->Press());
        }
    }

    // The panel is the direct parent of the worker's upgrade button. The worker must have such a
    // button, since neither pointer is checked.
    [[nodiscard]] Platform::GameObject& PanelOf(const Game::Clickable& worker) {
        return *Level1Objects::UpgradeButtonOf(worker)->gameObject().parent();
    }

    SceneTest::Level1Host game;
};

TEST_F(Level1Scene, EveryFloorIsAnActiveObjectStackedUnderTheBankBesideTheShaft) {
    // Loads the content again from the source the game uses, so the scene is compared with the
    // data itself and not with a fixed number of floors.
    const auto content = Game::Content::ContentSet::Load(game.content).content;
    ASSERT_NE(content, nullptr);
    const auto& floors = game.level.floors;
    ASSERT_EQ(floors.size(), content->floors.size());
    const Platform::Vector3 bank = game.level.bank->transform().position();
    const Platform::Vector3 shaft = game.level.elevator->transform().position();
    for (std::size_t i = 0; i < floors.size(); ++i) {
        const Game::Floor& floor = *floors[i];
        // Adds the floor's ID to any failure reported in this pass of the loop.
        SCOPED_TRACE(floor.settings->ID());
        EXPECT_EQ(floor.settings->ID(), content->floors[i].settings->ID());
        EXPECT_TRUE(floor.gameObject().activeInHierarchy()) << "bought or not, every floor is in the scene";
        const Platform::Vector3 at = floor.transform().position();
        // Index 0 lies at -0.5 floor heights and index 1 at -1.5, so neighbours are exactly one
        // height apart and all lie below zero.
        EXPECT_FLOAT_EQ(at.y, -(static_cast<float>(i) + 0.5f) * Level1Layout::kFloorHeight);
        EXPECT_GT(bank.y, at.y);
        // The car stops on the shaft's axis, left of the room, each floor lower than the one before.
        EXPECT_FLOAT_EQ(floor.CollectionPoint().x, shaft.x);
        // Half the room's width is taken off the floor's position to get its left edge, which must
        // be to the right of the shaft's axis.
        EXPECT_LT(shaft.x, at.x - Level1Layout::kRoomSize.x / 2);
        if (i > 0) {
            EXPECT_LT(floor.CollectionPoint().y, floors[i - 1]->CollectionPoint().y);
        }
        // None is bought in a new game: drawn locked, without its panel and doctor.
        const Game::WorkerView* view = Level1Objects::ViewOf(floor);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->picture->sprite, "floor_locked");
        EXPECT_FALSE(PanelOf(floor).activeSelf());
        // The argument extends the search to inactive objects. The doctor is switched off until
        // the purchase, so a plain search would not find it.
        EXPECT_FALSE(
            floor.gameObject().GetComponentInChildren<Game::Doctor>(true)->gameObject().activeSelf());
    }
    // The car waits at the bank's floor, above the first floor.
    EXPECT_GT(game.level.elevator->elevator->transform().position().y, floors.front()->CollectionPoint().y);
    EXPECT_EQ(game.level.elevator->elevator->GetComponent<Platform::SpriteRenderer>()->sprite,
              "elevator_car");
}

TEST_F(Level1Scene, ABoughtFloorIsDrawnAsARoomWithItsPanelAndDoctor) {
    OwnFloors(1);
    const Game::Floor& floor = *game.level.floors[0];
    EXPECT_EQ(Level1Objects::ViewOf(floor)->picture->sprite, "floor_room");
    // Checks the whole chain of parents, which is stricter than the panel's own flag: a panel
    // switched on under a hidden parent would fail.
    EXPECT_TRUE(PanelOf(floor).activeInHierarchy());
    EXPECT_TRUE(floor.gameObject().GetComponentInChildren<Game::Doctor>()->gameObject().activeInHierarchy());
    // Its tap area covers its room.
    const Platform::Rect area = Level1Objects::TapOf(floor)->WorldBounds();
    EXPECT_FLOAT_EQ(area.width, Level1Layout::kRoomSize.x);
    EXPECT_FLOAT_EQ(area.height, Level1Layout::kRoomSize.y);
    // The next floor is still locked; the buy panel stands on it.
    EXPECT_EQ(Level1Objects::ViewOf(*game.level.floors[1])->picture->sprite, "floor_locked");
    EXPECT_EQ(game.level.buyPanel->transform().position(), game.level.floors[1]->transform().position());
}

TEST_F(Level1Scene, AGlobalBoosterGrantedEarlyReachesAFloorBoughtLater) {
    const auto content = Game::Content::ContentSet::Load(game.content).content;
    ASSERT_NE(content, nullptr);
    const auto booster = content->FindBooster("boost_customers_profit");
    ASSERT_NE(booster, nullptr);
    // The type is checked first because the expected figure below holds only for a booster that
    // multiplies the customers' profit.
    ASSERT_EQ(booster->Data().BoosterType, Game::Boosters::BoosterType::CustomersProfit);
    OwnFloors(1);
    ASSERT_NE(game.level.boosters->Apply(*booster), nullptr);

    // The order matters: the booster is applied while only the first floor is owned, so the second
    // can get it only through its own purchase.
    OwnFloors(2);
    const Game::FloorStats& later = *game.level.floors[1]->Stats();
    const double unboosted = later.GetFloorSettings().baseProfit;
    // The tolerance scales with the profit. With a base of 100 and a booster value of 2, the
    // result must lie within 0.001 of 200.
    EXPECT_NEAR(later.CurrentProfitPerTime(), unboosted * booster->Data().Value, unboosted * 1e-5);
    // Exactly one, so the booster is neither missed nor added twice.
    EXPECT_EQ(game.level.floors[1]->ActiveBoosters().size(), 1u);
}

TEST_F(Level1Scene, TheCameraShowsTheTopAndThePanelsFollowTheFloorsWhenItScrolls) {
    Platform::Camera& camera = *game.level.camera;
    EXPECT_FLOAT_EQ(camera.transform().position().y, Level1Layout::CameraTopY());
    // The bank's roof sits just under the top bar.
    const float top = camera.transform().position().y + camera.orthographicSize;
    EXPECT_NEAR(top, Level1Layout::kBankHeight + Level1Layout::kTopBarWorldHeight, 1e-4);

    OwnFloors(1);
    // The purchase has just shown the panel, and it needs a frame to take its place beside the
    // floor.
    game.host->StepFrames(1);
    const Game::Floor& floor = *game.level.floors[0];
    Platform::RectTransform& panel = *PanelOf(floor).GetComponent<Platform::RectTransform>();
    // Goes from world to screen to canvas units with the camera where it stands at the time of the
    // call, so a result is valid only until the next scroll.
    const auto canvasPointOf = [&](Platform::Vector3 world) {
        return panel.RootCanvas()->ScreenToCanvasPoint(camera.WorldToScreenPoint(world).XY());
    };
    const Platform::Vector3 anchor =
        floor.transform().position() + Platform::Vector3{Level1Layout::kPanelX, 0, 0};
    EXPECT_NEAR(panel.position().x, canvasPointOf(anchor).x, 0.01);
    EXPECT_NEAR(panel.position().y, canvasPointOf(anchor).y, 0.01);

    auto& scroller = *camera.GetComponent<Game::CameraScroller>();
    // Taken as a copy before any scrolling, because the panel reference will show the new position
    // afterwards.
    const Platform::Vector2 before = panel.position();
    scroller.OnWorldScroll({0, -3});  // a finger dragging the building down would show what is above it
    game.host->StepFrames(1);
    EXPECT_FLOAT_EQ(camera.transform().position().y, Level1Layout::CameraTopY())
        << "the camera does not go above the top of the building";
    // Starts from the clamped position. If the refused scroll above had been remembered, these
    // three units would only cancel it and the camera would not move.
    scroller.OnWorldScroll({0, 3});  // the finger drags the building up by three units
    game.host->StepFrames(1);
    EXPECT_FLOAT_EQ(camera.transform().position().y, Level1Layout::CameraTopY() - 3);
    // 1920 reference units show twice the camera's size; the floor's panel went up with the floor.
    const float unitsPerWorld = 1920.0f / (2 * camera.orthographicSize);
    // With an orthographic size of 10, for example, one world unit is 1920 / 20 = 96 canvas units,
    // so the panel would rise by 288. The small tolerance allows for float rounding.
    EXPECT_NEAR(panel.position().y - before.y, 3 * unitsPerWorld, 0.05);
    EXPECT_NEAR(panel.position().x, before.x, 0.01);

    // A target far below the building is held at the lowest position, which depends on the number
    // of floors. No frame is stepped, so the camera moves within the call.
    scroller.ScrollTo(-1000);
    EXPECT_FLOAT_EQ(camera.transform().position().y, Level1Layout::CameraBottomY(game.level.floors.size()));
}

TEST_F(Level1Scene, TheUpgradeMarkerLightsWhileTheCoinsPayForALevel) {
    OwnFloors(1);
    game.host->StepFrames(1);  // the panel, shown with the purchase, starts
    const Game::Floor& floor = *game.level.floors[0];
    const auto* handler = Level1Objects::UpgradeButtonOf(floor)->GetComponent<UI::UpgradeButtonHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->Shop(), game.level.upgradeShop);
    // Coins equal to the price are enough, so the marker must light at the exact amount and not
    // only above it. It is checked without stepping a frame, so it has to follow the balance at
    // once.
    game.level.bank->SetCoins(floor.Stats()->CurrentUpgradePrice());
    EXPECT_TRUE(handler->newUpgradesIcon->activeSelf());
    EXPECT_EQ(handler->level->text, "1");
    // Half the price is too little, which shows that the marker also goes out again when the
    // balance falls.
    game.level.bank->SetCoins(floor.Stats()->CurrentUpgradePrice() / 2);
    EXPECT_FALSE(handler->newUpgradesIcon->activeSelf());
}

TEST_F(Level1Scene, TheTopBarShowsTheBalancesAndTheBuyPanelThePrice) {
    const auto* ui = game.App().FindObjectOfType<Game::BankUI>();
    ASSERT_NE(ui, nullptr);
    // The expected text goes through the same formatter, so the check holds whatever number of
    // coins a new game starts with.
    EXPECT_EQ(ui->coinsLabel->text,
              Utilities::Formatter::FormatNumberWithMultiplier(game.level.bank->Coins()));
    EXPECT_EQ(ui->gemsLabel->text, "0");
    EXPECT_EQ(game.level.buyPanel->priceLabel->text,
              Utilities::Formatter::FormatNumberWithMultiplier(game.level.buyPanel->Price()));
    EXPECT_EQ(game.level.buyPanel->titleLabel->text, "New floor");
    // The top bar spans the canvas's width at its top.
    const Platform::Rect bar = ui->GetComponent<Platform::RectTransform>()->WorldRect();
    EXPECT_FLOAT_EQ(bar.width, 1080);
    // The rectangle's y is its lower edge, so adding the height gives the upper edge, which must
    // meet the top of a canvas 1920 units high.
    EXPECT_FLOAT_EQ(bar.y + bar.height, 1920);
}

TEST_F(Level1Scene, EveryLabelOfTheSceneHasItsTextInTheShippedTable) {
    // A set, because several labels may share a key and each key needs looking up only once.
    std::set<std::string> keys;
    // Inactive objects are included, so labels on panels that are still hidden, such as those of
    // floors not yet bought, are checked too.
    for (const auto* label : game.App().FindObjectsOfType<Game::LocalizedLabel>(true)) {
        EXPECT_FALSE(label->key.empty()) << label->gameObject().name();
        keys.insert(label->key);
    }
    // Without this, a scene in which no label was found would pass, since the loop below would
    // have nothing to check.
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys)
        EXPECT_TRUE(game.App().GetLocalization().HasKey(key)) << key;
}

TEST_F(Level1Scene, TheCompositionRootBindsTheScenesSingleInstances) {
    const Platform::Context& context = game.App().ActiveScene()->GetContext();
    // Comparing addresses shows that the context hands out the very object in the scene and not a
    // second one of the same type.
    EXPECT_EQ(context.TryResolve<Game::FloorsController>(), game.level.floorsController);
    EXPECT_EQ(context.TryResolve<Game::Bank>(), game.level.bank);
    EXPECT_EQ(context.TryResolve<Game::Shop::UpgradeShop>(), game.level.upgradeShop);
    EXPECT_EQ(context.TryResolve<Game::Boosters::GlobalActiveBoostersHandler>(), game.level.boosters);
    EXPECT_EQ(context.TryResolve<UI::TutorialManager>(), game.App().FindObjectOfType<UI::TutorialManager>());
    EXPECT_EQ(context.TryResolve<UI::Alerts::AlertsManager>(),
              game.App().FindObjectOfType<UI::Alerts::AlertsManager>());
    EXPECT_EQ(context.TryResolve<Game::Quests::QuestManager>(),
              game.App().FindObjectOfType<Game::Quests::QuestManager>());
    // These have no counterpart in the scene to compare with, so it is enough that the context can
    // supply them.
    EXPECT_NE(context.TryResolve<Game::Analytics::EventLogger>(), nullptr);
    EXPECT_NE(context.TryResolve<Game::FloorStats::Factory>(), nullptr);
    EXPECT_NE(context.TryResolve<Game::ElevatorStats::Factory>(), nullptr);
    EXPECT_NE(context.TryResolve<Game::Boosters::BoosterFactory>(), nullptr);
    // Every worker received its stats factory and every stats their content.
    for (const Game::Floor* floor : game.level.floors)
        EXPECT_NE(floor->Stats(), nullptr);
    // Stops the test here if the elevator got no stats, before its active state is asked for.
    ASSERT_NE(game.level.elevator->Stats(), nullptr);
    EXPECT_TRUE(game.level.elevator->IsActive()) << "the elevator is owned from the start";
}

}  // namespace
