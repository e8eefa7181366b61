#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/ContentTestSupport.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "production/ElevatorSettings.h"
#include "production/ElevatorStats.h"
#include "production/FloorSettings.h"
#include "production/FloorStats.h"

namespace {

using namespace ContentTest;
using Game::Content::ContentSet;

std::shared_ptr<ContentSet> Shipped() {
    auto result = ContentSet::Load(Game::GameScenes::DefaultContentFolder());
    EXPECT_TRUE(result.Ok()) << Describe(result.errors);
    return result.content;
}

// What the files say reaches the figures the stats compute: a field read into the wrong member would pass
// every range check and still give another game.
TEST(LoadedSettings, FloorFiguresFollowTheFileThroughLevelsAndTheFirstMilestone) {
    const auto content = Shipped();
    ASSERT_NE(content, nullptr);
    const auto& settings = content->floors.front().settings;
    Game::FloorStats stats(nullptr, nullptr, nullptr, nullptr, settings);
    stats.Activate();
    EXPECT_EQ(stats.Level(), 1);
    // Level 1 is reached from level 0 by one upgrade, so the figures carry the float factors' rounding.
    EXPECT_NEAR(stats.CurrentProfitPerTime(), 28.6, 1e-5);
    EXPECT_FLOAT_EQ(stats.CurrentProfitUpdateTime(), 2);
    EXPECT_EQ(stats.CurrentCustomersAmount(), 2);
    EXPECT_NEAR(stats.CurrentUpgradePrice(), 20, 1e-5);

    stats.Upgrade(9);  // level 10: the first milestone, profit factor 2 in place of the level's 1.08
    const double expected =
        28.6 * static_cast<double>(std::pow(1.08f, 9.0f)) / static_cast<double>(1.08f) * 2.0;
    EXPECT_NEAR(stats.CurrentProfitPerTime(), expected, expected * 1e-6);
    EXPECT_EQ(stats.LevelsForNextBigUpgrade(), 15);
    // The next rewarded milestone is level 25's gems.
    EXPECT_TRUE(stats.AnyReward());
}

TEST(LoadedSettings, ElevatorFiguresFollowTheFile) {
    const auto content = Shipped();
    ASSERT_NE(content, nullptr);
    Game::ElevatorStats stats(nullptr, nullptr, nullptr, nullptr, content->elevator);
    stats.Activate();
    EXPECT_FLOAT_EQ(stats.MoveSpeed(), 3);
    EXPECT_NEAR(stats.Capacity(), 200, 1e-5);
    EXPECT_NEAR(stats.LoadingSpeed(), 100, 1e-5);
    stats.Upgrade(9);  // level 10: capacity and loading speed doubled on top of the level's growth
    const double capacity = 200.0 * static_cast<double>(std::pow(1.12f, 9.0f)) * 2.0;
    EXPECT_NEAR(stats.Capacity(), capacity, capacity * 1e-6);
}

TEST(LoadedSettings, ADecorationIsAPictureAtItsPlaceUnderTheSpawnArea) {
    const auto content = Shipped();
    ASSERT_NE(content, nullptr);
    const auto& upgrade = content->floors.front().settings->visualUpgrade.front();
    ASSERT_EQ(upgrade.VisualUpgrades.size(), 1u);

    TestSupport::TempFolder data;
    Platform::HeadlessHostOptions options;
    options.dataFolder = data.String();
    Platform::GameObject* area = nullptr;
    Platform::HeadlessHost host(
        options,
        [&area](Platform::Application& app) {
            app.RegisterScene("Level", [&area](Platform::Scene& s) { area = &s.CreateObject("SpawnArea"); });
        },
        "Level");
    host.Start();
    ASSERT_NE(area, nullptr);
    Platform::GameObject& decoration = Platform::Instantiate(upgrade.VisualUpgrades.front(), *area);
    EXPECT_EQ(decoration.name(), "plant");
    // A world picture, so the building's renderer draws it standing on its place.
    const auto* picture = decoration.GetComponent<Platform::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, "decor/floor_01_plant");
    EXPECT_FLOAT_EQ(picture->size.x, 0.8f);
    EXPECT_FLOAT_EQ(picture->size.y, 1.2f);
    EXPECT_EQ(picture->pivot, (Platform::Vector2{0.5f, 0}));
    EXPECT_FLOAT_EQ(decoration.transform().localPosition().x, -2.5f);
    EXPECT_FLOAT_EQ(decoration.transform().localPosition().y, 0.3f);
}

}  // namespace
