/*
 * Drives a bank collector through simulated frames and checks when it moves coins, how many arrive
 * in the bank and what the quests and the save store hear of it. Build makes a scene with one
 * object for the bank and its quests and another for the elevator and its collector, then runs one
 * frame so that later times count from the start of collecting. The tests then set a balance on
 * the elevator, step the host and compare the bank with the recorded transfer times. A last test
 * without the fixture covers a collector that lacks its source or its bank.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ChainSceneHost.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "production/BankCollector.h"
#include "production/ICollectable.h"
#include "progression/QuestManager.h"
#include "shell/Bank.h"
#include "shell/IGameSaveProvider.h"

using namespace Platform;
using ChainTest::kOneFrame;
using ChainTest::SceneHost;

namespace {

// The save store in memory, counting the writes per id.
class MemorySave : public Game::IGameSaveProvider {
public:
    std::map<std::string, Game::SaveValue> values;
    std::map<std::string, int> writes;

    void AddToAutosave(Game::ISaveable&) override {}
    void RemoveFromAutosave(Game::ISaveable&) override {}
    void RemoveSaveData(const std::string& id) override { values.erase(id); }

protected:
    void StoreValue(const std::string& id, Game::SaveValue data) override {
        // The value is replaced but its count keeps growing, so repeated writes of the same number
        // can still be told apart.
        values[id] = std::move(data);
        ++writes[id];
    }
    bool LoadValue(const std::string& id, const SaveTypeInfo& type, std::shared_ptr<void>& object) override {
        // A value stored under this id with another type counts as absent, and object is then left
        // as it was.
        auto it = values.find(id);
        if (it == values.end() || it->second.Type() != &type)
            return false;
        object = it->second.Object();
        return true;
    }
};

// The elevator's balance as the bank collector sees it.
class FakeElevator : public Component, public Game::ICollectable {
public:
    double balance = 0;
    std::vector<double> collectedAt;
    Vector3 CollectionPoint() const override { return transform().position(); }
    double CollectAll() override {
        // The time is noted before the balance is looked at, so a transfer of zero coins leaves an
        // entry too. The timing tests rely on this to count empty periods.
        collectedAt.push_back(SceneHost::Now());
        const double all = balance;
        balance = 0;
        return all;
    }
    double Collect(double capacity) override {
        // Takes the smaller of the two: with a balance of 9, a capacity of 5 takes 5 and leaves 4,
        // while a capacity of 20 takes 9.
        const double taken = capacity >= balance ? balance : capacity;
        balance -= taken;
        return taken;
    }
};

class BankCollectorTest : public ::testing::Test {
protected:
    // Must be called first in each test, because the pointers below are null until the scene is
    // built. The scene is built inside the host's constructor, so they can be used right after it.
    void Build(bool fastForward = false, bool enabled = true) {
        host = std::make_unique<SceneHost>(
            [this, enabled](Scene& s) {
                GameObject& bankObject = s.CreateObject("Bank");
                quests = &bankObject.AddComponent<Game::Quests::QuestManager>();
                bank = &bankObject.AddComponent<Game::Bank>();
                bank->Construct(&save, quests);
                GameObject& shaft = s.CreateObject("Elevator");
                elevator = &shaft.AddComponent<FakeElevator>();
                collector = &shaft.AddComponent<Game::BankCollector>();
                collector->Construct(bank);
                // Set while the scene is being built, before the first frame, so that a collector
                // built as disabled is already disabled when it starts.
                collector->isCollectEnabled = enabled;
            },
            fastForward);
        quests->OnQuestChange.Add([this](Game::Quests::QuestChangeData d) { progress.push_back(d); });
        host->Frames(1);  // starts
        started = SceneHost::Now();
        // Drops the writes made during setup, so the counts in a test cover only the transfers.
        save.writes.clear();
    }

    // Declared before the host and so destroyed after it, since the bank in the scene holds a
    // pointer to this store.
    MemorySave save;
    std::unique_ptr<SceneHost> host;
    Game::Quests::QuestManager* quests = nullptr;
    Game::Bank* bank = nullptr;
    FakeElevator* elevator = nullptr;
    Game::BankCollector* collector = nullptr;
    std::vector<Game::Quests::QuestChangeData> progress;
    // Game time after the first frame. The n-th transfer is expected at this time plus n times the
    // period, counting from one.
    double started = 0;
};

}  // namespace

TEST_F(BankCollectorTest, MovesTheWholeBalanceEveryHalfSecondAlsoWhenItIsEmpty) {
    Build();
    elevator->balance = 40;
    // At 60 frames a second, 29 frames are about 0.483 seconds, just short of the period. The next
    // frame completes the half second and brings the first transfer.
    host->Frames(29);
    EXPECT_EQ(bank->Coins(), 10000);
    EXPECT_TRUE(elevator->collectedAt.empty());
    host->Frames(1);
    EXPECT_EQ(bank->Coins(), 10040);
    EXPECT_EQ(elevator->balance, 0);

    // Another 1.5 seconds hold three periods, which makes four transfers with the first one. Only
    // the first found any coins.
    host->Seconds(1.5);
    ASSERT_EQ(elevator->collectedAt.size(), 4u) << "empty periods are transferred too";
    for (std::size_t i = 0; i < elevator->collectedAt.size(); ++i)
        EXPECT_NEAR(elevator->collectedAt[i] - started, 0.5 * static_cast<double>(i + 1), kOneFrame) << i;
    // Every transfer is income: the quests hear of each, and the bank saves its balances each time.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress[0], Game::Quests::QuestChangeData(Game::Quests::QuestType::EarnMoney, 40));
    EXPECT_EQ(progress[3], Game::Quests::QuestChangeData(Game::Quests::QuestType::EarnMoney, 0));
    EXPECT_EQ(save.writes["MainLevelCoins"], 4);
    EXPECT_EQ(bank->Coins(), 10040);
}

TEST_F(BankCollectorTest, ThePeriodIsGameTimeAndTheBoostAppliesToTheTransfer) {
    Build();
    Time::SetTimeScale(2);
    // The boost adds to a factor of one, so the 25 coins reach the bank as 25 * 2 = 50.
    bank->AddProfitBoost(1);
    elevator->balance = 25;
    // With the time scale at 2, 15 frames are 15 / 60 * 2 = 0.5 seconds of game time. The 45
    // frames further down are 1.5 seconds and bring three more transfers.
    host->Frames(15);  // half a second of game time
    EXPECT_EQ(bank->Coins(), 10050);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0], Game::Quests::QuestChangeData(Game::Quests::QuestType::EarnMoney, 25))
        << "the quests count the coins before the boost";
    host->Frames(45);
    EXPECT_EQ(elevator->collectedAt.size(), 4u);
}

TEST_F(BankCollectorTest, ThePeriodIsReadOnceWhenCollectingStarts) {
    Build();
    // Collecting has already started in Build, so the new value comes too late. Two seconds still
    // give 2 / 0.5 = 4 transfers, where a period of 5 would have given none.
    collector->collectPeriod = 5;
    host->Seconds(2);
    EXPECT_EQ(elevator->collectedAt.size(), 4u);
}

TEST_F(BankCollectorTest, DisablingStopsAfterThePeriodUnderWay) {
    Build();
    // 40 frames are about 0.67 seconds: one transfer is done and the second period is a third of
    // the way through.
    host->Frames(40);
    ASSERT_EQ(elevator->collectedAt.size(), 1u);
    collector->isCollectEnabled = false;
    elevator->balance = 7;
    host->Seconds(3);
    ASSERT_EQ(elevator->collectedAt.size(), 2u) << "the period under way still ends in a transfer";
    EXPECT_EQ(bank->Coins(), 10007);
    // The flag is looked at only while the loop runs, so setting it again does not bring the
    // transfers back.
    collector->isCollectEnabled = true;
    host->Seconds(3);
    EXPECT_EQ(elevator->collectedAt.size(), 2u) << "the loop has ended";
}

TEST_F(BankCollectorTest, ADisabledCollectorNeverCollects) {
    Build(false, /*enabled=*/false);
    elevator->balance = 7;
    host->Seconds(3);
    EXPECT_TRUE(elevator->collectedAt.empty());
    EXPECT_EQ(bank->Coins(), 10000);
}

