/*
 * Runs a carrier through whole trips in a simulated scene and checks when it moves, loads, unloads
 * and reports, and how many coins it takes from each stop. Build sets up the scene and the
 * pointers that StartTrip needs, so it has to come first; the host then advances time while the
 * fakes record what they are asked and told. The tests compare those records with times worked out
 * by hand from distance, speed and coin count. Two further tests need no trip and look only at the
 * list of stops and its path length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ChainSceneHost.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "production/Collector.h"
#include "production/CollectorAnimation.h"
#include "production/ICollectable.h"
#include "production/Movement.h"
#include "shell/LayoutInitilizeWaiter.h"

using namespace Platform;
using ChainTest::kOneFrame;
using ChainTest::SceneHost;
using Game::AnimationState;

namespace {

// A floor as the carrier sees it: a balance at a collection point.
class FakeStop : public Component, public Game::ICollectable {
public:
    double balance = 0;
    // Handed out on top of what was asked for, as a faulty stop would.
    double extra = 0;
    // One entry for each Collect call, in order, so an empty list proves that the carrier never
    // asked here. A direct CollectAll leaves no entry.
    std::vector<double> asked;

    Vector3 CollectionPoint() const override { return transform().position(); }
    double CollectAll() override {
        const double all = balance;
        balance = 0;
        return all;
    }
    // Gives the smaller of the request and the balance, plus extra. Asked for 20 with 40 on the
    // floor it returns 20 and keeps 20; asked for 100 with 30 there it empties the floor and
    // returns 30.
    double Collect(double capacity) override {
        asked.push_back(capacity);
        if (capacity >= balance)
            return CollectAll() + extra;
        balance -= capacity;
        return capacity + extra;
    }
};

// Holds both clocks because they drift apart once the time scale is not 1. The trip table is
// checked in game time, the time scale test in real time.
struct StateChange {
    double gameTime;
    double realTime;
    AnimationState state;
};

class RecordingAnimation : public Game::CollectorAnimation {
public:
    std::vector<StateChange> changes;
    // Appends without filtering repeats, so a state announced twice is an extra entry and breaks
    // the size checks.
    void ChangeState(AnimationState state) override {
        changes.push_back({SceneHost::Now(), SceneHost::RealNow(), state});
    }
};

// Indexed by floor in Build, so a test may pass at most three balances. From the rest height the
// ways are 4, 4 and 6 units, which at speed 2 take 2, 2 and 3 s.
constexpr float kStopY[] = {6, 2, -4};

// A carrier resting at y = 10 above up to three floors at y = 6, 2 and -4; speed 2, loading speed 10,
// capacity 100.
class CollectorTrip : public ::testing::Test {
protected:
    // Creates a fresh scene and replaces the previous host. The number of balances is the number
    // of floors; an empty list gives a carrier without stops.
    void Build(std::vector<double> balances, bool fastForward = false, bool face = false) {
        host = std::make_unique<SceneHost>(
            [this, balances, face](Scene& s) {
                GameObject& carrier = s.CreateObject("Carrier");
                carrier.transform().SetLocalPosition({0, 10, 0});
                carrier.AddComponent<Game::LayoutInitilizeWaiter>();
                movement = &carrier.AddComponent<Game::Movement>();
                movement->direction = Game::MoveDirection::Vertical;
                movement->faceToMoveDirection = face;
                animation = &carrier.AddComponent<RecordingAnimation>();
                collector = &carrier.AddComponent<Game::Collector>();
                label = &carrier.CreateChild("Cargo").AddComponent<Text>();
                collector->collectorAnimation = animation;
                collector->cargoLabel = label;
                collector->SetSpeed(2);
                collector->SetLoadingSpeed(10);
                collector->SetCapacity(100);
                for (std::size_t i = 0; i < balances.size(); ++i) {
                    GameObject& floor = s.CreateObject("Floor " + std::to_string(i));
                    floor.transform().SetLocalPosition({0, kStopY[i], 0});
                    auto& stop = floor.AddComponent<FakeStop>();
                    stop.balance = balances[i];
                    // Appended, not assigned: a second Build in one test needs stops.clear()
                    // first, or index 0 would still point to a floor of the scene that was
                    // replaced.
                    stops.push_back(&stop);
                    collector->serializedStops.push_back(&stop);
                }
            },
            fastForward);
        // The carrier accepts trips only once its initialization is complete; a Collect before
        // that is answered with 0.
        host->OpenLayoutGates();
    }

    // Starts a trip now; the report lands in reported / reportedAt (seconds after the start).
    void StartTrip() {
        tripStart = SceneHost::Now();
        // Drops the Idle recorded while the scene was set up, so that index 0 is the first Moving
        // of the trip.
        animation->changes.clear();
        collector->Collect([this](double amount) {
            // Reports are appended rather than overwritten, so a callback that ran twice would
            // fail the checks for a size of 1.
            reported.push_back(amount);
            reportedAt.push_back(SceneHost::Now() - tripStart);
        });
    }

    // Owns the scene and with it the components that the raw pointers below refer to, so they hold
    // only until the next Build.
    std::unique_ptr<SceneHost> host;
    Game::Movement* movement = nullptr;
    RecordingAnimation* animation = nullptr;
    Game::Collector* collector = nullptr;
    Text* label = nullptr;
    std::vector<FakeStop*> stops;
    double tripStart = 0;
    std::vector<double> reported;
    std::vector<double> reportedAt;
};

struct Step {
    double at;
    AnimationState state;
};

// balances, asked and left run in parallel with one entry per floor, since the test indexes all of
// them with the stop's number.
struct TripCase {
    const char* name;
    std::vector<double> balances;
    std::vector<std::vector<double>> asked;  // per stop; empty: not visited
    std::vector<double> left;
    // Worked out from the ways and the coins. For 30, 50 and 40: 4 units down take 2 s, 30 coins 3
    // s (5), the next way 2 s (7), 50 coins 5 s (12), 6 units 3 s (15), the last 20 coins 2 s
    // (17), 14 units up 7 s (24), and unloading 100 coins 10 s (34).
    std::vector<Step> timeline;
    double cargo;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TripCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const TripCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr auto M = AnimationState::Moving;
constexpr auto L = AnimationState::Loading;
constexpr auto U = AnimationState::Unloading;
constexpr auto I = AnimationState::Idle;

// Adds the parameter to the fixture that the TEST_F tests use, so both kinds share Build and
// StartTrip.
class CollectorTripTable : public CollectorTrip, public ::testing::WithParamInterface<TripCase> {};

}  // namespace

TEST_P(CollectorTripTable, TakesWhatFitsWaitsForEveryCoinAndReportsTheCargoAfterTheUnload) {
    const TripCase& c = GetParam();
    Build(c.balances);
    StartTrip();
    // The longest trip of the table ends after 34 s, so there is time left for a surplus report or
    // state change to show up.
    host->Seconds(40);

    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], c.cargo);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // Each request is the room still free: with capacity 100 and then 30 and 50 loaded, the
        // floors are asked for 100, 70 and 20.
        EXPECT_EQ(stops[i]->asked, c.asked[i]) << "stop " << i;
        EXPECT_EQ(stops[i]->balance, c.left[i]) << "stop " << i;
    }
    // Has to stop the test on a mismatch, because the loop below indexes both lists up to the
    // length of the timeline.
    ASSERT_EQ(animation->changes.size(), c.timeline.size());
    // At an empty floor Loading and the next Moving share one time, so the order of the entries is
    // checked as well as their times.
    for (std::size_t i = 0; i < c.timeline.size(); ++i) {
        EXPECT_EQ(animation->changes[i].state, c.timeline[i].state) << "change " << i;
        EXPECT_NEAR(animation->changes[i].gameTime - tripStart, c.timeline[i].at, kOneFrame)
            << "change " << i;
    }
    // The last step of each timeline is Idle, so the report is expected when the unload is done
    // and the carrier comes to rest.
    EXPECT_NEAR(reportedAt[0], c.timeline.back().at, kOneFrame);
    EXPECT_EQ(collector->TotalProfit(), 0);
    EXPECT_FLOAT_EQ(collector->transform().position().y, 10) << "back at the start point";
}

// Moves at speed 2 between y = 10, 6, 2, -4; loading and unloading at 10 coins per second.
INSTANTIATE_TEST_SUITE_P(
    Trips, CollectorTripTable,
    ::testing::Values(
        // 30 + 50 + 20: full at the last floor, 20 stay behind.
        TripCase{"FullAtTheLastStop",
                 {30, 50, 40},
                 {{100}, {70}, {20}},
                 {0, 0, 20},
                 {{0, M}, {2, L}, {5, M}, {7, L}, {12, M}, {15, L}, {17, M}, {24, U}, {34, I}},
                 100},
        TripCase{"ComesBackAfterTheLastStopWhenNotFull",
                 {10, 20},
                 {{100}, {90}},
                 {0, 0},
                 {{0, M}, {2, L}, {3, M}, {5, L}, {7, M}, {11, U}, {14, I}},
                 30},
        // Full at the second floor: the third is not visited.
        TripCase{"TurnsBackAsSoonAsItIsFull",
                 {60, 50, 40},
                 {{100}, {40}, {}},
                 {0, 10, 40},
                 {{0, M}, {2, L}, {8, M}, {10, L}, {14, M}, {18, U}, {28, I}},
                 100},
        // Empty floors are visited but cost no loading time.
        TripCase{"EmptyFloorsAreVisitedWithoutLoadingTime",
                 {0, 0, 40},
                 {{100}, {100}, {100}},
                 {0, 0, 0},
                 {{0, M}, {2, L}, {2, M}, {4, L}, {4, M}, {7, L}, {11, M}, {18, U}, {22, I}},
                 40}),
    [](const ::testing::TestParamInfo<TripCase>& info) { return info.param.name; });

TEST_F(CollectorTrip, CoinsLeaveTheFloorOnArrivalAndTheLabelFollowsAfterEachLoad) {
    Build({30, 50, 40});
    EXPECT_EQ(animation->changes.size(), 1u);
    EXPECT_EQ(animation->changes[0].state, AnimationState::Idle) << "a carrier starts idle";
    StartTrip();
    EXPECT_EQ(label->text, "0");

    // The load of 30 coins runs from 2 s to 5 s, so these checks fall in its middle.
    host->Seconds(3);  // loading at the first floor
    EXPECT_EQ(stops[0]->balance, 0) << "taken at the moment of arrival";
    EXPECT_EQ(collector->TotalProfit(), 30);
    EXPECT_EQ(label->text, "0") << "the label is refreshed when the load is done";
    EXPECT_EQ(collector->CurrentStop(), 0);
    host->Seconds(3);  // t = 6, on the way down
    EXPECT_EQ(label->text, "30");
    EXPECT_EQ(collector->CurrentStop(), 1);
    // The second load ended at 12 s and the third floor is reached only at 15 s, so the label
    // shows 30 + 50.
    host->Seconds(7);  // t = 13
    EXPECT_EQ(label->text, "80");
    host->Seconds(7);  // t = 20, on the way back
    EXPECT_EQ(label->text, "100");
    EXPECT_TRUE(reported.empty()) << "the coins reach the caller only after the unload";
    // Stops at 35 s, one second after the unload that runs from 24 s to 34 s.
    host->Seconds(15);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(label->text, "0");
}

TEST_F(CollectorTrip, FastForwardingGivesTheSameTripInAFewFrames) {
    Build({30, 50, 40});
    StartTrip();
    host->Host().AdvanceFrameByFrame(40);
    const auto stepped = animation->changes;
    const auto steppedReport = reportedAt;
    // Saved because StartTrip overwrites it, and each run is measured from its own start.
    const double steppedStart = tripStart;

    reported.clear();
    reportedAt.clear();
    stops.clear();
    Build({30, 50, 40}, /*fastForward=*/true);
    StartTrip();
    const auto framesBefore = host->Host().ExecutedFrames();
    host->Seconds(40);
    // At 60 frames a second, 40 s would be 2400 frames, so staying below 60 means that the waiting
    // times were skipped.
    EXPECT_LT(host->Host().ExecutedFrames() - framesBefore, 60) << "a trip has no frame-by-frame work";
    ASSERT_EQ(animation->changes.size(), stepped.size());
    // Compared to within rounding instead of kOneFrame: skipping frames must not shift an event by
    // even one of them.
    for (std::size_t i = 0; i < stepped.size(); ++i)
        EXPECT_DOUBLE_EQ(animation->changes[i].gameTime - tripStart, stepped[i].gameTime - steppedStart) << i;
    ASSERT_EQ(reportedAt.size(), 1u);
    EXPECT_DOUBLE_EQ(reportedAt[0], steppedReport[0]);
    EXPECT_EQ(reported[0], 100);
}

