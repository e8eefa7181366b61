/*
 * Checks the texts the game shows for amounts, durations and clocks, mostly through tables of
 * inputs and expected strings. The formatter works through static functions and takes its unit
 * texts from a lookup that is shared by all callers, so the base fixture installs one before each
 * test and removes it afterwards. Separators come from the running application, or from neutral
 * defaults when there is none. The plain tables therefore run without a host, and the locale tests
 * start one and change its number format.
 */
#include "shell/Formatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/host/HeadlessHost.h"

using Utilities::CSTimeProperty;
using Utilities::Formatter;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct NumberCase {
    double value;
    const char* expected;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.value << " -> \"" << c.expected << '"';
}

// The unit texts are supplied by the test, so the cases read like the tables they come from.
class FormatterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bracketed texts make the unit easy to tell from the figure. An unexpected key yields
        // a question mark, so a wrong key shows up in the compared text.
        Formatter::SetTextLookup([](std::string_view key) -> std::string {
            if (key == Formatter::SecondsKey)
                return "[s]";
            if (key == Formatter::MinutesKey)
                return "[m]";
            if (key == Formatter::HoursKey)
                return "[h]";
            return "?";
        });
    }
    // The lookup is static and would otherwise stay in place for tests that run later in the same
    // process.
    void TearDown() override { Formatter::SetTextLookup({}); }
};

// --- FormatNumberWithMultiplier ------------------------------------------------------------------

class MultiplierTable : public FormatterTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(MultiplierTable, Formats) {
    EXPECT_EQ(Formatter::FormatNumberWithMultiplier(GetParam().value), GetParam().expected);
}

// The value is divided by 1000 until it is below 1000, and rounded to two decimals after that:
// 12345678 becomes 12.345678 and reads 12.35M. The suffix is not chosen again after rounding, so
// 999999 becomes 999.999 and reads 1,000K, not 1M. Negative amounts are not divided at all.
INSTANTIATE_TEST_SUITE_P(
    Examples, MultiplierTable,
    ::testing::Values(NumberCase{0, "0"}, NumberCase{999, "999"}, NumberCase{999.99, "999.99"},
                      NumberCase{999.996, "1,000"}, NumberCase{1000, "1K"}, NumberCase{1100, "1.1K"},
                      NumberCase{1234, "1.23K"}, NumberCase{1500, "1.5K"}, NumberCase{999999, "1,000K"},
                      NumberCase{12345678, "12.35M"}, NumberCase{2.5e15, "2.5q"}, NumberCase{3e42, "3Qt"},
                      NumberCase{-2500, "-2,500"}, NumberCase{1e69, "1inf"}, NumberCase{kInf, "Infinity"}));

// Rounding follows the decimal digits and not the binary value: 1005 becomes 1.005, which a double
// holds slightly too low, and must still read 1.01K. From 10^66 up the suffix no longer tells the
// size. 1e67 leaves 10 after 22 divisions, 1e72 leaves 1 after 24, and both end in inf.
INSTANTIATE_TEST_SUITE_P(
    Edges, MultiplierTable,
    ::testing::Values(
        // Only a zero second decimal is dropped; a zero first decimal stays before a non-zero second.
        NumberCase{1010, "1.01K"}, NumberCase{1050, "1.05K"}, NumberCase{10000, "10K"},
        NumberCase{100000, "100K"}, NumberCase{120000, "120K"}, NumberCase{1e6, "1M"},
        // Halves away from zero on the figure as written.
        NumberCase{1005, "1.01K"}, NumberCase{1004.999, "1K"}, NumberCase{2675, "2.68K"},
        NumberCase{0.005, "0.01"}, NumberCase{0.004, "0"}, NumberCase{999.994, "999.99"},
        NumberCase{999995, "1,000K"}, NumberCase{999994, "999.99K"},
        // Below one and negative: never divided, no suffix, no "-0".
        NumberCase{0.5, "0.5"}, NumberCase{-0.0, "0"}, NumberCase{-0.001, "0"}, NumberCase{-1.5, "-1.5"},
        NumberCase{-1e6, "-1,000,000"}, NumberCase{-999999.999, "-1,000,000"},
        // Index 22 is shared by everything from 10^66 up, and the value keeps being divided.
        NumberCase{1e66, "1inf"}, NumberCase{1e67, "10inf"}, NumberCase{1.234e68, "123.4inf"},
        NumberCase{1e72, "1inf"}, NumberCase{1e300, "1inf"},
        NumberCase{std::numeric_limits<double>::max(), "179.77inf"}, NumberCase{999.999e63, "1,000c"},
        NumberCase{kNaN, "NaN"}, NumberCase{-kInf, "-Infinity"}));