TEST_F(BankCollectorTest, TheFastForwardingHostLandsOnTheSameTransfers) {
    Build(/*fastForward=*/true);
    elevator->balance = 40;
    const auto framesBefore = host->Host().ExecutedFrames();
    host->Seconds(60);
    // 60 seconds hold 60 / 0.5 = 120 periods. Stepping them frame by frame would take 3600 frames,
    // so the bound below shows that the host really jumps from one transfer to the next.
    EXPECT_EQ(elevator->collectedAt.size(), 120u);
    EXPECT_LE(host->Host().ExecutedFrames() - framesBefore, 121) << "one frame per transfer at most";
    for (std::size_t i = 0; i < elevator->collectedAt.size(); ++i)
        ASSERT_NEAR(elevator->collectedAt[i] - started, 0.5 * static_cast<double>(i + 1), kOneFrame) << i;
    EXPECT_EQ(bank->Coins(), 10040);
}

TEST(BankCollectorWiring, WithoutBankOrCollectableItLogsAndTransfersNothing) {
    // Created before the host, so it also catches what the collectors log while the scene starts.
    LogCapture log;
    FakeElevator* elevator = nullptr;
    SceneHost host([&](Scene& s) {
        s.CreateObject("Lonely").AddComponent<Game::BankCollector>();
        GameObject& shaft = s.CreateObject("Elevator");
        elevator = &shaft.AddComponent<FakeElevator>();
        shaft.AddComponent<Game::BankCollector>();  // never given a bank
    });
    elevator->balance = 9;
    // Long enough for four periods, so a collector that ran without a bank would have emptied the
    // balance by now.
    host.Seconds(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "BankCollector on 'Lonely' has nothing to collect from"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "BankCollector on 'Elevator' has no bank"), 1);
    EXPECT_EQ(elevator->balance, 9) << "coins are not taken when there is nowhere to put them";
}
