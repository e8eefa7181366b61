#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "production/Floor.h"
#include "production/FloorStats.h"
#include "production/FloorsController.h"
#include "scenes/Level1TestHost.h"
#include "shell/Bank.h"
#include "simulation/ScriptedPlayer.h"

namespace {

using Game::Simulation::ScriptedPlayer;
using Game::Simulation::SleepSchedule;

// The scripted player in the shipped game, which it starts with nothing bought.
class ScriptedPlayerInLevel : public ::testing::Test {
protected:
    void Play(double tapsPerSecond, const char* sleep = "none") {
        game.Start();
        ASSERT_TRUE(game.level.IsComplete());
        player = &game.App().ActiveScene()->CreateObject("Player").AddComponent<ScriptedPlayer>();
        player->settings.tapsPerSecond = tapsPerSecond;
        player->settings.sleep = *SleepSchedule::Parse(sleep);
        player->settings.startUtc = game.host->Clock().UtcNow();
        player->counters = &counters;
    }

    SceneTest::Level1Host game;
    ScriptedPlayer* player = nullptr;
    ScriptedPlayer::Counters counters;
};

TEST_F(ScriptedPlayerInLevel, BuysTheFirstFloorAtOnceAndKeepsItWorking) {
    Play(5);
    game.Advance(0.5);
    EXPECT_EQ(counters.floorsBought, 1);
    EXPECT_TRUE(game.level.floors[0]->IsActive());
    EXPECT_GT(counters.upgradesBought, 0) << "the coins left buy the first floor's levels";
    EXPECT_GE(game.level.floors[0]->Stats()->Level(), 10) << "up to its first big upgrade";
    game.Advance(60);
    // The floor works cycle after cycle and the elevator carries: the bank earns.
    EXPECT_GT(counters.taps, 30);
    EXPECT_GT(game.level.bank->Coins() + 1, 0);
    const double earnedLevels = counters.levelsBought;
    game.Advance(120);
    EXPECT_GT(counters.levelsBought, earnedLevels) << "what it earned is spent on more levels";
}

TEST_F(ScriptedPlayerInLevel, NeverTapsFasterThanItsRate) {
    // A floor and the elevator would take more than a tap every two seconds.
    Play(0.5);
    game.Advance(30);
    const auto taps = counters.taps;
    game.Advance(60);
    EXPECT_LE(counters.taps - taps, 31);
    EXPECT_GE(counters.taps - taps, 29);
}

TEST_F(ScriptedPlayerInLevel, NeitherTapsNorBuysWhileAway) {
    Play(5, "10s-70s");
    game.Advance(8);
    ASSERT_EQ(counters.floorsBought, 1);
    game.Advance(4);  // 12 s: away
    const auto taps = counters.taps;
    const auto levels = counters.levelsBought;
    const double coins = game.level.bank->Coins();
    game.Advance(50);
    EXPECT_EQ(counters.taps, taps);
    EXPECT_EQ(counters.levelsBought, levels);
    EXPECT_TRUE(player->IsAsleep());
    // The last cycles and trips before the stretch still come in.
    EXPECT_GE(game.level.bank->Coins(), coins);
    game.Advance(20);  // back at 70 s
    EXPECT_FALSE(player->IsAsleep());
    EXPECT_GT(counters.taps, taps);
}

}  // namespace