// The suffix at index i stands for 10 to the power 3i, so M at index 2 belongs to 10^6. Changing
// the order of the list would change the meaning of each amount shown.
TEST_F(FormatterTest, EveryPowerOfAThousandGetsItsOwnSuffix) {
    const std::vector<std::string> expected = {"",   "K",  "M", "B", "T", "q", "Q",  "s",
                                               "S",  "o",  "n", "d", "U", "D", "Qt", "Qd",
                                               "Sd", "St", "O", "N", "v", "c", "inf"};
    ASSERT_EQ(Formatter::Tokens().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Formatter::Tokens()[i], expected[i]) << i;
        // Parsed, so each power is the double nearest to the exact decimal.
        const std::string exponent = std::to_string(3 * i);
        // An exact power is where one division too many or too few would show, as 0 or 1,000 with
        // the neighbouring suffix.
        EXPECT_EQ(Formatter::FormatNumberWithMultiplier(std::stod("1e" + exponent)), "1" + expected[i]) << i;
        EXPECT_EQ(Formatter::FormatNumberWithMultiplier(std::stod("1.5e" + exponent)), "1.5" + expected[i])
            << i;
        // 999.99 is the largest figure with two decimals that still fits under a suffix, so this
        // tests the upper end of each step.
        EXPECT_EQ(Formatter::FormatNumberWithMultiplier(std::stod("999.99e" + exponent)),
                  "999.99" + expected[i])
            << i;
    }
}

// --- "N" numbers ---------------------------------------------------------------------------------

struct FixedCase {
    double value;
    // Number of decimals asked for. Values outside the supported range are allowed here, as the
    // table tests how they are limited.
    int digits;
    const char* expected;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << c.value << " N" << c.digits << " -> \"" << c.expected << '"';
}

// Takes the parameter interface alone. TestWithParam would bring in a second ::testing::Test
// beside the one from FormatterTest and make the base ambiguous.
class FixedTable : public FormatterTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedTable, Formats) {
    EXPECT_EQ(Formatter::FormatNumber(GetParam().value, GetParam().digits), GetParam().expected);
}

