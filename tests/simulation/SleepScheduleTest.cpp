/*
 * Reads schedules from their text form and asks them whether a moment is asleep, when the next
 * waking or sleeping moment comes and how they are written back. Moments are seconds counted from
 * the schedule's zero. A stretch includes its start and excludes its end, so the end is already a
 * waking moment. The last tests give texts that must be refused and look for the reason in the
 * error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simulation/SleepSchedule.h"

namespace {

using Game::Simulation::SleepSchedule;

constexpr double kHour = 3600;
constexpr double kMinute = 60;

// A gtest ASSERT cannot be used in a function that returns a value, so a failed parse is recorded
// as a failure and the test goes on with an empty schedule.
SleepSchedule Parsed(const char* text) {
    std::string error;
    auto schedule = SleepSchedule::Parse(text, &error);
    EXPECT_TRUE(schedule) << text << ": " << error;
    return schedule ? *schedule : SleepSchedule{};
}

TEST(SleepSchedule, ANightlyStretchRepeatsEveryDay) {
    const SleepSchedule nights = Parsed("16h-24h@24h");
    EXPECT_FALSE(nights.IsAsleep(15.99 * kHour));
    EXPECT_TRUE(nights.IsAsleep(16 * kHour));
    EXPECT_TRUE(nights.IsAsleep(23.99 * kHour));
    EXPECT_FALSE(nights.IsAsleep(24 * kHour));
    // 41 h is 17 h into the second day, inside the repeated stretch.
    EXPECT_TRUE(nights.IsAsleep(41 * kHour));
    EXPECT_EQ(nights.NextWake(17 * kHour), 24 * kHour);
    EXPECT_EQ(nights.NextWake(10 * kHour), 10 * kHour) << "awake now: now";
    EXPECT_EQ(nights.NextSleep(10 * kHour), 16 * kHour);
    // At 17 h the current stretch has already begun, so the answer is the next day's start: 16 +
    // 24 = 40 h.
    EXPECT_EQ(nights.NextSleep(17 * kHour), 40 * kHour);
    EXPECT_EQ(nights.ToString(), "16h-24h@24h");
}

TEST(SleepSchedule, OverlappingAndTouchingStretchesWakeAfterTheLastOfThem) {
    // Plays ten minutes of each hour, and not at night.
    const SleepSchedule casual = Parsed("10m-60m@60m,16h-24h@24h");
    EXPECT_FALSE(casual.IsAsleep(65 * kMinute));
    EXPECT_TRUE(casual.IsAsleep(75 * kMinute));
    EXPECT_EQ(casual.NextWake(75 * kMinute), 2 * kHour);
    // 15:30 falls in an hour's away stretch that runs into the night: awake again at 24:00.
    EXPECT_EQ(casual.NextWake(15.5 * kHour), 24 * kHour);
    // Without a period the stretches happen once. They touch at 2 h, so waking from the first
    // leads straight into the second and the real waking moment is 3 h. After that no sleep is
    // left, which is reported as infinity.
    const SleepSchedule once = Parsed("1h-2h,2h-3h");
    EXPECT_EQ(once.NextWake(1.5 * kHour), 3 * kHour);
    EXPECT_FALSE(once.IsAsleep(3 * kHour));
    EXPECT_TRUE(std::isinf(once.NextSleep(3 * kHour)));
}

// The stretch fills its whole period, so each end is the start of the next one. The search for a
// waking moment must notice this and answer infinity instead of going on forever.
TEST(SleepSchedule, AScheduleWithoutAWakingMomentNeverWakes) {
    const SleepSchedule always = Parsed("0s-60m@60m");
    EXPECT_TRUE(always.IsAsleep(12345));
    EXPECT_TRUE(std::isinf(always.NextWake(10)));
}

TEST(SleepSchedule, NoneIsAlwaysAwake) {
    const SleepSchedule none = Parsed("none");
    EXPECT_TRUE(none.Empty());
    EXPECT_FALSE(none.IsAsleep(5 * kHour));
    EXPECT_EQ(none.NextWake(5 * kHour), 5 * kHour);
    EXPECT_EQ(none.ToString(), "none");
}

struct BadSchedule {
    const char* text;
    const char* problem;
};

class SleepScheduleErrors : public ::testing::TestWithParam<BadSchedule> {};

TEST_P(SleepScheduleErrors, NameThePartAndWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(SleepSchedule::Parse(GetParam().text, &error));
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// In the last row the first part is valid, so the message must quote the second part alone.
INSTANTIATE_TEST_SUITE_P(
    Table, SleepScheduleErrors,
    ::testing::Values(BadSchedule{"5h-3h", "\"5h-3h\": the stretch must end after it starts"},
                      BadSchedule{"1h-3h@1h", "\"1h-3h@1h\": the stretch is longer than its period"},
                      BadSchedule{"1h-2h@0", "the period after @ must be a positive duration"},
                      BadSchedule{"16h", "\"16h\": a stretch is written START-END"},
                      BadSchedule{"1h-2h,tonight-later",
                                  "\"tonight-later\": START and END must be durations"}));

}  // namespace
