/*
 * Runs the real game up to its main level and checks the bank there: starting balances, boosted
 * income, withdrawals, refusal of amounts that are not numbers, and saving across a restart.
 * StartGame must come first in each fixture test, because the accessors look up objects of the
 * running scene. It also collects quest changes in a list, so a test can compare what the bank
 * holds with what the quests were told. The last fixture test checks that the services are
 * connected after a start and a restart, and a separate table covers the text of gem amounts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Text.h"
#include "boosters/TimersManager.h"
#include "progression/QuestManager.h"
#include "scenes/GameScenes.h"
#include "shell/AppLifecycleStats.h"
#include "shell/Bank.h"
#include "shell/BankUI.h"
#include "shell/GemsGUI.h"
#include "shell/IGameSaveProvider.h"
#include "shell/LocalGameSave.h"
#include "shell/SceneName.h"
#include "support/TempFolder.h"

using namespace Platform;
using Game::Bank;

namespace {

struct BankTest : ::testing::Test {
    TestSupport::TempFolder folder;
    // The lambda is called on the spot to fill in the options. It reads the folder, which
    // therefore has to be declared before the host.
    HeadlessHost host{[this] {
                          HeadlessHostOptions o;
                          o.dataFolder = folder.String();
                          o.fastForward = true;
                          return o;
                      }(),
                      [](Application& app) { Game::GameScenes::Register(app); }, Game::kStartSceneName};
    std::vector<Game::Quests::QuestChangeData> quests;

    // Listens for quest changes only once the level is running, so the list holds what the test
    // itself causes and nothing from the start.
    void StartGame() {
        host.Start();
        host.Advance(3.2);  // the start scene waits its 3 s for remote services that never come
        ASSERT_EQ(host.App().ActiveScene()->name(), "Level1");
        host.StepFrames(1);
        quests.clear();
        Quest().OnQuestChange.Add([this](Game::Quests::QuestChangeData d) { quests.push_back(d); });
    }
    Bank& TheBank() { return *host.App().FindObjectOfType<Bank>(); }
    Game::Quests::QuestManager& Quest() { return *host.App().FindObjectOfType<Game::Quests::QuestManager>(); }
    Game::IGameSaveProvider& Save() { return *host.App().FindObjectOfType<Game::LocalGameSave>(); }
    // Keeps the game closed for one minute. It does not subscribe to quest changes again, so the
    // list is meant for checks made before a restart.
    void Restart() {
        host.Restart(TimeSpan::FromMinutes(1));
        host.Advance(3.2);
        host.StepFrames(1);
    }
};

}  // namespace

TEST_F(BankTest, ANewGameStartsWithTheBaseCoinsAndWritesNothingUntilTheFirstChange) {
    StartGame();
    EXPECT_EQ(TheBank().Coins(), 10000);
    EXPECT_EQ(TheBank().Gems(), 0);
    double stored = 0;
    // No entry under either key shows that the 10000 coins are the base value and were not read
    // from a save.
    EXPECT_FALSE(Save().TryLoadState("MainLevelCoins", stored));
    EXPECT_FALSE(Save().TryLoadState("Gems", stored));
    // The top bar shows the loaded balances in the short form.
    auto* ui = host.App().FindObjectOfType<Game::BankUI>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->coinsLabel->text, "10K");
    EXPECT_EQ(ui->gemsLabel->text, "0");
}

TEST_F(BankTest, IncomeIsBoostedButTheQuestsSeeTheAmountBeforeTheBoost) {
    StartGame();
    Bank& bank = TheBank();
    // Adds to the base boost of 1, which makes 2. The 100 coins then bring in 200, while the quest
    // is told 100.
    bank.AddProfitBoost(1);
    bank.AddCoins(100);
    EXPECT_EQ(bank.Coins(), 10200);
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0], Game::Quests::QuestChangeData(Game::Quests::QuestType::EarnMoney, 100));

    // Cancelling more than was added never takes the boost below 1.
    bank.AddProfitBoost(0.5f);
    // The boost is 2.5 at this point, so taking off 3 would leave -0.5. It stops at 1, and the
    // next coin counts as exactly one.
    bank.CancelBooster(3);
    EXPECT_EQ(bank.ProfitBoost(), 1.0f);
    bank.AddCoins(1);
    EXPECT_EQ(bank.Coins(), 10201);
}

TEST_F(BankTest, WithdrawalsNeverGoBelowZero) {
    StartGame();
    Bank& bank = TheBank();
    int coinEvents = 0;
    bank.OnCoinsChanged.Add([&] { ++coinEvents; });
    // Half a coin more than the balance is refused as a whole: nothing is taken and no event is
    // raised. The exact balance may be withdrawn.
    EXPECT_FALSE(bank.TryWithdrawCoins(10000.5));
    EXPECT_EQ(bank.Coins(), 10000);
    EXPECT_EQ(coinEvents, 0);
    EXPECT_TRUE(bank.TryWithdrawCoins(10000));
    EXPECT_EQ(bank.Coins(), 0);
    EXPECT_EQ(coinEvents, 1);
    EXPECT_FALSE(bank.TryWithdrawGems(1));
    bank.AddGems(5, Game::GemsSource::Quest);
    EXPECT_TRUE(bank.IsEnoughGemsFor(5));
    EXPECT_TRUE(bank.TryWithdrawGems(5));
    EXPECT_EQ(bank.Gems(), 0);
    EXPECT_TRUE(quests.empty()) << "withdrawals and gems report no quest progress";
}

TEST_F(BankTest, AmountsThatAreNotNumbersAreRefusedAndNeverReachTheBalances) {
    StartGame();
    Bank& bank = TheBank();
    // Created after the start, so that only messages from the calls below are counted.
    LogCapture log;
    // Comparisons with NaN are false, so a plain check for a too large amount would let it
    // through, and a balance that once took it in would stay NaN.
    const double nan = std::nan("");
    EXPECT_FALSE(bank.TryWithdrawCoins(nan));
    bank.AddCoins(nan);
    bank.AddGems(nan, Game::GemsSource::Shop);
    EXPECT_FALSE(bank.TryWithdrawGems(nan));
    EXPECT_EQ(bank.Coins(), 10000);
    EXPECT_EQ(bank.Gems(), 0);
    EXPECT_TRUE(quests.empty());
    // One message for each of the four calls, two for coins and two for gems.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "not a number was refused"), 4);
}

TEST_F(BankTest, EveryChangeWritesBothBalancesAndARestartReadsThem) {
    StartGame();
    // Changes the gems alone, yet the coins are expected in the save as well, since both balances
    // are written together.
    TheBank().AddGems(7, Game::GemsSource::DailyReward);
    double coins = 0, gems = 0;
    EXPECT_TRUE(Save().TryLoadState("MainLevelCoins", coins));
    EXPECT_TRUE(Save().TryLoadState("Gems", gems));
    EXPECT_EQ(coins, 10000);
    EXPECT_EQ(gems, 7);
    TheBank().AddCoins(250);

    Restart();
    EXPECT_EQ(TheBank().Coins(), 10250);
    EXPECT_EQ(TheBank().Gems(), 7);
    EXPECT_EQ(TheBank().ProfitBoost(), 1.0f) << "the boost lives in memory only";
    auto* ui = host.App().FindObjectOfType<Game::BankUI>();
    EXPECT_EQ(ui->coinsLabel->text, "10.25K");
    EXPECT_EQ(ui->gemsLabel->text, "7");
}

TEST_F(BankTest, TheStartupCompositionGivesEveryReceiverItsServices) {
    StartGame();
    auto* stats = host.App().FindObjectOfType<Game::AppLifecycleStats>();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->AppOpenCount(), 1);
    EXPECT_EQ(&stats->scene(), &host.App().ProjectScene()) << "the project-wide context survives the scene change";
    ASSERT_NE(Timers::TimersManager::Instance(), nullptr);
    // Ten minutes outlast the one minute that Restart keeps the game closed, so a timer restored
    // from the save must still be running.
    Timers::TimersManager::Instance()->Create("offer", TimeSpan::FromMinutes(10), false);

    Restart();
    EXPECT_EQ(host.App().FindObjectOfType<Game::AppLifecycleStats>()->AppOpenCount(), 2);
    ASSERT_NE(Timers::TimersManager::Instance(), nullptr);
    auto offer = Timers::TimersManager::Instance()->GetTimer("offer");
    ASSERT_NE(offer, nullptr) << "the timers registry got the save store from the project context";
    EXPECT_TRUE(offer->Running());
}

TEST(GemsGUI, GeneralDecimalText) {
    struct Case {
        double value;
        const char* text;
    };
    // The text keeps up to 15 significant digits, so 0.1 + 0.2, held as 0.30000000000000004, reads
    // 0.3. A whole number of 15 digits is written out, while 1e15 has 16 and changes to an
    // exponent, which carries a sign and at least two digits.
    for (const Case c : {Case{0, "0"}, Case{7, "7"}, Case{12.5, "12.5"}, Case{1234567, "1234567"},
                         Case{0.1 + 0.2, "0.3"}, Case{123456789012345.0, "123456789012345"},
                         Case{1e15, "1E+15"}, Case{2.5e-7, "2.5E-07"}, Case{-3.25, "-3.25"}}) {
        EXPECT_EQ(Game::GemsGUI::GeneralNumberText(c.value), c.text) << c.value;
    }
}