TEST_F(CollectorTrip, LoadingAndUnloadingRunOnRealTime) {
    Build({30});
    // At scale 2 the 4 units take 2 s of game time but 1 s of real time, so the trip lasts 1 + 3 +
    // 1 + 3 = 8 real seconds instead of 10.
    Time::SetTimeScale(2);
    StartTrip();
    const double realStart = SceneHost::RealNow();
    host->Seconds(10);
    // Moves are twice as fast; the 3 s load and the 3 s unload are not.
    const std::vector<Step> expected{{0, M}, {1, L}, {4, M}, {5, U}, {8, I}};
    ASSERT_EQ(animation->changes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(animation->changes[i].state, expected[i].state) << i;
        EXPECT_NEAR(animation->changes[i].realTime - realStart, expected[i].at, kOneFrame) << i;
    }
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], 30);
}

TEST_F(CollectorTrip, ARefusedTripAnswersNothingHalfARealSecondLater) {
    // Asked before the layout gate opened.
    host = std::make_unique<SceneHost>([this](Scene& s) {
        GameObject& carrier = s.CreateObject("Carrier");
        carrier.AddComponent<Game::Movement>();
        collector = &carrier.AddComponent<Game::Collector>();
        auto& stop = s.CreateObject("Floor").AddComponent<FakeStop>();
        stop.balance = 30;
        stops.push_back(&stop);
        collector->serializedStops.push_back(&stop);
    });
    // Tells the two clocks apart: half a second of game time would be over after 0.125 s of real
    // time.
    Time::SetTimeScale(4);
    LogCapture log;
    host->Frames(1);
    const double realStart = SceneHost::RealNow();
    double answeredAt = -1;
    collector->Collect([&](double amount) {
        reported.push_back(amount);
        answeredAt = SceneHost::RealNow() - realStart;
    });
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "The list of stops is empty or it's called before initialization completed"),
              1);
    host->Seconds(1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], 0);
    EXPECT_NEAR(answeredAt, 0.5, kOneFrame);
    EXPECT_EQ(stops[0]->balance, 30) << "nothing was taken";
    EXPECT_TRUE(stops[0]->asked.empty());
}