// The number of decimals is kept, zeros included, unlike in the short form with a suffix. Doubles
// near 123456789012345678 lie 16 apart, so that figure is held and printed as one ending in 680. A
// result that rounds to zero loses its minus sign, as -0.004 does. Asking for -3 decimals works
// like 0, so 1.5 gives 2, and asking for 40 gives 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedTable,
    ::testing::Values(
        FixedCase{0, 0, "0"}, FixedCase{0, 2, "0.00"}, FixedCase{1234567.891, 2, "1,234,567.89"},
        FixedCase{1234567.891, 0, "1,234,568"}, FixedCase{123, 1, "123.0"}, FixedCase{1234, 0, "1,234"},
        FixedCase{-1234.5, 1, "-1,234.5"},
        // Halves away from zero, on the decimal the figure reads as.
        FixedCase{0.5, 0, "1"}, FixedCase{1.5, 0, "2"}, FixedCase{2.5, 0, "3"}, FixedCase{-2.5, 0, "-3"},
        FixedCase{0.125, 2, "0.13"}, FixedCase{2.675, 2, "2.68"}, FixedCase{1.005, 2, "1.01"},
        FixedCase{1.45, 1, "1.5"}, FixedCase{-1.45, 1, "-1.5"}, FixedCase{2.4999, 0, "2"},
        // Carries through every digit and into a new group.
        FixedCase{9.995, 2, "10.00"}, FixedCase{999999.999, 2, "1,000,000.00"},
        FixedCase{-999.5, 0, "-1,000"},
        // Tiny, huge and signed zero.
        FixedCase{1e-300, 2, "0.00"}, FixedCase{-0.004, 2, "0.00"}, FixedCase{-0.0, 0, "0"},
        FixedCase{1e20, 0, "100,000,000,000,000,000,000"},
        FixedCase{123456789012345678.0, 0, "123,456,789,012,345,680"},
        // Fraction digits are clamped to 0..15.
        FixedCase{1.5, -3, "2"}, FixedCase{0.1, 40, "0.100000000000000"}, FixedCase{kNaN, 2, "NaN"},
        FixedCase{kInf, 2, "Infinity"}, FixedCase{-kInf, 0, "-Infinity"}));

TEST_F(FormatterTest, TheLargestDoublePrintsEveryDigit) {
    // The largest double prints with every integer digit and a separator every three.
    const std::string text = Formatter::FormatNumber(std::numeric_limits<double>::max(), 2);
    // The 309 integer digits form 103 groups of three with 102 separators between them, and the
    // point with two zeros adds 3.
    EXPECT_EQ(text.size(), 309u + 102u + 3u);
    EXPECT_EQ(text.substr(0, 8), "179,769,");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

// --- FormatNumberWithSpaces ----------------------------------------------------------------------

class SpacesTable : public FormatterTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(SpacesTable, Formats) {
    // Rounds to a whole number first and groups afterwards, which is why 999.5 gains a group and
    // reads 1 000.
    EXPECT_EQ(Formatter::FormatNumberWithSpaces(GetParam().value), GetParam().expected);
}

// Halves move away from zero, so -0.5 gives -1, while -0.4 gives 0 without a sign. Values that are
// not finite are written as words, without grouping.
INSTANTIATE_TEST_SUITE_P(Cases, SpacesTable,
                         ::testing::Values(NumberCase{1234567.4, "1 234 567"}, NumberCase{-1500, "-1 500"},
                                           NumberCase{0.4, "0"}, NumberCase{0.5, "1"}, NumberCase{-0.5, "-1"},
                                           NumberCase{-0.4, "0"}, NumberCase{999.5, "1 000"},
                                           NumberCase{100, "100"}, NumberCase{1e15, "1 000 000 000 000 000"},
                                           NumberCase{kNaN, "NaN"}, NumberCase{kInf, "Infinity"}));

// --- Durations -----------------------------------------------------------------------------------

struct DurationCase {
    // One duration with the text expected from each of the two formatters. They differ from 3600
    // seconds on, where one stays with minutes and the other goes over to hours.
    double seconds;
    const char* minutes;
    const char* hours;
};

void PrintTo(const DurationCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class DurationTable : public FormatterTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(DurationTable, Formats) {
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(GetParam().seconds), GetParam().minutes);
    EXPECT_EQ(Formatter::FormatSecondsToHours(GetParam().seconds), GetParam().hours);
}

// The unit is chosen before rounding: 59.6 is below 60, stays in seconds and reads 60[s], and 3599
// gives 59.98 minutes and reads 60[m]. Minutes and hours have one decimal, dropped when it is
// zero, so 125 seconds are 2.083 minutes and read 2.1[m].
INSTANTIATE_TEST_SUITE_P(
    Examples, DurationTable,
    ::testing::Values(DurationCase{45, "45[s]", "45[s]"}, DurationCase{59.6, "60[s]", "60[s]"},
                      DurationCase{60, "1[m]", "1[m]"}, DurationCase{90, "1.5[m]", "1.5[m]"},
                      DurationCase{125, "2.1[m]", "2.1[m]"}, DurationCase{3599, "60[m]", "60[m]"},
                      DurationCase{3600, "60[m]", "1[h]"}, DurationCase{5400, "90[m]", "1.5[h]"},
                      DurationCase{86400, "1,440[m]", "24[h]"}));

INSTANTIATE_TEST_SUITE_P(
    Edges, DurationTable,
    ::testing::Values(DurationCase{0, "0[s]", "0[s]"}, DurationCase{59.4, "59[s]", "59[s]"},
                      DurationCase{-5, "-5[s]", "-5[s]"}, DurationCase{59.999, "60[s]", "60[s]"},
                      DurationCase{63, "1.1[m]", "1.1[m]"}, DurationCase{3599.9, "60[m]", "60[m]"},
                      DurationCase{3660, "61[m]", "1[h]"}, DurationCase{3780, "63[m]", "1.1[h]"},
                      DurationCase{432000, "7,200[m]", "120[h]"},
                      DurationCase{3.6e9, "60,000,000[m]", "1,000,000[h]"},
                      DurationCase{kInf, "Infinity[m]", "Infinity[h]"},
                      DurationCase{-kInf, "-Infinity[s]", "-Infinity[s]"},
                      DurationCase{kNaN, "NaN[m]", "NaN[h]"}));

// --- TimeFormat ----------------------------------------------------------------------------------

constexpr CSTimeProperty kAll = CSTimeProperty::Hour | CSTimeProperty::Minutes | CSTimeProperty::Seconds;
constexpr CSTimeProperty kMinSec = CSTimeProperty::Minutes | CSTimeProperty::Seconds;

// The time in seconds is a float here, not a double as in the other tables. The flags choose which
// fields appear in the text.
struct ClockCase {
    float timer;
    CSTimeProperty flags;
    const char* expected;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.timer << " [" << Utilities::ToString(c.flags) << "] -> \"" << c.expected << '"';
}

class ClockTable : public FormatterTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTable, Formats) {
    // The flags are passed along with the time, so the same 3725 seconds can be checked with
    // different fields shown.
    EXPECT_EQ(Formatter::TimeFormat(GetParam().timer, GetParam().flags), GetParam().expected);
}

