/*
 * Takes a booster that has to reload after each run through its cycle on a clock moved by hand:
 * activate, run, end, reload, ready again. The fixture registers it as "m", and the tests then
 * move time with Advance or Restart and compare what M() reports with the saved run and reload
 * records and with the applicator's counts. Listeners are attached after a Restart, so the
 * counters show just what the new session raised.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "BoosterTestSupport.h"

using namespace BoosterTest;
using Strings = std::vector<std::string>;

namespace {

// A manager's booster of a minute with a reload of five minutes, activated at 09:59 so that its run
// ends at 10:00.
class ReloadableRun : public BoosterHostTest {
protected:
    // The settings' address is taken in the body, not handed to the base constructor, because the
    // member exists only after the base has been built.
    ReloadableRun() : BoosterHostTest(At(9, 59)) {
        requests = {{"m", &settings}};
        Start();
    }
    IReloadableBooster& M() { return GetReloadable("m"); }
    // The assertions return from this helper alone, so a caller goes on after a failed one. On
    // return the reload has just begun, with its full 300 s left.
    void RunToTheEnd() {
        M().Activate();
        Advance(60);
        ASSERT_EQ(Now(), At(10, 0));
        ASSERT_TRUE(M().IsReloading());
    }
    // Journals the reloadable's own events, checking that each carries the reloadable itself.
    void ListenReloadable() {
        IReloadableBooster* self = &M();
        M().AddOnChanged([this, self](IBooster& b) {
            ++changes;
            // Adds 0 or 1 per event, so one wrong sender anywhere leaves the total above zero at
            // the end of a test.
            wrongSender += &b != self;
            journal.push_back(fmt::format("changed run {} reload {} {}", M().LeftTimeSeconds(),
                                          M().ReloadLeftTimeSeconds(),
                                          M().IsReloading() ? "reloading" : "idle"));
        });
        M().AddOnReloaded([this, self](IReloadableBooster& b) {
            ++reloads;
            wrongSender += &b != self;
            journal.push_back("reloaded");
        });
        // The sender here is a different object from the one listened to, so it is matched by ID,
        // and its address is kept for the test to compare.
        M().AddOnEnds([this, self](IBooster& b) {
            ++ends;
            endSenders.push_back(&b);
            wrongSender += b.ID() != "m";
        });
    }

    ReloadableBoosterSettings settings = Reloadable(1.5f, 60, 300);
    int reloads = 0;
    int wrongSender = 0;
    std::vector<IBooster*> endSenders;
};

}  // namespace

TEST_F(ReloadableRun, ARunEndsIntoAReloadAfterWhichTheBoosterIsReadyAgain) {
    ListenReloadable();
    EXPECT_EQ(M().ID(), "m");
    EXPECT_FLOAT_EQ(M().ReloadTimeSeconds(), 300);
    RunToTheEnd();

    EXPECT_EQ(ends, 1);
    ASSERT_EQ(endSenders.size(), 1u);
    EXPECT_NE(endSenders[0], static_cast<IBooster*>(&M())) << "end listeners receive the inner booster";
    EXPECT_FALSE(M().Active());
    EXPECT_EQ(M().StopUtcTime(), At(10, 0));
    EXPECT_FLOAT_EQ(M().ReloadLeftTimeSeconds(), 300);
    ASSERT_TRUE(ReloadRecord("m"));
    EXPECT_EQ(ReloadRecord("m")->ReloadStartUtcTime, At(10, 0));
    EXPECT_EQ(applicator.cancels, 1);

    Advance(299);
    EXPECT_TRUE(M().IsReloading());
    EXPECT_FLOAT_EQ(M().ReloadLeftTimeSeconds(), 1);
    // Cleared so that the journal holds just the events of the reload's last second.
    journal.clear();
    // Listeners see the steps half done: reloading is already off while the time left still reads
    // 1, and the 0 is stored only after the reloaded event.
    Advance(1);
    // The inner booster's reset, the end of the reload, then the time left being stored.
    EXPECT_EQ(journal, (Strings{"changed run 60 reload 1 idle", "changed run 60 reload 1 idle", "reloaded",
                                "changed run 60 reload 0 idle"}));
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(M().StartUtcTime());
    ASSERT_TRUE(Record("m"));
    EXPECT_FALSE(Record("m")->StartUtcTime) << "the inner booster was reset and saved";
    EXPECT_EQ(ReloadRecord("m")->ReloadStartUtcTime, At(10, 0)) << "the reload record is left as it was";
    EXPECT_EQ(wrongSender, 0);

    // Ticks after the reload must not raise the reloaded event again.
    Advance(10);
    EXPECT_EQ(reloads, 1);
    M().Activate();
    EXPECT_TRUE(M().Active());
    EXPECT_FLOAT_EQ(M().LeftTimeSeconds(), 60);
    EXPECT_EQ(applicator.applies, 2);
}

TEST_F(ReloadableRun, EachTickOfTheRunAndOfTheReloadRaisesTheChangeEvent) {
    ListenReloadable();
    M().Activate();
    Advance(5);
    EXPECT_EQ(changes, 6);  // the activation and five ticks
    Advance(55);
    ASSERT_TRUE(M().IsReloading());
    // The end of a run raises changes of its own besides the ticks, so the count is taken as a
    // baseline here.
    const int atEnd = changes;
    Advance(5);
    EXPECT_EQ(changes, atEnd + 5);
}

namespace {

struct RestartCase {
    const char* name;
    double closedMinutes;
    bool reloading;
    // What remains of 300 s after the closed time, not below zero: 3 minutes leave 300 - 180 =
    // 120, while 6 minutes are 360 s and leave 0.
    float reloadLeft;
};

class ReloadableRestart : public ReloadableRun, public testing::WithParamInterface<RestartCase> {};

}  // namespace

TEST_P(ReloadableRestart, ARestartResumesTheReloadOnlyWhileItHasTimeLeft) {
    RunToTheEnd();
    Restart(TimeSpan::FromMinutes(GetParam().closedMinutes));
    ListenReloadable();

    EXPECT_EQ(M().IsReloading(), GetParam().reloading);
    EXPECT_FLOAT_EQ(M().ReloadLeftTimeSeconds(), GetParam().reloadLeft);
    EXPECT_FALSE(M().Active());
    EXPECT_EQ(M().StopUtcTime(), At(10, 0));
    EXPECT_EQ(applicator.applies, 1) << "the ended run is not applied again";

    if (GetParam().reloading) {
        // Stops one second short, at 119 s of 120, to show that the reload ends on its last second
        // and no earlier.
        Advance(GetParam().reloadLeft - 1);
        EXPECT_EQ(reloads, 0);
        Advance(1);
        EXPECT_EQ(reloads, 1);
        EXPECT_FALSE(M().IsReloading());
        EXPECT_FLOAT_EQ(M().LeftTimeSeconds(), 60);
    } else {
        const DateTime now = Now();
        M().Activate();
        EXPECT_TRUE(M().Active());
        EXPECT_EQ(M().StartUtcTime(), now);
        EXPECT_FLOAT_EQ(M().LeftTimeSeconds(), 60);
        EXPECT_EQ(applicator.applies, 2);
    }
    // The run ended before these listeners were attached, and restoring it must not announce that
    // end a second time.
    EXPECT_EQ(ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReloadableRestart,
                         testing::Values(RestartCase{"AtThreeMinutes", 3, true, 120},
                                         RestartCase{"AtSixMinutes", 6, false, 0}),
                         [](const testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

TEST_F(ReloadableRun, RestartedDuringItsRunItResumesAndReloadsWhenTheRunEnds) {
    M().Activate();
    // The clock goes from 09:59:00 to 09:59:30 while closed, which uses up half of the run.
    Restart(TimeSpan::FromSeconds(30));
    ListenReloadable();
    EXPECT_TRUE(M().Active());
    EXPECT_FALSE(M().IsReloading());
    EXPECT_FLOAT_EQ(M().LeftTimeSeconds(), 30);
    EXPECT_EQ(applicator.Applied("m"), 1);

    Advance(30);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(M().IsReloading());
    EXPECT_FLOAT_EQ(M().ReloadLeftTimeSeconds(), 300);
    EXPECT_EQ(ReloadRecord("m")->ReloadStartUtcTime, At(10, 0));
    EXPECT_EQ(applicator.Applied("m"), 0);
}

TEST_F(ReloadableRun, AClockSetBackBeforeTheReloadBeganReloadsForAtMostTheFullPeriod) {
    RunToTheEnd();
    // The clock returns to 09:59, a minute before the stored start of 10:00. Left alone, that
    // start would give 300 + 60 = 360 s, so it is moved to the present and saved.
    Restart(TimeSpan::FromMinutes(-1));
    EXPECT_TRUE(M().IsReloading());
    EXPECT_FLOAT_EQ(M().ReloadLeftTimeSeconds(), 300) << "not the 360 s a start in the future would give";
    EXPECT_EQ(ReloadRecord("m")->ReloadStartUtcTime, At(9, 59));

    // At 10:01, 120 s have passed since the moved start, leaving 180. The old start of 10:00 would
    // have left 240.
    Restart(TimeSpan::FromMinutes(2));
    EXPECT_FLOAT_EQ(M().ReloadLeftTimeSeconds(), 180);
}

TEST_F(ReloadableRun, DestroyStopsTheRunButLeavesTheReloadAndItsRecordAlone) {
    ListenReloadable();
    RunToTheEnd();
    Advance(100);
    M().Destroy();
    EXPECT_FALSE(Record("m"));
    EXPECT_TRUE(M().IsReloading());

    Advance(200);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(Record("m")) << "the reset after the reload does not bring the record back";
    EXPECT_EQ(ReloadRecord("m")->ReloadStartUtcTime, At(10, 0));
    // The end of the run made this one cancel. Destroying the booster during its reload must not
    // add another for an effect already taken off.
    EXPECT_EQ(applicator.cancels, 1);
    EXPECT_EQ(applicator.unmatchedCancels, 0);
}

TEST_F(ReloadableRun, AReloadOfNoLengthEndsOnceOnItsFirstTick) {
    ReloadableBoosterSettings instant = Reloadable(1.5f, 60, 0);
    requests = {{"m", &instant}};
    // Starts the manager again so that it picks up the request with the zero reload.
    Restart();
    ListenReloadable();
    M().Activate();
    Advance(60);
    // Even a reload of 0 s is entered when the run ends at second 60. It is over on the tick at
    // second 61, not within the same one.
    EXPECT_TRUE(M().IsReloading());
    Advance(1);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(M().IsReloading());
    Advance(5);
    EXPECT_EQ(reloads, 1);
    M().Activate();
    EXPECT_TRUE(M().Active());
}
