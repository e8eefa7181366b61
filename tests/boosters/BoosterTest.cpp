/*
 * Follows one booster, "b", through its life: start, countdown, end, reset, destruction and
 * resumption after a restart. The tests move a controlled clock that begins at 10:00 and compare
 * the order of journal entries, the applicator's counters and the stored record. Journal and
 * counters carry on across a restart while the booster is made anew, so a test that needs its
 * events has to call Listen again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoosterTestSupport.h"
#include "platform/core/Log.h"

using namespace BoosterTest;
using Platform::LogCapture;
using Platform::LogLevel;
using Strings = std::vector<std::string>;

namespace {

class BoosterRun : public BoosterHostTest {
protected:
    BoosterRun() {
        // The settings are passed by address, so they have to outlive their use; this one is a
        // member, already built when the constructor body runs.
        requests = {{"b", &minute}};
        Start();
    }
    IBooster& B() { return Get("b"); }
    // Journal entries added since `mark`.
    Strings Since(std::size_t mark) const {
        // The mark is an earlier journal size, so it cannot lie past the end while the journal
        // only grows.
        return Strings(journal.begin() + static_cast<long>(mark), journal.end());
    }

    BoosterSettings minute = Settings(2, 60);
};

}  // namespace

TEST_F(BoosterRun, ARunAppliesItsEffectCountsDownEndsOnceAndOnlyThenRemovesTheEffect) {
    BoosterSettings shortOne = Settings(2, 3);
    requests = {{"b", &shortOne}};
    Restart();
    // A baseline, since the host may have timers that are not the booster's.
    const std::size_t timersBefore = host->Timers().ActiveCount();
    Listen(B());

    B().Activate();
    // On a start the change listeners hear of the new time before the effect is applied.
    EXPECT_EQ(journal, (Strings{"changed 3s", "apply b x2 3s"}));
    EXPECT_TRUE(B().Active());
    EXPECT_EQ(B().StartUtcTime(), At(10, 0));
    EXPECT_EQ(host->Timers().ActiveCount(), timersBefore + 1);
    ASSERT_TRUE(Record("b"));
    EXPECT_EQ(Record("b")->StartUtcTime, At(10, 0));
    EXPECT_EQ(Record("b")->Data, shortOne.data);

    Advance(2);
    // The first two entries belong to the start, so two ticks are left here.
    EXPECT_EQ(Since(2), (Strings{"changed 2s", "changed 1s"}));
    EXPECT_FLOAT_EQ(B().LeftTimeSeconds(), 1);

    Advance(1);
    // The end listeners still see the last second and the effect in place; the effect goes after them.
    EXPECT_EQ(Since(4), (Strings{"ends b 1s", "cancel b x2", "changed 0s"}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(B().Active());
    EXPECT_EQ(B().StopUtcTime(), At(10, 0, 3));
    EXPECT_EQ(B().StartUtcTime(), At(10, 0));
    EXPECT_EQ(Record("b")->StartUtcTime, At(10, 0)) << "the ended run keeps its start in the store";
    EXPECT_EQ(host->Timers().ActiveCount(), timersBefore);

    const std::size_t settled = journal.size();
    Advance(10);
    EXPECT_EQ(journal.size(), settled) << "nothing ticks after the end";
    EXPECT_EQ(applicator.applies, 1);
    EXPECT_EQ(applicator.cancels, 1);
}

TEST_F(BoosterRun, ActivateIsIgnoredWhileRunningAndStartsAFreshRunOnceEnded) {
    Listen(B());
    B().Activate();
    Advance(10);
    // 10 of 60 seconds are used up; a second start that took hold would add entries and put the
    // time back to 60.
    const std::size_t mark = journal.size();
    B().Activate();
    EXPECT_TRUE(Since(mark).empty());
    EXPECT_FLOAT_EQ(B().LeftTimeSeconds(), 50);
    EXPECT_EQ(B().StartUtcTime(), At(10, 0));

    Advance(50);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(B().StopUtcTime(), At(10, 1));
    // The run ended at 10:01, so the clock now reads 10:06.
    host->FastForward(300);

    // Ended five minutes ago, start still recorded: a fresh full run from now, without another end.
    B().Activate();
    EXPECT_TRUE(B().Active());
    EXPECT_EQ(B().StartUtcTime(), At(10, 6));
    EXPECT_FLOAT_EQ(B().LeftTimeSeconds(), 60);
    EXPECT_EQ(Record("b")->StartUtcTime, At(10, 6));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(applicator.applies, 2);
    // Two applies in total but one in place, as the first was taken back when its run ended.
    EXPECT_EQ(applicator.Applied("b"), 1);
}

namespace {

// Ways a run can stop, tried in every order on a running booster.
enum class Stop { TimeUp, Shortened, Reset, Destroy };

std::string Name(Stop s) {
    switch (s) {
        case Stop::TimeUp:
            return "TimeUp";
        case Stop::Shortened:
            return "Shortened";
        case Stop::Reset:
            return "Reset";
        case Stop::Destroy:
            return "Destroy";
    }
    // Reached only by a value outside the enum, for which the switch has no case.
    return "?";
}

// The first stop decides the count: running out or being shortened raises one end, while a reset
// or destruction raises none.
struct StopCase {
    std::vector<Stop> order;
    int expectedEnds;
};

class BoosterStops : public BoosterRun, public testing::WithParamInterface<StopCase> {};

}  // namespace

TEST_P(BoosterStops, TheEffectIsRemovedExactlyOnceWhicheverStopComesFirst) {
    Listen(B());
    B().Activate();
    // Leaves 55 seconds, so both advancing 60 and adding -100 are enough to finish the run.
    Advance(5);
    for (Stop s : GetParam().order) {
        switch (s) {
            case Stop::TimeUp:
                Advance(60);
                break;
            case Stop::Shortened:
                B().AddSeconds(-100);
                break;
            case Stop::Reset:
                B().Reset();
                break;
            case Stop::Destroy:
                B().Destroy();
                break;
        }
        // Checked after each stop, not just at the end: the first must cancel and those after it
        // must not cancel again.
        EXPECT_EQ(applicator.cancels, 1) << "after " << Name(s);
        EXPECT_FALSE(B().Active());
    }
    EXPECT_EQ(applicator.applies, 1);
    EXPECT_EQ(applicator.unmatchedCancels, 0);
    EXPECT_EQ(ends, GetParam().expectedEnds);
    const std::size_t settled = journal.size();
    // Longer than a whole run, so a timer left behind would write to the journal.
    Advance(65);
    EXPECT_EQ(journal.size(), settled);
}

// Each of the four stops comes first in at least one order, as the first one does the real work
// and the others meet a stopped booster.
INSTANTIATE_TEST_SUITE_P(Orders, BoosterStops,
                         testing::Values(StopCase{{Stop::TimeUp, Stop::Reset, Stop::Destroy}, 1},
                                         StopCase{{Stop::TimeUp, Stop::Destroy, Stop::Reset}, 1},
                                         StopCase{{Stop::Shortened, Stop::Reset, Stop::Destroy}, 1},
                                         StopCase{{Stop::Reset, Stop::TimeUp, Stop::Destroy}, 0},
                                         StopCase{{Stop::Reset, Stop::Destroy, Stop::Shortened}, 0},
                                         StopCase{{Stop::Destroy, Stop::Reset, Stop::TimeUp}, 0},
                                         StopCase{{Stop::Destroy, Stop::Shortened, Stop::Reset}, 0}),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             // Joins the stop names into a test name such as TimeUpResetDestroy;
                             // names must be unique within the suite, so the same order cannot be
                             // listed twice.
                             std::string name;
                             for (Stop s : info.param.order)
                                 name += Name(s);
                             return name;
                         });

TEST_F(BoosterRun, ABoosterThatNeverRanCanBeResetEndedOrDestroyedWithoutCancels) {
    Listen(B());
    B().Reset();
    B().AddSeconds(-100);  // figures of an idle booster: nothing to end
    B().Destroy();
    EXPECT_EQ(applicator.cancels, 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(BoosterRun, ARunOfNoLengthEndsInsideActivateBeforeItsEffectIsApplied) {
    BoosterSettings empty = Settings(2, 0);
    requests = {{"b", &empty}};
    Restart();
    Listen(B());
    B().Activate();
    // No apply entry appears, and so no cancel is owed.
    EXPECT_EQ(journal, (Strings{"ends b 0s", "changed 0s"}));
    EXPECT_FALSE(B().Active());
    EXPECT_EQ(applicator.applies, 0);
    EXPECT_EQ(applicator.cancels, 0);
    EXPECT_EQ(B().StopUtcTime(), At(10, 0));
    EXPECT_EQ(Record("b")->StartUtcTime, At(10, 0));
}

TEST_F(BoosterRun, ResetStopsWithoutEndingAndReadiesAFreshRun) {
    Listen(B());
    B().Activate();
    // A full run first, so that a stop time exists and the test can see that Reset keeps it.
    Advance(60);
    const auto firstStop = B().StopUtcTime();
    ASSERT_TRUE(firstStop);
    B().Activate();
    Advance(20);
    const std::size_t mark = journal.size();

    B().Reset();
    // The time returns to the full 60 seconds before the effect is taken back.
    EXPECT_EQ(Since(mark), (Strings{"changed 60s", "cancel b x2"}));
    EXPECT_FALSE(B().Active());
    EXPECT_FALSE(B().StartUtcTime());
    EXPECT_EQ(B().StopUtcTime(), firstStop);
    EXPECT_FLOAT_EQ(B().LeftTimeSeconds(), 60);
    ASSERT_TRUE(Record("b"));
    // The record survives without a start, which is why the restart below finds no run to resume
    // and no stop time to work out.
    EXPECT_FALSE(Record("b")->StartUtcTime);
    Advance(5);
    EXPECT_EQ(journal.size(), mark + 2) << "the timer is gone";

    Restart(TimeSpan::FromMinutes(1));
    EXPECT_FALSE(B().Active());
    EXPECT_FALSE(B().StopUtcTime());
    EXPECT_EQ(applicator.applies, 2);
}

TEST_F(BoosterRun, DestroyForgetsTheRecordRaisesNothingAndLaterCallsAreHarmless) {
    Listen(B());
    B().Activate();
    Advance(5);
    const std::size_t mark = journal.size();

    B().Destroy();
    EXPECT_EQ(Since(mark), (Strings{"cancel b x2"}));
    EXPECT_FALSE(Record("b"));
    EXPECT_FALSE(B().Active());

    LogCapture log;
    // Of these calls Activate is the one that warns; the rest leave journal and store untouched.
    B().Activate();
    B().Reset();
    B().AddSeconds(30);
    B().MultiplyValue(3);
    B().Destroy();
    Advance(70);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Booster b was destroyed and cannot be activated"), 1);
    EXPECT_EQ(Since(mark), (Strings{"cancel b x2"}));
    EXPECT_FALSE(Record("b"));
    EXPECT_EQ(applicator.applies, 1);

    Restart(TimeSpan::FromSeconds(10));
    EXPECT_FALSE(B().Active());
    EXPECT_FALSE(B().StartUtcTime());
    // With the record gone, the new booster takes its data from the settings again.
    EXPECT_EQ(B().Data(), minute.data);
}

TEST_F(BoosterRun, AnEndListenerMayDestroyTheBoosterAndTheRecordStaysGone) {
    Listen(B());
    // Destroys the booster from inside its own end notification, so the code that raised it must
    // cope with that and still cancel exactly once.
    B().AddOnEnds([](IBooster& b) { b.Destroy(); });
    B().Activate();
    Advance(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(applicator.cancels, 1);
    EXPECT_EQ(applicator.unmatchedCancels, 0);
    EXPECT_FALSE(Record("b")) << "the end does not store the destroyed booster again";
    EXPECT_EQ(B().StopUtcTime(), At(10, 1)) << "offline profit still reads when it stopped";
    EXPECT_EQ(B().StartUtcTime(), At(10, 0));
}

TEST_F(BoosterRun, AddSecondsLengthensTheLiveRunAndTheRunAfterARestart) {
    Listen(B());
    B().Activate();
    Advance(50);
    ASSERT_FLOAT_EQ(B().LeftTimeSeconds(), 10);

    B().AddSeconds(30);
    // 10 seconds left plus 30. The start stays put and the duration grows from 60 to 90, so the
    // record alone is enough to resume correctly.
    EXPECT_FLOAT_EQ(B().LeftTimeSeconds(), 40);
    EXPECT_FLOAT_EQ(B().Data().DurationSeconds, 90);
    EXPECT_FLOAT_EQ(Record("b")->Data.DurationSeconds, 90);
    EXPECT_EQ(Record("b")->StartUtcTime, At(10, 0));

    Restart(TimeSpan::FromSeconds(20));
    EXPECT_TRUE(B().Active());
    EXPECT_FLOAT_EQ(B().LeftTimeSeconds(), 20);  // 90 s from 10:00:00, now 10:01:10
    Listen(B());
    Advance(20);
    EXPECT_EQ(ends, 1);
    // The start at 10:00 plus the lengthened 90 seconds.
    EXPECT_EQ(B().StopUtcTime(), At(10, 1, 30));
}

TEST_F(BoosterRun, AddSecondsOnAnIdleBoosterOnlyChangesTheFigures) {
    Listen(B());
    B().AddSeconds(15);
    // An idle booster has 0 seconds left, so adding 15 shows 15, while the duration goes from 60
    // to 75.
    EXPECT_EQ(journal, (Strings{"changed 15s"}));
    EXPECT_FLOAT_EQ(B().Data().DurationSeconds, 75);
    EXPECT_FALSE(B().Active());
    ASSERT_TRUE(Record("b"));
    EXPECT_FLOAT_EQ(Record("b")->Data.DurationSeconds, 75);
    EXPECT_FALSE(Record("b")->StartUtcTime);
    Advance(5);
    EXPECT_FLOAT_EQ(B().LeftTimeSeconds(), 15);

    B().AddSeconds(-20);  // its figures drop below 0, but no run is there to end
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(B().StopUtcTime());

    B().Activate();
    // The duration is 75 less 20, and a start takes the full duration whatever the idle time left
    // was.
    EXPECT_FLOAT_EQ(B().LeftTimeSeconds(), 55);
    EXPECT_EQ(applicator.applies, 1);
}

TEST_F(BoosterRun, MultiplyValueReachesTheApplicatorAndTheStoreWithTheNextSave) {
    Listen(B());
    B().MultiplyValue(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(Record("b")) << "multiplying saves nothing by itself";

    B().Activate();
    // The value 2 was doubled before the start, so the applicator sees 4.
    EXPECT_EQ(applicator.values, (std::vector<float>{4}));
    EXPECT_FLOAT_EQ(Record("b")->Data.Value, 4);

    // The stored data wins over the settings after a restart.
    Restart(TimeSpan::FromSeconds(30));
    EXPECT_FLOAT_EQ(B().Data().Value, 4);
    // The resumed run applies 4 again: the stored value is used as it is, not multiplied a second
    // time.
    EXPECT_EQ(applicator.values, (std::vector<float>{4, 4}));
}

TEST_F(BoosterRun, ARunOfAMinuteRestartedAfter45SecondsResumesWithTheRest) {
    B().Activate();
    Restart(TimeSpan::FromSeconds(45));
    EXPECT_TRUE(B().Active());
    EXPECT_EQ(B().LeftTimeSeconds(), 15.0f);
    EXPECT_FLOAT_EQ(B().Data().Value, 2);
    EXPECT_EQ(B().StartUtcTime(), At(10, 0));
    EXPECT_EQ(journal.back(), "apply b x2 15s") << "the effect is applied again in the new run";

    Listen(B());
    // Stops one second short of the remaining 15, so an end that came early would be caught.
    Advance(14);
    EXPECT_EQ(ends, 0);
    Advance(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(B().StopUtcTime(), At(10, 1));
    EXPECT_EQ(applicator.Applied("b"), 0);
}

TEST_F(BoosterRun, TheRestAfterARestartIsComputedInSinglePrecision) {
    B().Activate();
    Restart(TimeSpan::FromSeconds(45.3));
    // Here 45.3 is rounded to float before the subtraction; in double the rounding comes after it,
    // and the results differ in the last bits. An exact comparison is therefore needed.
    const float single = 60.0f - 45.3f;
    ASSERT_NE(single, static_cast<float>(60.0 - 45.3)) << "the case tells the two apart";
    EXPECT_EQ(B().LeftTimeSeconds(), single);
}

TEST_F(BoosterRun, ARunOfAMinuteRestartedAfterTwoMinutesIsFoundOverWithItsStopTime) {
    B().Activate();
    Restart(TimeSpan::FromMinutes(2));
    Listen(B());
    EXPECT_FALSE(B().Active());
    EXPECT_EQ(B().StartUtcTime(), At(10, 0));
    // Worked out as start plus duration, not the 10:02 at which the new run found it.
    EXPECT_EQ(B().StopUtcTime(), At(10, 1));
    EXPECT_EQ(applicator.applies, 1) << "no effect in the new run";
    // The effect was never applied in this run, so there is nothing to take back.
    EXPECT_EQ(applicator.cancels, 0);
    EXPECT_EQ(Record("b")->StartUtcTime, At(10, 0));
    Advance(5);
    // The last entry is still the apply from before the restart.
    EXPECT_TRUE(journal.back().starts_with("apply")) << "no end is raised and nothing ticks";

    B().Activate();
    EXPECT_EQ(B().StartUtcTime(), At(10, 2, 5));
    EXPECT_FLOAT_EQ(B().LeftTimeSeconds(), 60);
    EXPECT_EQ(ends, 0);
}

TEST_F(BoosterRun, AClockSetBackBeforeTheStartGivesAtMostTheFullRun) {
    B().Activate();
    // The clock now stands two minutes before the recorded start, so the elapsed time would be
    // -120 seconds.
    Restart(TimeSpan::FromMinutes(-2));
    ASSERT_EQ(Now(), At(9, 58));
    EXPECT_TRUE(B().Active());
    EXPECT_FLOAT_EQ(B().LeftTimeSeconds(), 60) << "not the 180 s a start in the future would give";
    // The start moves to the present as well, in the store too, so a later restart counts from
    // 9:58 and the run ends at 9:59.
    EXPECT_EQ(B().StartUtcTime(), At(9, 58));
    EXPECT_EQ(Record("b")->StartUtcTime, At(9, 58));

    Listen(B());
    Advance(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(B().StopUtcTime(), At(9, 59));
}

TEST_F(BoosterRun, ABoosterDestroyedWithItsOwnerBeforeTheQuitLeavesNothingBehind) {
    Listen(B());
    B().Activate();
    Advance(3);
    const std::size_t mark = journal.size();
    // From here the booster must not be touched through B(); the test reads just the journal,
    // which belongs to the fixture. No cancel entry is expected either.
    Platform::Destroy(Owner().gameObject());
    Advance(3);
    EXPECT_EQ(journal.size(), mark) << "no tick reached the freed booster";
    host->Quit();  // the quit notification must not reach it either
    EXPECT_EQ(journal.size(), mark);
}