// 3725 seconds are 1 hour, 2 minutes and 5 seconds. Fractions are cut off, so 65.9 shows 01:05.
// Fields have at least two digits, but the hours may grow longer, as 360000 seconds show with 100.
// A negative time shows zeros, and no flags give an empty text.
INSTANTIATE_TEST_SUITE_P(
    Examples, ClockTable,
    ::testing::Values(ClockCase{3725, kAll, "01:02:05"}, ClockCase{65.9f, kMinSec, "01:05"},
                      ClockCase{3725, kMinSec, "02:05"}, ClockCase{360000, CSTimeProperty::Hour, "100"},
                      ClockCase{-3, kAll, "00:00:00"}, ClockCase{3725, CSTimeProperty::None, ""},
                      ClockCase{0, CSTimeProperty::None, ""}));

// Cutting off keeps a countdown from showing a second that is not complete: 59.999 stays 00:59.
// Hours do not wrap at 24. 1e9 seconds are 277777.8 hours and show 277777.
INSTANTIATE_TEST_SUITE_P(
    Edges, ClockTable,
    ::testing::Values(ClockCase{0, kAll, "00:00:00"}, ClockCase{59.999f, kMinSec, "00:59"},
                      ClockCase{86399, kAll, "23:59:59"}, ClockCase{360000, kAll, "100:00:00"},
                      // Fields never absorb the ones left out.
                      ClockCase{3725, CSTimeProperty::Hour | CSTimeProperty::Seconds, "01:05"},
                      ClockCase{3725, CSTimeProperty::Seconds, "05"},
                      ClockCase{3725, CSTimeProperty::Minutes, "02"}, ClockCase{7199.9f, kAll, "01:59:59"},
                      ClockCase{1e9f, CSTimeProperty::Hour, "277777"},
                      // Not a number shows no time; an endless timer shows endless hours.
                      ClockCase{std::numeric_limits<float>::quiet_NaN(), kAll, "00:00:00"},
                      ClockCase{-std::numeric_limits<float>::infinity(), kAll, "00:00:00"},
                      ClockCase{std::numeric_limits<float>::infinity(), kAll, "Infinity:00:00"}));