TEST_F(CollectorTrip, ATripWithoutStopsIsRefusedToo) {
    Build({});
    LogCapture log;
    StartTrip();
    // Stops 0.05 s short of the half second, and the next step goes 0.05 s past it, so the answer
    // is caught in between.
    host->Seconds(0.45);
    EXPECT_TRUE(reported.empty());
    host->Seconds(0.1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], 0);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "The list of stops is empty or it's called before initialization completed"),
              1);
}

TEST_F(CollectorTrip, ACargoAboveCapacityIsLoggedAndStillDelivered) {
    Build({80});
    // Asked for 100 with 80 on the floor, the stop hands out 80 + 60 = 140, and the report has to
    // carry the whole amount.
    stops[0]->extra = 60;
    LogCapture log;
    StartTrip();
    host->Seconds(40);
    EXPECT_EQ(log.Count(LogLevel::Error, "totalProfit > Capacity"), 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], 140);
}

TEST_F(CollectorTrip, FillingTheFreeRoomFillsTheCarExactlyWhateverTheRounding) {
    // 194.87550172465552 + (764.0108443576374 - 194.87550172465552) rounds above 764.0108443576374.
    Build({194.87550172465552, 1000});
    collector->SetCapacity(764.0108443576374);
    LogCapture log;
    StartTrip();
    // The trip takes about 161 s: 8 s of driving, then 76.4 s each for loading and unloading 764
    // coins at 10 per second.
    host->Seconds(300);
    EXPECT_EQ(log.Count(LogLevel::Error, "totalProfit > Capacity"), 0);
    ASSERT_EQ(reported.size(), 1u);
    // Exact on purpose: the cargo has to be the capacity itself, not the sum that rounds above it.
    EXPECT_EQ(reported[0], 764.0108443576374);
}

