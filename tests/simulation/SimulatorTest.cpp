/*
 * Plays whole games through Simulator and checks the trail they leave: the recorder's events and
 * samples, the player's counters, the save writes and the report made from them. Options come from
 * Minutes, and a test adjusts them before it builds the Simulator. Run has to return before the
 * recorder is read, since the references taken from it are walked while nothing more is being
 * added. Saves go to a TempFolder made inside the test, so no run can pick up the progress of
 * another.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "scenes/GameScenes.h"
#include "simulation/ProgressionReport.h"
#include "simulation/Simulator.h"
#include "support/TempFolder.h"

namespace {

using Game::Simulation::ProgressionRecorder;
using Game::Simulation::ProgressionReport;
using Game::Simulation::RestartPlan;
using Game::Simulation::Simulator;
using Kind = ProgressionRecorder::EventKind;

// The length is given in minutes while Simulator counts seconds, so 20 becomes 1200. Options not
// set here keep their defaults, the seed among them. Content is read from the game's default
// folder unless a test replaces contentFolder afterwards.
Simulator::Options Minutes(double minutes, const std::string& dataFolder) {
    Simulator::Options options;
    options.seconds = minutes * 60;
    options.contentFolder = Game::GameScenes::DefaultContentFolder();
    options.dataFolder = dataFolder;
    return options;
}

// Only text that ends in a line break becomes a line: "a\nb\n" gives two lines, and a tail after
// the last break is dropped. The search step also moves the start of the next line, so both
// positions advance together. Quotes are not understood, so a break inside a quoted CSV field
// would split its row.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from = at + 1))
        lines.push_back(text.substr(from, at - from));
    return lines;
}

TEST(Simulator, TwentyMinutesOfTheAttentivePlayerBuyFloorsAndBigUpgradesInOrder) {
    TestSupport::TempFolder data;
    Simulator simulator(Minutes(20, data.String()));
    ASSERT_TRUE(simulator.Run());
    EXPECT_NEAR(simulator.Now(), 20 * 60, 1);
    const auto& events = simulator.Recorder().Events();
    std::set<std::string> bought;
    // Starting from zero lets the first event and the first purchase go through the same
    // comparisons as the later ones.
    double last = 0;
    std::int32_t floorsBefore = 0;
    for (const auto& event : events) {
        EXPECT_GE(event.time, last) << "events are written as they happen";
        last = event.time;
        if (event.kind == Kind::FloorBought) {
            EXPECT_TRUE(bought.insert(event.worker).second) << event.worker << " bought twice";
            // The floor is already in the set when its size is read, so the first purchase must
            // carry number 1, the second number 2 and so on. A skipped floor or one sold out of
            // turn breaks the match.
            EXPECT_EQ(event.floorNumber, static_cast<std::int32_t>(bought.size()))
                << "floors are sold in order";
            EXPECT_GT(event.floorsOwned, floorsBefore);
            floorsBefore = event.floorsOwned;
        }
    }
    EXPECT_GE(bought.size(), 3u);
    const ProgressionReport report(simulator.Recorder());
    for (const auto& floor : report.Floors()) {
        // Both optionals are dereferenced on the next line, so a missing one has to end the test
        // here. It also demands that each floor in the report reached its first big upgrade within
        // the twenty minutes.
        ASSERT_TRUE(floor.bought && floor.firstBigUpgrade) << floor.id;
        EXPECT_GE(*floor.firstBigUpgrade, *floor.bought);
    }
    // Checkpoints at the spread's moments within the stretch, the last at its end, with income measured.
    std::vector<double> checkpoints;
    for (const auto& event : events)
        if (event.kind == Kind::Checkpoint)
            checkpoints.push_back(event.time);
    const auto expected = Simulator::CheckpointTimes(20 * 60);
    // The loop below uses one index for both lists, so different lengths must stop the test first.
    ASSERT_EQ(checkpoints.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(checkpoints[i], expected[i], 0.05);
    EXPECT_GT(events.back().coinsPerSecond, 0);
    // Over 1200 seconds this asks for a little less than one tap a second on average.
    EXPECT_GT(simulator.PlayerCounters().taps, 1000);
}

// Neither run sets a seed, so both use the default one. The two data folders keep the second game
// from starting with the saves of the first.
TEST(Simulator, TheSameSeedPlaysTheSameGame) {
    TestSupport::TempFolder first;
    TestSupport::TempFolder second;
    Simulator a(Minutes(6, first.String()));
    Simulator b(Minutes(6, second.String()));
    ASSERT_TRUE(a.Run());
    ASSERT_TRUE(b.Run());
    ASSERT_EQ(a.Recorder().Events().size(), b.Recorder().Events().size());
    for (std::size_t i = 0; i < a.Recorder().Events().size(); ++i) {
        const auto& x = a.Recorder().Events()[i];
        const auto& y = b.Recorder().Events()[i];
        // Times and coins are compared exactly, without a tolerance: even a tiny drift between the
        // runs means that something other than the seed decided the outcome.
        EXPECT_EQ(x.time, y.time);
        EXPECT_EQ(x.worker, y.worker);
        EXPECT_EQ(x.level, y.level);
        EXPECT_EQ(x.coins, y.coins);
    }
    EXPECT_EQ(a.ExecutedFrames(), b.ExecutedFrames());
}

TEST(Simulator, RestartsKeepWhatWasBoughtAndTheClosedTimePasses) {
    TestSupport::TempFolder data;
    auto options = Minutes(12, data.String());
    // The first restart comes at 240 s with no closed stretch. The second comes at 480 s and keeps
    // the game closed for 120 s, so play resumes at 600 s and leaves two minutes for the income
    // check at the end.
    options.restarts = *RestartPlan::Parse("4m,8m+2m");
    Simulator simulator(options);
    ASSERT_TRUE(simulator.Run());
    const auto& events = simulator.Recorder().Events();
    // The pointers refer into the recorder's own list and stay good because the run is over.
    std::vector<const ProgressionRecorder::Event*> restarts;
    std::map<std::string, int> purchases;
    for (const auto& event : events) {
        if (event.kind == Kind::Restart)
            restarts.push_back(&event);
        if (event.kind == Kind::FloorBought)
            ++purchases[event.worker];
    }
    ASSERT_EQ(restarts.size(), 2u);
    EXPECT_NEAR(restarts[0]->time, 240, 0.05);
    EXPECT_EQ(restarts[1]->closedFor, 120);
    for (const auto& [floor, count] : purchases)
        EXPECT_EQ(count, 1) << floor << ": a restored floor is not bought again";
    // Owned floors never go back, and nothing is earned while the game is closed.
    const auto& samples = simulator.Recorder().Samples();
    for (std::size_t i = 1; i < samples.size(); ++i)
        EXPECT_GE(samples[i].floorsOwned, samples[i - 1].floorsOwned) << samples[i].time;
    // The closed stretch lasts from 480 to 600 s. One second is left off at both ends, so income
    // from just before the closing or just after the reopening cannot fall into the window.
    EXPECT_DOUBLE_EQ(simulator.Recorder().IncomeBetween(8 * 60 + 1, 10 * 60 - 1), 0);
    EXPECT_GT(simulator.Recorder().IncomeBetween(11 * 60, 12 * 60), 0);
    EXPECT_GT(simulator.SaveWrites(), 0);
}

TEST(Simulator, ContentWithFaultsStopsTheSimulationBeforeItRuns) {
    TestSupport::TempFolder data;
    TestSupport::TempFolder content;  // empty: every file is missing
    auto options = Minutes(1, data.String());
    options.contentFolder = content.String();
    // The capture starts before the Simulator is built, so messages from the constructor are
    // caught as well as those from Run.
    Platform::LogCapture log;
    Simulator simulator(options);
    EXPECT_FALSE(simulator.Run());
    EXPECT_GE(log.CountContaining(Platform::LogLevel::Error, "Content fault: floors.json: is missing"), 1);
    // A refusal must come before the first frame, not after some play on incomplete content.
    EXPECT_EQ(simulator.ExecutedFrames(), 0);
}

TEST(ProgressionReport, TheTableTheCsvAndTheChartTellTheSameGame) {
    TestSupport::TempFolder data;
    auto options = Minutes(8, data.String());
    options.restarts = *RestartPlan::Parse("5m+1m");
    Simulator simulator(options);
    ASSERT_TRUE(simulator.Run());
    const ProgressionReport report(simulator.Recorder());
    const auto floors = report.Floors();
    ASSERT_GE(floors.size(), 2u);

    ProgressionReport::RunInfo info;
    info.strategy = "attentive";
    info.simulatedSeconds = options.seconds;
    const std::string table = report.Table(info);
    EXPECT_NE(table.find("Simulated 0:08:00 of the attentive player"), std::string::npos);
    for (const auto& floor : floors)
        EXPECT_NE(table.find(floor.id), std::string::npos) << floor.id;
    EXPECT_NE(table.find("closed for 0:01:00"), std::string::npos) << table;

    const auto rows = Lines(report.Csv().Text());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0],
              "time_s,time,event,worker,floor,level,coins,coins_per_second,floors_owned,earned,closed_for_s");
    // One header row plus one row for each event. This count relies on no field containing a line
    // break.
    EXPECT_EQ(rows.size(), simulator.Recorder().Events().size() + 1);
    std::size_t boughtRows = 0;
    // The commas on both sides make this match a whole field, not a part of some longer text.
    for (const auto& row : rows)
        if (row.find(",floor_bought,") != std::string::npos)
            ++boughtRows;
    EXPECT_EQ(boughtRows, floors.size());

    const std::string svg = report.Chart("test").ToSvg();
    EXPECT_NE(svg.find("coins per second"), std::string::npos);
    EXPECT_NE(svg.find("floors owned"), std::string::npos);
    EXPECT_NE(svg.find("simulated minutes"), std::string::npos);
}

}  // namespace
