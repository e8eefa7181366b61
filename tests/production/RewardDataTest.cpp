/*
 * Checks what collecting a RewardData does to the bank of the running game and how its description
 * is put together. The fixture starts the registered game scenes on a headless host with an empty
 * temporary data folder and advances until the main scene has a Bank. Tests then build rewards in
 * code, collect them and compare the balances, the multiplier and the logged errors.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/host/HeadlessHost.h"
#include "progression/RewardData.h"
#include "scenes/GameScenes.h"
#include "shell/Bank.h"
#include "shell/Formatter.h"
#include "shell/SceneName.h"
#include "support/TempFolder.h"

using Game::Rewards::RewardData;
using Game::Rewards::RewardType;

namespace {

// Rewards are paid into the bank of the running main scene, reached through the real start-up.
class RewardDataTest : public testing::Test {
protected:
    RewardDataTest() {
        Platform::HeadlessHostOptions options;
        options.dataFolder = folder.String();
        options.fastForward = true;
        host = std::make_unique<Platform::HeadlessHost>(
            options, [](Platform::Application& app) { Game::GameScenes::Register(app); },
            Game::kStartSceneName);
        host->Start();
        // The bank is looked up only after the start scene has had time to hand over. If it is not
        // found the pointer stays null, which the tests that pay rewards assert first.
        host->Advance(3.2);
        host->StepFrames(1);
        bank = host->App().FindObjectOfType<Game::Bank>();
    }

    static std::shared_ptr<RewardData> Make(RewardType type, float amount) {
        auto reward = std::make_shared<RewardData>();
        reward->id = "reward-1";
        reward->rewardType = type;
        reward->amount = amount;
        return reward;
    }

    TestSupport::TempFolder folder;
    std::unique_ptr<Platform::HeadlessHost> host;
    Game::Bank* bank = nullptr;
};

}  // namespace

TEST_F(RewardDataTest, AMultiplierAppliesToTheNextCollectionOnly) {
    ASSERT_NE(bank, nullptr);
    auto coins = Make(RewardType::Coins, 100);
    int collected = 0;
    coins->OnCollected.Add([&] { ++collected; });
    const double start = bank->Coins();

    // The argument is added to a base multiplier of 1, so 100 coins pay 200. Collecting resets it,
    // and the second collection adds the plain 100, making 300 in total.
    coins->AddMultiplier(1);
    coins->Collect(Game::GemsSource::Upgrade);
    EXPECT_EQ(bank->Coins(), start + 200);
    EXPECT_EQ(coins->Amount(), 100) << "the asset's amount is unscaled";
    coins->Collect(Game::GemsSource::Upgrade);
    EXPECT_EQ(bank->Coins(), start + 300);
    EXPECT_EQ(collected, 2);

    auto gems = Make(RewardType::Gems, 5);
    gems->AddMultiplier(1);
    gems->AddMultiplier(1);
    gems->Collect(Game::GemsSource::Upgrade);
    // Two additions make the multiplier 3, and 5 * 3 = 15. The gem balance is compared directly
    // because it starts at zero.
    EXPECT_EQ(bank->Gems(), 15);
    EXPECT_EQ(gems->Multiplier(), 1);
}

TEST_F(RewardDataTest, AKindThatCannotBePaidIsLoggedAndStillCountsAsCollected) {
    ASSERT_NE(bank, nullptr);
    const double coinsBefore = bank->Coins();
    Platform::LogCapture capture;
    // The value 9 stands for a kind that the code does not know. Both kinds must raise OnCollected
    // and reset the multiplier even though nothing is paid.
    for (const RewardType type : {static_cast<RewardType>(9), RewardType::Booster}) {
        auto reward = Make(type, 50);
        int collected = 0;
        reward->OnCollected.Add([&] { ++collected; });
        reward->AddMultiplier(2);
        reward->Collect(Game::GemsSource::Upgrade);
        EXPECT_EQ(collected, 1);
        EXPECT_EQ(reward->Multiplier(), 1);
    }
    EXPECT_EQ(capture.Count(Platform::LogLevel::Error, "Unsupported reward type"), 1);
    // The real scene has a boosters handler, so the booster reward fails for want of a booster.
    EXPECT_EQ(capture.CountContaining(Platform::LogLevel::Error, "has no booster to start"), 1);
    EXPECT_EQ(bank->Coins(), coinsBefore);
    EXPECT_EQ(bank->Gems(), 0);
}

TEST_F(RewardDataTest, TheDescriptionIsThePlainTextOrTheLocalizedPatternWithTheAmount) {
    ASSERT_TRUE(host->App().GetLocalization().LoadCsv(
        "key,English\nreward.coins,{0} coins\nreward.boost,Boost for {0}\nhours_short,h\nminutes_short,m\n"
        "seconds_short,s\n"));
    Utilities::Formatter::SetTextLookup({});
    auto coins = Make(RewardType::Coins, 12500);
    coins->description = "A bag of coins";
    EXPECT_EQ(coins->Description(), "A bag of coins");
    coins->descriptionLocalizationId = "reward.coins";
    // Doubles the payout of the next collection, so a description that used the multiplier would
    // show 25 000.
    coins->AddMultiplier(1);
    EXPECT_EQ(coins->Description(), "12 500 coins") << "the multiplier is never shown";

    auto boost = Make(RewardType::Booster, 3600);
    boost->descriptionLocalizationId = "reward.boost";
    // The expected time text comes from the formatter itself, so the check covers the choice of
    // format for boosters and not its exact wording.
    EXPECT_EQ(boost->Description(), "Boost for " + Utilities::Formatter::FormatSecondsToHours(3600));
}