TEST_F(CollectorTrip, ACapacityThatShrankDuringTheTripAsksTheNextStopForNothing) {
    Build({30, 50});
    LogCapture log;
    StartTrip();
    host->Seconds(4);  // loaded 30 at the first floor
    // The 30 coins were taken at 2 s and their loading lasts until 5 s, so the capacity drops
    // below the cargo while the carrier still stands at the first floor.
    collector->SetCapacity(20);
    host->Seconds(30);
    EXPECT_EQ(log.Count(LogLevel::Error, "totalProfit > Capacity"), 1);
    ASSERT_EQ(stops[1]->asked.size(), 0u) << "already over the new capacity: straight back";
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], 30);
    EXPECT_EQ(stops[1]->balance, 50);
}

TEST_F(CollectorTrip, ATripStartedFromTheCallbackKeepsItsCallbackAndItsFacing) {
    Build({30}, false, /*face=*/true);
    const Vector3 rest = collector->transform().eulerAngles();
    int secondReports = 0;
    // Calls Collect directly because the second trip has to start inside the first one's callback.
    // The 1 pushed here only marks the first report; the inner callback pushes the real amount.
    collector->Collect([&](double) {
        reported.push_back(1);
        // Whatever the first trip still does after its callback must not wipe this new callback or
        // turn the carrier back to its rest pose.
        collector->Collect([&](double amount) {
            ++secondReports;
            reported.push_back(amount);
        });
    });
    host->Seconds(1);
    EXPECT_FLOAT_EQ(collector->transform().eulerAngles().x, 180) << "facing down on the way down";
    host->Seconds(10);  // the first trip ends after 2 + 3 + 2 + 3 s; the second has just set off
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(collector->transform().eulerAngles().x, 180) << "the second trip faces its way";
    // At 11 s the second trip is 1 s under way and arrives at 12 s, so the refill is there in
    // time. It ends at 10 + 2 + 2 + 2 + 2 = 18 s, well before the test stops at 23 s.
    stops[0]->balance = 20;
    host->Seconds(12);
    EXPECT_EQ(secondReports, 1);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], 20);
    EXPECT_EQ(collector->transform().eulerAngles(), rest) << "at rest again after the trip";
}

