/*
 * Checks the small text formats of the simulation: durations read and written, restart plans read,
 * and CSV rows written. Accepted texts are compared with their exact values. Refused ones must
 * give an empty result, and for restart plans and CSV files also an error that says what went
 * wrong.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "simulation/CsvWriter.h"
#include "simulation/DurationText.h"
#include "simulation/RestartPlan.h"

namespace {

using Game::Simulation::CsvWriter;
using Game::Simulation::DurationText;
using Game::Simulation::RestartPlan;

// An empty seconds value means that the text must be refused.
struct DurationCase {
    const char* text;
    std::optional<double> seconds;
};

class DurationParse : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationParse, ReadsSumsOfNumbersWithUnitsAndRefusesEverythingElse) {
    const auto parsed = DurationText::Parse(GetParam().text);
    EXPECT_EQ(parsed, GetParam().seconds) << GetParam().text;
}

// Parts with units add up: 2h30m is 7200 + 1800 = 9000. A number without a unit counts as seconds
// only when it stands alone, so 90 is read but 1h30 is refused. The number in 1e999h is larger
// than a double can hold.
INSTANTIATE_TEST_SUITE_P(
    Table, DurationParse,
    ::testing::Values(DurationCase{"90", 90}, DurationCase{"90s", 90}, DurationCase{"5m", 300},
                      DurationCase{"1.5h", 5400}, DurationCase{"2h30m", 9000}, DurationCase{" 1d ", 86400},
                      DurationCase{"0", 0}, DurationCase{"", std::nullopt}, DurationCase{"h", std::nullopt},
                      DurationCase{"1x", std::nullopt}, DurationCase{"-5m", std::nullopt},
                      DurationCase{"1h30", std::nullopt}, DurationCase{"1..5h", std::nullopt},
                      DurationCase{"1e999h", std::nullopt}));

TEST(DurationFormat, HoursMinutesAndSecondsWithTenthsBelowAMinute) {
    EXPECT_EQ(DurationText::Format(3.24), "0:00:03.2");
    EXPECT_EQ(DurationText::Format(0), "0:00:00.0");
    // Tenths that round up to a whole minute show the minute.
    EXPECT_EQ(DurationText::Format(59.96), "0:01:00");
    // From a minute upwards the tenths are dropped.
    EXPECT_EQ(DurationText::Format(61.4), "0:01:01");
    // Hours do not roll over into days: 90061 seconds are 25 hours, 1 minute and 1 second.
    EXPECT_EQ(DurationText::Format(25 * 3600 + 61), "25:01:01");
    EXPECT_EQ(DurationText::Format(-5), "-0:00:05.0");
    EXPECT_EQ(DurationText::Format(std::numeric_limits<double>::quiet_NaN()), "-");
}

// The parts are given out of order on purpose: the plan must sort them and keep each closed
// stretch with its own restart. 30m becomes 1800 seconds, and +0 means the same as no closed
// stretch.
TEST(RestartPlanParse, RestartsComeInTimeOrderWithTheirClosedStretch) {
    std::string error;
    const auto plan = RestartPlan::Parse("5h+30m,1h,2h+0", &error);
    ASSERT_TRUE(plan) << error;
    ASSERT_EQ(plan->Restarts().size(), 3u);
    EXPECT_EQ(plan->Restarts()[0].at, 3600);
    EXPECT_EQ(plan->Restarts()[0].closedFor, 0);
    EXPECT_EQ(plan->Restarts()[1].at, 7200);
    EXPECT_EQ(plan->Restarts()[2].at, 5 * 3600);
    EXPECT_EQ(plan->Restarts()[2].closedFor, 1800);
    EXPECT_TRUE(RestartPlan::Parse("none")->Empty());
    EXPECT_TRUE(RestartPlan::Parse("")->Empty());
}

TEST(RestartPlanParse, AnUnreadablePartIsNamed) {
    // The parts fail in different ways: a word, a missing stretch after the plus, a missing time
    // before it, and nothing between two commas.
    for (const char* text : {"1h,soon", "1h+", "+30m", "1h,,2h"}) {
        std::string error;
        EXPECT_FALSE(RestartPlan::Parse(text, &error)) << text;
        EXPECT_NE(error.find("a restart is written AT or AT+CLOSED"), std::string::npos) << error;
    }
}

TEST(CsvWriterRows, QuotesFieldsThatWouldBreakTheRow) {
    CsvWriter csv;
    csv.Row({"plain", "with,comma", "say \"hi\"", "two\nlines", ""});
    csv.Row(std::vector<std::string>{"1", "2"});
    // A comma, a quote or a line break puts the field in quotes, and inner quotes are doubled.
    // Each row ends with a line break, the last one too.
    EXPECT_EQ(csv.Text(), "plain,\"with,comma\",\"say \"\"hi\"\"\",\"two\nlines\",\n1,2\n");
}

TEST(CsvWriterRows, AFileThatCannotBeWrittenIsReported) {
    CsvWriter csv;
    csv.Row({"a"});
    std::string error;
    EXPECT_FALSE(csv.WriteFile("/nonexistent-folder/progression.csv", &error));
    EXPECT_NE(error.find("/nonexistent-folder/progression.csv"), std::string::npos);
}

}  // namespace
