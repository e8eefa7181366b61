/*
 * Checks the life of global booster grants: applying one, its effect on the bank and workers, its
 * record in the save, its end, and its return after a restart. Tests call Apply on the running
 * handler, move the game clock with Advance or Restart, and compare effects with two stored
 * things: the map from grant id to settings id, and one record per grant. Three lists have to be
 * kept apart: ActiveBoosters still holds grants that ended in this run, while GrantedBoosters and
 * the stored map drop them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "GlobalBoosterTestSupport.h"
#include "platform/core/Guid.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progression/RewardData.h"

using namespace GlobalBoosterTest;
using Platform::LogCapture;
using Platform::LogLevel;
using Map = GlobalActiveBoostersHandler::SaveData;

namespace {

class GlobalBoosters : public GlobalBoosterHostTest {
protected:
    GlobalBoosters() {
        Start();
        // Time moves only when a test advances or restarts the host, so a grant made first thing
        // in a test starts exactly at t0.
        t0 = Now();
    }
    DateTime After(double seconds) const { return t0 + TimeSpan::FromSeconds(seconds); }
    DateTime t0;

    // Looks a grant up by id, because its place in the list after a restart is not something the
    // tests rely on. The reference is good only for the current run.
    IBooster& Find(const std::string& id) {
        for (const auto& b : Handler().ActiveBoosters())
            if (b->ID() == id)
                return *b;
        throw std::runtime_error("no booster " + id);
    }
};

// The fixed 4 and the [89ab] digit are the version and variant of a random UUID, and only
// lowercase is accepted. The pattern is static so that it is compiled once.
bool IsGuidText(const std::string& id) {
    static const std::regex kGuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return std::regex_match(id, kGuid);
}

}  // namespace

// Two 60-second grants overlap: the first runs from 0 to 60 s and the second from 20 to 80 s.
// Shares are added, so the boost goes 1, 1.5, 2, 1.5 and back to 1.
TEST_F(GlobalBoosters, TwoProfitGrantsRunSideBySideAndTheirShares) {
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1);

    auto first = Handler().Apply(*profit);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(IsGuidText(first->ID())) << first->ID();
    EXPECT_TRUE(first->Active());
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1.5f);
    EXPECT_EQ(StoredMap(), (Map{{first->ID(), "Profit"}}));
    ASSERT_TRUE(Record(first->ID()));
    EXPECT_EQ(Record(first->ID())->StartUtcTime, t0);

    Advance(20);
    auto second = Handler().Apply(*profit);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->ID(), first->ID()) << "a second grant of the same kind is a booster of its own";
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 2);
    EXPECT_FLOAT_EQ(first->LeftTimeSeconds(), 40) << "the first run is not lengthened";
    EXPECT_FLOAT_EQ(second->LeftTimeSeconds(), 60);

    // Brings the run to 60 s, the exact end of the first grant, with 20 s of the second left.
    Advance(40);
    EXPECT_FALSE(first->Active());
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1.5f);
    EXPECT_EQ(StoredMap(), (Map{{second->ID(), "Profit"}}));
    EXPECT_FALSE(Record(first->ID())) << "an ended grant forgets its record";
    EXPECT_TRUE(Record(second->ID()));

    Advance(20);
    EXPECT_FALSE(second->Active());
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1);
    EXPECT_TRUE(StoredMap().empty());
    EXPECT_FALSE(Record(second->ID()));
    // Kept for the offline profit of this run, with their start and stop times.
    ASSERT_EQ(Handler().ActiveBoosters().size(), 2u);
    EXPECT_EQ(Handler().ActiveBoosters()[0], first);
    EXPECT_EQ(Handler().ActiveBoosters()[1], second);
    EXPECT_EQ(first->StopUtcTime(), After(60));
    EXPECT_EQ(second->StopUtcTime(), After(80));

    // Profit is the bank's alone: no worker took it.
    EXPECT_TRUE(journal.empty()) << journal.front();

    // Both grants had already ended and been dropped from the stored map, so the new run finds
    // nothing to load.
    Restart(TimeSpan::FromSeconds(60));
    EXPECT_TRUE(Handler().ActiveBoosters().empty());
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1);
}

// The elevator's grant lasts 30 s and the floors' 60 s, so the first Advance must end one without
// disturbing the other.
TEST_F(GlobalBoosters, EachWorkerKeepsOnlyTheKindsItTakesAndGivesThemBackWhenTheRunEnds) {
    auto customersBoost = Handler().Apply(*customers);
    auto speed = Handler().Apply(*elevatorSpeed);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 1.5f);
    EXPECT_FLOAT_EQ(Worker("Floor2").multiplier, 1.5f);
    EXPECT_FLOAT_EQ(Worker("Floor3").multiplier, 1.5f);
    EXPECT_FLOAT_EQ(Worker("Elevator").multiplier, 2);
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1);
    EXPECT_EQ(Worker("Elevator").ActiveBoosters(), std::vector<std::string>{speed->ID()});

    Advance(30);
    EXPECT_FLOAT_EQ(Worker("Elevator").multiplier, 1);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 1.5f);
    Advance(30);
    for (const char* name : {"Floor1", "Floor2", "Floor3", "Elevator"}) {
        EXPECT_FLOAT_EQ(Worker(name).multiplier, 1) << name;
        EXPECT_TRUE(Worker(name).ActiveBoosters().empty()) << name;
    }
    // Four workers took one effect each and gave it back, which makes eight entries; a cancel sent
    // to a worker that never took the booster would add more.
    EXPECT_EQ(journal.size(), 8u) << "three floors and the elevator, each effect given back once";
}

// The multiplier scales the value of this grant only: 1.5 times 2 is 3. A plain grant beside it
// keeps 1.5, and a floor holding both shows 3 times 1.5, which is 4.5.
TEST_F(GlobalBoosters, AGrantWithAMultiplierRunsAndIsStoredWithTheMultipliedValue) {
    auto doubled = Handler().Apply(*customers, 2);
    ASSERT_NE(doubled, nullptr);
    EXPECT_FLOAT_EQ(doubled->Data().Value, 3);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 3);
    EXPECT_FLOAT_EQ(customers->data.Value, 1.5f) << "the settings are shared and stay as authored";
    ASSERT_TRUE(Record(doubled->ID()));
    EXPECT_FLOAT_EQ(Record(doubled->ID())->Data.Value, 3);

    auto plain = Handler().Apply(*customers);
    EXPECT_FLOAT_EQ(plain->Data().Value, 1.5f);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 4.5f);

    // The stored value wins over the settings when the run resumes after a restart.
    Restart(TimeSpan::FromSeconds(15));
    ASSERT_EQ(Handler().ActiveBoosters().size(), 2u);
    // Had the first grant resumed with the authored 1.5, the floors would show 2.25 instead.
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 4.5f);
    EXPECT_FLOAT_EQ(Worker("Floor2").multiplier, 4.5f);
}

TEST_F(GlobalBoosters, ARunningGrantResumesAfterARestartAndEndsOnTime) {
    auto boost = Handler().Apply(*profit);
    const std::string id = boost->ID();
    Handler().Apply(*customers);
    // The test lets go of its own pointer before the restart, so that it does not keep a booster
    // of the ended run alive. The id was copied beforehand.
    boost.reset();

    Restart(TimeSpan::FromSeconds(20));
    ASSERT_EQ(Handler().ActiveBoosters().size(), 2u);
    IBooster& resumed = Find(id);
    EXPECT_EQ(resumed.ID(), id);
    EXPECT_TRUE(resumed.Active());
    // 60 s less the 20 s closed leaves 40; the tolerance covers the frame that Restart steps
    // afterwards.
    EXPECT_NEAR(resumed.LeftTimeSeconds(), 40, 0.05);
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1.5f);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 1.5f);
    EXPECT_EQ(Handler().GrantedBoosters().size(), 2u);

    Advance(41);
    EXPECT_FALSE(resumed.Active());
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 1);
    EXPECT_TRUE(StoredMap().empty());
    EXPECT_FALSE(Record(id));
}

// The grant lasts 60 s and the game is closed for five minutes. The ended booster is still loaded,
// inactive, so that its start and stop times can be read, and it stays stored until
// ClearEndedBoosters is called.
TEST_F(GlobalBoosters, AGrantThatEndedWhileClosedIsReportedThenClearedWithoutAWriteOfItsOwn) {
    const std::string id = Handler().Apply(*profit)->ID();

    Restart(TimeSpan::FromMinutes(5));
    ASSERT_EQ(Handler().ActiveBoosters().size(), 1u);
    const auto& stopped = Handler().ActiveBoosters()[0];
    EXPECT_EQ(stopped->ID(), id);
    EXPECT_FALSE(stopped->Active());
    EXPECT_EQ(stopped->StartUtcTime(), t0);
    // The stop time is when the run was due to end, not the later moment at which it was loaded.
    EXPECT_EQ(stopped->StopUtcTime(), After(60));
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1) << "a run that is over is not applied again";
    EXPECT_EQ(StoredMap(), (Map{{id, "Profit"}}));
    EXPECT_TRUE(Record(id));

    Handler().ClearEndedBoosters();
    EXPECT_TRUE(Handler().GrantedBoosters().empty());
    EXPECT_TRUE(StoredMap().empty()) << "the store holds the handler's own map";
    EXPECT_FALSE(Record(id));
    ASSERT_EQ(Handler().ActiveBoosters().size(), 1u) << "still there for the offline profit to read";
    EXPECT_EQ(Handler().ActiveBoosters()[0]->StopUtcTime(), After(60));

    // Any later write carries the cleared map to the file.
    ASSERT_TRUE(Save().WriteNow(false));
    Restart(TimeSpan::FromMinutes(1));
    EXPECT_TRUE(Handler().ActiveBoosters().empty());
    EXPECT_TRUE(StoredMap().empty());
    EXPECT_FALSE(Record(id));
}

// The scene gets its settings when it is built, so Retired is put into the content and the game
// restarted before the grant. It is taken out again for the second restart.
TEST_F(GlobalBoosters, AStoredGrantOfAKindTheContentNoLongerHasIsSkippedAndTheOthersLoad) {
    auto retired = Settings("Retired", BoosterType::CustomersProfit, 2, 60);
    content.push_back(retired);
    Restart(TimeSpan::Zero());
    const std::string retiredId = Handler().Apply(*retired)->ID();
    const std::string keptId = Handler().Apply(*profit)->ID();

    content.pop_back();
    // Started after the first restart so that only the load with the missing settings is captured.
    LogCapture capture;
    Restart(TimeSpan::FromSeconds(10));
    ASSERT_EQ(Handler().ActiveBoosters().size(), 1u);
    EXPECT_EQ(Handler().ActiveBoosters()[0]->ID(), keptId);
    EXPECT_TRUE(Handler().ActiveBoosters()[0]->Active());
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1.5f);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 1);
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "No booster settings Retired"), 1);
    EXPECT_TRUE(Handler().GrantedBoosters().contains(retiredId)) << "kept, not dropped";
}

// The first grant settles which workers are served for the rest of the run. Floor3 is activated
// after it and so misses the second grant too, while Floor1 holds both: 1.5 times 1.5 is 2.25.
TEST_F(GlobalBoosters, AWorkerThatWasNotActiveAtTheFirstGrantGetsNoGlobalBoostersUntilTheNextStart) {
    hiddenFloor = true;
    Restart(TimeSpan::Zero());
    Handler().Apply(*customers);
    Worker("Floor3").gameObject().SetActive(true);
    host->StepFrames(1);
    Handler().Apply(*customers);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 2.25f);
    EXPECT_FLOAT_EQ(Worker("Floor3").multiplier, 1);

    // Both grants are over by now. Floor3 must still show 1, since giving back an effect it never
    // took would divide its multiplier.
    Advance(61);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 1);
    EXPECT_FLOAT_EQ(Worker("Floor3").multiplier, 1);

    // Once it is active at the start, the resumed grant reaches it.
    Handler().Apply(*customers);
    hiddenFloor = false;
    Restart(TimeSpan::FromSeconds(5));
    EXPECT_FLOAT_EQ(Worker("Floor3").multiplier, 1.5f);
}

// Floor2 disappears while it holds an effect. Later grants, and the end of the one it held, must
// pass over it and still reach the other floors.
TEST_F(GlobalBoosters, AWorkerRemovedFromTheSceneIsLeftOutOfLaterCalls) {
    auto boost = Handler().Apply(*customers);
    Platform::Destroy(Worker("Floor2").gameObject());
    // A frame is stepped to let the destruction complete before the next grant goes out.
    host->StepFrames(1);
    Handler().Apply(*customers);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 2.25f);
    Advance(61);
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 1);
    EXPECT_TRUE(Handler().GrantedBoosters().empty());
}

// With a duration of 0 the run starts and ends inside Apply. The caller still gets the booster,
// already inactive and with a stop time, and the bank's boost is back at 1.
TEST_F(GlobalBoosters, AGrantOfNoLengthEndsAtOnceAndLeavesNothingStored) {
    auto empty = Settings("Empty", BoosterType::Profit, 0.5f, 0);
    auto boost = Handler().Apply(*empty);
    ASSERT_NE(boost, nullptr);
    EXPECT_FALSE(boost->Active());
    EXPECT_TRUE(boost->StopUtcTime());
    EXPECT_FLOAT_EQ(TheBank().ProfitBoost(), 1);
    EXPECT_TRUE(StoredMap().empty());
    EXPECT_FALSE(Record(boost->ID()));
}

TEST_F(GlobalBoosters, GrantedIdsComeFromTheApplicationsRandomSource) {
    // Nothing else in this scene draws random numbers, so the ids are the first ones of the run's seed.
    Platform::SeededRandom sameSeed(host->Options().seed);
    // Both ids are drawn in the order of the grants below, since each one advances the generator.
    // Any other random draw in the scene before the grants would shift the sequence and break this
    // test.
    const std::string expectedFirst = Platform::Guid::NewV4(sameSeed);
    const std::string expectedSecond = Platform::Guid::NewV4(sameSeed);
    EXPECT_EQ(Handler().Apply(*profit)->ID(), expectedFirst);
    EXPECT_EQ(Handler().Apply(*customers)->ID(), expectedSecond);
}

// The reward is given no handler, so collecting it has to find the one in the running scene. The
// grant keeps the authored value of 1.5.
TEST_F(GlobalBoosters, ABoosterRewardIsStartedByTheRunningScenesHandlerWithoutTheRewardsMultiplier) {
    Game::Rewards::RewardData reward;
    reward.id = "QuestBoost";
    reward.rewardType = Game::Rewards::RewardType::Booster;
    reward.amount = 60;
    reward.boost = customers;
    int collected = 0;
    reward.OnCollected.Add([&] { ++collected; });

    reward.AddMultiplier(1);
    reward.Collect(Game::GemsSource::Quest);
    ASSERT_EQ(Handler().ActiveBoosters().size(), 1u);
    EXPECT_FLOAT_EQ(Handler().ActiveBoosters()[0]->Data().Value, 1.5f);
    EXPECT_TRUE(Handler().ActiveBoosters()[0]->Active());
    EXPECT_FLOAT_EQ(Worker("Floor1").multiplier, 1.5f);
    EXPECT_EQ(StoredMap().size(), 1u);
    EXPECT_EQ(reward.Multiplier(), 1);
    EXPECT_EQ(collected, 1);

    LogCapture capture;
    reward.boost = nullptr;
    // Without a booster the reward logs an error and grants nothing, yet it still counts as
    // collected, so the listener is called a second time.
    reward.Collect(Game::GemsSource::Quest);
    EXPECT_EQ(capture.Count(LogLevel::Error, "The reward QuestBoost has no booster to start"), 1);
    EXPECT_EQ(Handler().ActiveBoosters().size(), 1u);
    EXPECT_EQ(collected, 2);
}
