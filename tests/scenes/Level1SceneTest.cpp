#include <gtest/gtest.h>

#include "production/Floor.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorsController.h"
#include "scenes/Level1TestHost.h"
#include "shell/Bank.h"

namespace {

TEST(Level1Scene, Smoke) {
    SceneTest::Level1Host game;
    game.Start();
    ASSERT_TRUE(game.InLevel());
    ASSERT_TRUE(game.level.IsComplete());
    EXPECT_EQ(game.level.floors.size(), 15u);
    EXPECT_TRUE(game.level.buyPanel->HasOffer());
}

}  // namespace
