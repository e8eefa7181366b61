/*
 * Checks the registry that creates, ticks, saves and restores named timers inside a headless game.
 * Game time decides when the registry ticks, while the host's clock decides how much time a timer
 * has left, and some tests move the two apart. After an action the tests compare the registry in
 * memory with the list read back from the save file. The restart tests close the game, move the
 * clock and fetch the registry again, as what it then holds comes from that file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "boosters/Timer.h"
#include "boosters/TimerTestHost.h"
#include "boosters/TimersManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "shell/SaveTestSupport.h"

using namespace TimerTest;
using Timers::Timer;
using Timers::TimerData;
using Timers::TimersManager;

namespace {

class TimersManagerTest : public testing::Test {
protected:
    TimersManagerTest() { game.Start(); }
    TimersGame game;
};

// Listens to a timer and writes down what it raised.
struct Recorder {
    std::vector<double> ticks;
    int stops = 0;
    // The listeners keep this recorder's address, so it must not be copied or moved after
    // construction, and must exist while the timer can still tick.
    explicit Recorder(Timer& timer) {
        timer.OnTick.Add([this](Timer&, double left) { ticks.push_back(left); });
        timer.OnStop.Add([this](Timer&, double) { ++stops; });
    }
};

// The record type and field names of each stored timer, as the file holds them.
std::vector<std::vector<std::string>> StoredFieldNames(TimersGame& game) {
    std::vector<std::vector<std::string>> out;
    const auto file = SaveTest::ReadSaveFile(game.folder.String() + "/save.data");
    // Null both when there is no readable file and when it has no such entry; either way the
    // result is empty.
    const Platform::SaveNode* list = file ? file->Find("Timers") : nullptr;
    if (!list)
        return out;
    for (const Platform::SaveNode& record : list->Items()) {
        // The type name goes first and the fields follow in stored order, so one comparison covers
        // names and order alike.
        std::vector<std::string> names{record.TypeName()};
        for (const auto& [name, value] : record.Entries())
            names.push_back(name);
        out.push_back(names);
    }
    return out;
}

}  // namespace

TEST_F(TimersManagerTest, CreateStartsANamedTimerNowAndSavesTheRegistry) {
    // Moves the clock away from the start-up time, so that a start date taken from start-up
    // instead of the creation would be noticed.
    game.host->Advance(2);
    auto& manager = game.Manager();
    const auto timer = manager.Create("offer", Seconds(30), true);
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->Name(), "offer");
    EXPECT_EQ(timer->Data().startDate, game.host->Clock().UtcNow());
    EXPECT_TRUE(timer->Running());
    EXPECT_EQ(manager.GetTimer("offer"), timer);
    EXPECT_EQ(manager.GetTimer("other"), nullptr);

    // Read with the game still running: creating the timer has to write the file without waiting
    // for a quit.
    const auto stored = game.Stored();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->front(), timer->Data());
}

TEST_F(TimersManagerTest, TheSavedRecordHoldsTheFourFieldsInOrder) {
    game.Manager().Create("offer", Seconds(30), true);
    game.host->Quit();
    const auto stored = StoredFieldNames(game);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], (std::vector<std::string>{"Timers.TimerData", "startDate", "time", "key",
                                                   "destroyIfStopsOffline"}));
}

TEST_F(TimersManagerTest, CreatingUnderARegisteredNameReturnsTheTimerUnchanged) {
    auto& manager = game.Manager();
    const auto first = manager.Create("offer", Seconds(30), true);
    game.host->Advance(5);
    // Neither the new duration nor the new flag is taken over, and the five seconds already passed
    // are not given back.
    const auto again = manager.Create("offer", Seconds(300), false);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->Data().time, Seconds(30));
    EXPECT_EQ(again->Data().startDate, At(12, 0, 0));
    EXPECT_TRUE(again->Data().destroyIfStopsOffline);

    // The overload that takes a whole record obeys the same rule, even with an earlier start date.
    TimerData other{At(11, 0, 0), Seconds(999), "offer", false};
    EXPECT_EQ(manager.Create(other), first);
    EXPECT_EQ(manager.Count(), 1u);
    EXPECT_EQ(game.Stored()->front(), first->Data());
}

TEST_F(TimersManagerTest, TicksEverySecondOfGameTimeInCreationOrder) {
    auto& manager = game.Manager();
    std::vector<std::string> order;
    // The names are out of alphabetical order, so that a registry sorted by name would fail.
    for (const char* key : {"b", "c", "a"}) {
        manager.Create(key, Seconds(60), false)->OnTick.Add([&order](Timer& t, double) {
            order.push_back(t.Name());
        });
    }
    game.host->Advance(0.9);
    EXPECT_TRUE(order.empty()) << "the first tick comes a second after start-up";
    game.host->Advance(0.2);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"}));
    // Game time is now 3.1 s, which makes three passes over three timers and nine entries.
    game.host->Advance(2);
    EXPECT_EQ(order.size(), 9u);

    // Game time drives the ticks; wall-clock time drives what is left.
    const auto timer = manager.GetTimer("a");
    Recorder recorder(*timer);
    // At scale zero the clock still moves with Advance but game time stands, so ten seconds pass
    // without a tick.
    Platform::Time::SetTimeScale(0);
    game.host->Advance(10);
    EXPECT_TRUE(recorder.ticks.empty());
    Platform::Time::SetTimeScale(1);
    game.host->Advance(1.05);
    ASSERT_EQ(recorder.ticks.size(), 1u);
    // The fourth tick falls 0.9 s of game time after the scale is restored: 3.1 + 10 + 0.9 = 14 s
    // on the clock, hence 46 left.
    EXPECT_NEAR(recorder.ticks[0], 60 - 14, 0.1);
}

TEST_F(TimersManagerTest, ATimerMadeToBeDroppedLeavesTheRegistryWhenItStops) {
    auto& manager = game.Manager();
    const auto dropped = manager.Create("dropped", Seconds(3), true);
    const auto kept = manager.Create("kept", Seconds(3), false);
    Recorder droppedEvents(*dropped);
    Recorder keptEvents(*kept);

    game.host->Advance(3.1);
    EXPECT_EQ(droppedEvents.stops, 1);
    EXPECT_EQ(keptEvents.stops, 1);
    // Ticks come at seconds 1 and 2; the pass at second 3 raises the stop in place of a third
    // tick.
    EXPECT_EQ(droppedEvents.ticks.size(), 2u);
    EXPECT_EQ(manager.GetTimer("dropped"), nullptr);
    EXPECT_EQ(manager.GetTimer("kept"), kept);
    // A timer without the flag stays registered after stopping, both in memory and in the file.
    EXPECT_FALSE(kept->Running());
    EXPECT_EQ(game.StoredKeys(), std::vector<std::string>{"kept"});
}

TEST_F(TimersManagerTest, TimersRemovedDuringAPassAreStillTickedFromTheSnapshot) {
    auto& manager = game.Manager();
    const auto first = manager.Create("first", Seconds(2), true);
    const auto second = manager.Create("second", Seconds(2), true);
    const auto third = manager.Create("third", Seconds(20), true);
    Recorder a(*first), b(*second), c(*third);
    // The first one's stop also takes the running third one out of the registry.
    first->OnStop.Add([&](Timer&, double) { manager.DeleteTimer("third"); });

    // The second pass works on a list taken before its first tick. The first timer's stop removes
    // itself and "third", yet "second" is not skipped and "third" gets its second tick.
    game.host->Advance(2.05);
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(b.stops, 1);
    EXPECT_EQ(c.ticks.size(), 2u) << "the deleted timer still gets the tick of the pass it was deleted in";
    EXPECT_EQ(manager.Count(), 0u);
    EXPECT_EQ(game.StoredKeys(), std::vector<std::string>{});
    // The following passes no longer include the deleted timer, although this test still holds it.
    game.host->Advance(2);
    EXPECT_EQ(c.ticks.size(), 2u);
}

TEST_F(TimersManagerTest, DeleteTimerUnregistersAndSaves) {
    auto& manager = game.Manager();
    manager.Create("a", Seconds(30), false);
    manager.Create("b", Seconds(30), true);
    manager.DeleteTimer("a");
    // Deleting an unknown name has no effect on the timers that are there.
    manager.DeleteTimer("never there");
    EXPECT_EQ(manager.GetTimer("a"), nullptr);
    EXPECT_EQ(game.StoredKeys(), std::vector<std::string>{"b"});

    // A deleted timer that lives on elsewhere no longer speaks for the registry.
    const auto deleted = manager.GetTimer("b");
    manager.DeleteTimer("b");
    const auto successor = manager.Create("b", Seconds(300), true);
    // Moves only the clock and steps no frames, so the registry does not tick and the deleted
    // timer is ticked by hand. At 100 s it is past its 30, while its successor has 200 left.
    game.host->Clock().Advance(Seconds(100));
    deleted->Tick();
    EXPECT_FALSE(deleted->Running());
    // The old timer carries the same name and the dropping flag, so its stop must not remove or
    // overwrite the successor.
    EXPECT_EQ(manager.GetTimer("b"), successor);
    ASSERT_EQ(game.Stored()->size(), 1u);
    EXPECT_EQ(game.Stored()->front(), successor->Data());
}

TEST_F(TimersManagerTest, ExtendingARegisteredTimerSavesTheNewDuration) {
    const auto timer = game.Manager().Create("offer", Seconds(30), true);
    timer->AddSeconds(30);
    // Nothing asks for a save here: changing the duration of a registered timer writes the
    // registry by itself.
    EXPECT_EQ(game.Stored()->front().time, Seconds(60));
    timer->AddHours(1);
    EXPECT_EQ(game.Stored()->front().time, Seconds(3660));
}

TEST_F(TimersManagerTest, AFailingListenerDoesNotStopTheOtherTimers) {
    auto& manager = game.Manager();
    manager.Create("broken", Seconds(30), false)->OnTick.Add([](Timer&, double) {
        throw std::runtime_error("listener bug");
    });
    const auto healthy = manager.Create("healthy", Seconds(30), false);
    Recorder recorder(*healthy);
    Platform::LogCapture log;
    game.host->Advance(3.05);
    EXPECT_EQ(recorder.ticks.size(), 3u);
    // One message for each of the three passes: the failure is caught per timer, and the broken
    // one stays registered and is ticked again.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "Timer \"broken\" tick failed: listener bug"), 3);
}

TEST(TimersManagerStore, WithoutASaveStoreTimersStillRunAndTheGapIsLogged) {
    // Capturing starts before the game does, so that messages from start-up are counted too.
    Platform::LogCapture log;
    TimersGame game(false);
    // Construct is not called, so this registry has no store to read from or write to.
    game.level = [](Platform::Scene& s) { s.CreateObject("Timers").AddComponent<TimersManager>(); };
    game.Start();
    const auto timer = game.Manager().Create("offer", Seconds(2), true);
    // The end moves from second 2 to 3, and the timer leaves just before the 3.05 s are over.
    timer->AddSeconds(1);
    game.host->Advance(3.05);
    EXPECT_EQ(game.Manager().Count(), 0u);
    // Creating, extending and dropping a timer would each save, yet the message must appear once
    // and not once for every attempt.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error,
                        "TimersManager has no save store: timers are neither restored nor saved"),
              1);
}

TEST(TimersManagerSingleton, ASecondRegistryDestroysItselfAndTheFirstOutlivesSceneChanges) {
    TimersGame game(false);
    // Each load of the level builds another registry, so loading it again below sets a second one
    // against the first.
    game.level = [](Platform::Scene& s) { TimersGame::AddManager(s); };
    game.Start();
    TimersManager* first = TimersManager::Instance();
    ASSERT_NE(first, nullptr);
    const auto timer = first->Create("offer", Seconds(30), false);
    Recorder recorder(*timer);

    game.host->App().LoadScene("Level1");
    // Gives the second registry a frame to be gone before the registries are counted.
    game.host->StepFrames(1);
    EXPECT_EQ(TimersManager::Instance(), first);
    EXPECT_EQ(game.host->App().FindObjectsOfType<TimersManager>().size(), 1u);
    EXPECT_EQ(first->GetTimer("offer"), timer);

    game.host->Advance(2.05);
    EXPECT_EQ(recorder.ticks.size(), 2u) << "one registry ticks";
    EXPECT_EQ(game.StoredKeys(), std::vector<std::string>{"offer"}) << "the copy did not overwrite the save";
}

// --- Restarts -------------------------------------------------------------------------------------

namespace {

// The parameter is the flag handed to Create, so each rule is checked both for timers to be
// dropped after ending offline and for timers to be kept.
class TimersRestart : public testing::TestWithParam<bool> {
protected:
    TimersRestart() { game.Start(); }
    bool Flag() const { return GetParam(); }
    TimersGame game;
};

}  // namespace

TEST_P(TimersRestart, ATimerThatRanOutWhileClosedIsGoneOnlyWhenMadeToBeDropped) {
    game.Manager().Create("offer", Seconds(30), Flag());
    game.host->Advance(10);
    ASSERT_EQ(game.host->Clock().UtcNow(), At(12, 0, 10));
    // Closed from 12:00:10 to 12:05:00, well past the end at 12:00:30.
    game.host->Restart(Seconds(290));
    ASSERT_EQ(game.host->Clock().UtcNow(), At(12, 5, 0));

    auto& manager = game.Manager();
    const auto timer = manager.GetTimer("offer");
    if (Flag()) {
        EXPECT_EQ(timer, nullptr);
        EXPECT_EQ(game.StoredKeys(), std::vector<std::string>{"offer"}) << "left out by the next save only";
        // Restoring left the expired timer out of memory without writing. This creation saves the
        // registry, and only then does the old entry leave the file.
        manager.Create("next", Seconds(30), false);
        EXPECT_EQ(game.StoredKeys(), std::vector<std::string>{"next"});
        return;
    }
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->Running());
    EXPECT_EQ(timer->Data().startDate, At(12, 0, 0));
    // The stop took place while the game was closed, and listeners attached afterwards must not be
    // told of it.
    Recorder recorder(*timer);
    game.host->Advance(5);
    EXPECT_EQ(recorder.stops, 0);
    EXPECT_TRUE(recorder.ticks.empty());

    game.host->Restart(Platform::TimeSpan::FromHours(1));
    ASSERT_NE(game.Manager().GetTimer("offer"), nullptr) << "stays until it is deleted";
    game.Manager().DeleteTimer("offer");
    EXPECT_EQ(game.StoredKeys(), std::vector<std::string>{});
    // Started once more to show that the deletion reached the file and the timer does not return
    // from it.
    game.host->Restart();
    EXPECT_EQ(game.Manager().GetTimer("offer"), nullptr);
}

TEST_P(TimersRestart, ATimerWithTimeLeftAfterTheCloseKeepsTickingAndThenLeaves) {
    game.Manager().Create("offer", Seconds(30), Flag());
    game.host->Advance(10);
    game.host->Restart(Seconds(10));
    ASSERT_EQ(game.host->Clock().UtcNow(), At(12, 0, 20));

    const auto timer = game.Manager().GetTimer("offer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->Running());
    // Ten seconds played and ten closed both count, so 30 - 20 = 10 are left.
    EXPECT_DOUBLE_EQ(timer->SecondsLeft(), 10.0);
    Recorder recorder(*timer);
    game.host->Advance(1);
    ASSERT_EQ(recorder.ticks.size(), 1u);
    EXPECT_NEAR(recorder.ticks[0], 9.0, 1e-3);

    game.host->Advance(9.05);
    EXPECT_EQ(recorder.stops, 1);
    // This holds for both values of the flag, unlike a timer created in the same session, which
    // stays after its stop when the flag is off.
    EXPECT_EQ(game.Manager().GetTimer("offer"), nullptr) << "a restored timer always leaves when it stops";
    EXPECT_EQ(game.StoredKeys(), std::vector<std::string>{});
}

TEST_P(TimersRestart, RestoringATimerMadeToBeDroppedSavesTheRegistryAtOnce) {
    // "gone" runs out while the application is closed, "offer" does not.
    game.Manager().Create("gone", Seconds(5), true);
    game.Manager().Create("offer", Seconds(30), Flag());
    game.host->Advance(3);
    // The clock stands at second 20: "gone" ended at 5, and "offer" has 10 s left.
    game.host->Restart(Seconds(17));

    EXPECT_EQ(game.Manager().GetTimer("gone"), nullptr);
    // Restoring a flagged running timer saves the registry, which by then no longer holds "gone".
    // Without the flag nothing is written, and the file still lists both.
    if (Flag())
        EXPECT_EQ(game.StoredKeys(), std::vector<std::string>{"offer"});
    else
        EXPECT_EQ(game.StoredKeys(), (std::vector<std::string>{"gone", "offer"}));
}

TEST_P(TimersRestart, AClockSetBackBeforeTheStartLeavesMoreThanTheWholeDuration) {
    game.Manager().Create("offer", Seconds(30), Flag());
    game.host->Advance(5);
    // The clock now stands 60 s before the start, so 30 + 60 = 90 s are left, three times the
    // duration. After one more second the tick reports 89.
    game.host->Clock().SetUtcNow(At(11, 59, 0));
    game.host->Restart();

    const auto timer = game.Manager().GetTimer("offer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->Running());
    EXPECT_DOUBLE_EQ(timer->SecPassed(), -60.0);
    EXPECT_FLOAT_EQ(timer->Percents(), 3.0f);
    Recorder recorder(*timer);
    game.host->Advance(1);
    ASSERT_EQ(recorder.ticks.size(), 1u);
    EXPECT_GT(recorder.ticks[0], 30.0);
    EXPECT_NEAR(recorder.ticks[0], 89.0, 1e-3);
}

TEST_P(TimersRestart, ATimerThatEndsAtTheVeryMomentOfTheStartIsRestoredAsStopped) {
    game.Manager().Create("offer", Seconds(30), Flag());
    game.host->Quit();
    // Set between Quit and Start to meet the end exactly. With 0 s left the timer is not running,
    // but both kinds are restored.
    game.host->Clock().SetUtcNow(At(12, 0, 30));
    game.host->Start();
    const auto timer = game.Manager().GetTimer("offer");
    ASSERT_NE(timer, nullptr) << "only an end strictly before the start drops it";
    EXPECT_FALSE(timer->Running());
    // One second later the end lies strictly in the past, so the flagged timer is dropped and the
    // other stays.
    game.host->Restart(Seconds(1));
    EXPECT_EQ(game.Manager().GetTimer("offer") == nullptr, Flag());
}

INSTANTIATE_TEST_SUITE_P(TimersOffline, TimersRestart, testing::Bool(),
                         [](const auto& info) { return info.param ? "Dropped" : "Kept"; });

TEST_F(TimersManagerTest, RestoringKeepsTheStoredOrderAndEveryTimerAfterAFlaggedOne) {
    auto& manager = game.Manager();
    // Only the first timer is flagged, so the save made while restoring it happens before the
    // other two have been handled.
    manager.Create("c", Seconds(60), true);
    manager.Create("a", Seconds(60), false);
    manager.Create("b", Seconds(60), false);
    game.host->Restart(Seconds(10));

    std::vector<std::string> keys;
    for (const auto& t : game.Manager().RegisteredTimers())
        keys.push_back(t->Name());
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "a", "b"}));
    // The restore of "c" saved the registry; "a" and "b" must not be lost by it.
    EXPECT_EQ(game.StoredKeys(), (std::vector<std::string>{"c", "a", "b"}));
    // Reads the file that the first restore wrote, so a timer lost by that save would be missing
    // now. With 20 of 60 s passed, none has ended.
    game.host->Restart(Seconds(10));
    EXPECT_EQ(game.Manager().Count(), 3u);
}

TEST_F(TimersManagerTest, NothingOrSomethingElseStoredStartsAnEmptyRegistry) {
    EXPECT_EQ(game.Manager().Count(), 0u);
    // A number in place of the list cannot be read as timers. The registry then starts empty
    // instead of failing.
    game.host->App().FindObjectOfType<Game::LocalGameSave>()->SaveState("Timers", 42);
    game.host->Restart();
    EXPECT_EQ(game.Manager().Count(), 0u);
    game.Manager().Create("offer", Seconds(30), false);
    // The next save replaces the unusable value with a proper list.
    EXPECT_EQ(game.StoredKeys(), std::vector<std::string>{"offer"});
}