// --- Separators of the current locale ------------------------------------------------------------

class FormatterLocaleTest : public FormatterTest {
protected:
    // Starts an application with one empty scene, which is enough for the formatter to find a
    // current one. The format is set after the start, on the localization of that application, and
    // is never passed to the formatter itself.
    void StartWith(Platform::NumberFormat numbers) {
        host_ = std::make_unique<Platform::HeadlessHost>(
            Platform::HeadlessHostOptions{},
            [](Platform::Application& app) { app.RegisterScene("S", [](Platform::Scene&) {}); }, "S");
        host_->Start();
        host_->App().GetLocalization().SetNumberFormat(std::move(numbers));
    }
    std::unique_ptr<Platform::HeadlessHost> host_;
};

TEST_F(FormatterLocaleTest, NumbersUseTheSeparatorsOfTheRunningApplication) {
    // The first text separates groups and the second separates decimals, so 1234.5 reads 1.234,50
    // here.
    StartWith({".", ","});
    EXPECT_EQ(Formatter::FormatNumberWithMultiplier(999999), "1.000K");
    EXPECT_EQ(Formatter::FormatNumberWithMultiplier(1234), "1,23K");
    EXPECT_EQ(Formatter::FormatNumberWithMultiplier(1100), "1,1K");
    EXPECT_EQ(Formatter::FormatNumberWithMultiplier(-2500), "-2.500");
    EXPECT_EQ(Formatter::FormatNumber(1234.5, 2), "1.234,50");
    EXPECT_EQ(Formatter::FormatSecondsToMinutes(86400), "1.440[m]");
    EXPECT_EQ(Formatter::FormatSecondsToHours(5400), "1,5[h]");
    // The spaced format is its own: always single spaces, whatever the locale.
    EXPECT_EQ(Formatter::FormatNumberWithSpaces(1234567.4), "1 234 567");

    // A later change of the locale shows in the next text.
    host_->App().GetLocalization().SetNumberFormat({",", "."});
    EXPECT_EQ(Formatter::FormatNumberWithMultiplier(1234), "1.23K");
}

TEST_F(FormatterLocaleTest, SeparatorsLongerThanOneByteAreDroppedWhole) {
    // A narrow no-break space between groups and an Arabic decimal separator, both two bytes in UTF-8.
    StartWith({"\u202F", "\u066B"});
    // When the decimals are all zero, their separator has to go with them. It takes two bytes in
    // UTF-8, and removing just one would leave a broken character before the K.
    EXPECT_EQ(Formatter::FormatNumberWithMultiplier(1000), "1K");
    EXPECT_EQ(Formatter::FormatNumberWithMultiplier(1100), "1\u066B1K");
    EXPECT_EQ(Formatter::FormatNumberWithMultiplier(999999), "1\u202F000K");
    // The same removal with the single decimal of a duration: 7200 seconds are 2.0 hours, and the
    // zero disappears together with the separator.
    EXPECT_EQ(Formatter::FormatSecondsToHours(7200), "2[h]");
    EXPECT_EQ(Formatter::FormatSecondsToHours(5400), "1\u066B5[h]");
}

TEST_F(FormatterTest, WithoutARunningApplicationTheNeutralSeparatorsApply) {
    // An application left over from another test would supply its own separators and make the
    // result depend on its locale, so its absence is checked first.
    ASSERT_EQ(Platform::Application::Current(), nullptr);
    EXPECT_EQ(Formatter::FormatNumber(1234567.891, 2), "1,234,567.89");
}

}  // namespace