TEST(CollectorStops, PathLengthSumsTheWaysBetweenConsecutiveStopsOnly) {
    Game::Collector* collector = nullptr;
    std::vector<FakeStop*> stops;
    SceneHost host([&](Scene& s) {
        GameObject& carrier = s.CreateObject("Carrier");
        carrier.transform().SetLocalPosition(
            {0, 100, 0});  // far away: the way to the first stop is not counted
        carrier.AddComponent<Game::Movement>();
        collector = &carrier.AddComponent<Game::Collector>();
        // The first way goes 3 across and 4 down, which makes 5; adding up heights alone would
        // give 4. The other two are 6 each.
        const Vector3 points[] = {{0, 6, 0}, {3, 2, 0}, {3, -4, 0}, {3, -10, 0}};
        for (const Vector3& p : points) {
            GameObject& floor = s.CreateObject("Floor");
            floor.transform().SetLocalPosition(p);
            stops.push_back(&floor.AddComponent<FakeStop>());
        }
        // The null entry sits between two stops, so the path has to run across the gap. The fourth
        // stop is held back for AddStops.
        collector->serializedStops = {stops[0], nullptr, stops[1], stops[2]};
    });
    EXPECT_EQ(collector->Stops().size(), 3u) << "empty entries of the configured list are dropped";
    EXPECT_FLOAT_EQ(collector->PathLength(), 5 + 6);

    collector->AddStops({nullptr, stops[3]});
    ASSERT_EQ(collector->Stops().size(), 4u);
    EXPECT_EQ(collector->Stops().back(), stops[3]);
    EXPECT_EQ(collector->serializedStops.back(), stops[3]) << "the configured list follows";
    EXPECT_FLOAT_EQ(collector->PathLength(), 5 + 6 + 6);
}

TEST(CollectorStops, OneStopOrNoneHasNoPath) {
    Game::Collector* collector = nullptr;
    FakeStop* stop = nullptr;
    SceneHost host([&](Scene& s) {
        GameObject& carrier = s.CreateObject("Carrier");
        carrier.AddComponent<Game::Movement>();
        collector = &carrier.AddComponent<Game::Collector>();
        GameObject& floor = s.CreateObject("Floor");
        // The floor lies 7 units from the carrier's default position, yet a single stop has no
        // second one to measure to.
        floor.transform().SetLocalPosition({0, -7, 0});
        stop = &floor.AddComponent<FakeStop>();
    });
    EXPECT_EQ(collector->PathLength(), 0);
    collector->AddStops({stop});
    EXPECT_EQ(collector->PathLength(), 0);
}
