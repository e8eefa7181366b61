/*
 * Checks the set of time fields, a combination of bit flags, and its conversion to text and back.
 * Text may name the flags or give their sum as a number, and text that fits neither form is
 * refused with an empty optional. The first tests fix the numeric values and the round trip of all
 * eight combinations, and a table then covers spelling variants and refusals.
 */
#include "shell/CSTimeProperty.h"

#include <gtest/gtest.h>

#include <optional>

using Utilities::CSTimeProperty;
using Utilities::ParseCSTimeProperty;
using Utilities::ToString;

namespace {

constexpr CSTimeProperty kHour = CSTimeProperty::Hour;
constexpr CSTimeProperty kMinutes = CSTimeProperty::Minutes;
constexpr CSTimeProperty kSeconds = CSTimeProperty::Seconds;

// The numbers matter because text may hold them directly: 6 means 2 + 4, Minutes and Seconds.
// HasFlag wants all the bits asked for, so Hour alone does not satisfy Hour and Minutes.
TEST(CSTimeProperty, FlagsKeepTheirValues) {
    EXPECT_EQ(static_cast<int>(kHour), 1);
    EXPECT_EQ(static_cast<int>(kMinutes), 2);
    EXPECT_EQ(static_cast<int>(kSeconds), 4);
    EXPECT_TRUE(Utilities::HasFlag(kHour | kSeconds, kSeconds));
    EXPECT_FALSE(Utilities::HasFlag(kHour | kSeconds, kMinutes));
    EXPECT_FALSE(Utilities::HasFlag(kHour, kHour | kMinutes));
}

TEST(CSTimeProperty, EveryCombinationReadsBackFromItsText) {
    // Three flags give the sums 0 to 7. Both the names and the plain number must lead back to the
    // same value.
    for (int bits = 0; bits <= 7; ++bits) {
        const auto property = static_cast<CSTimeProperty>(bits);
        EXPECT_EQ(ParseCSTimeProperty(ToString(property)), property) << bits;
        EXPECT_EQ(ParseCSTimeProperty(std::to_string(bits)), property) << bits;
    }
    EXPECT_EQ(ToString(kHour | kMinutes | kSeconds), "Hour, Minutes, Seconds");
    EXPECT_EQ(ToString(kMinutes | kSeconds), "Minutes, Seconds");
    EXPECT_EQ(ToString(CSTimeProperty::None), "None");
}

struct ParseCase {
    const char* text;
    std::optional<CSTimeProperty> expected;
};

class CSTimePropertyParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CSTimePropertyParse, Reads) {
    // An empty set and a refusal differ: "None" gives an optional that holds None, bad text gives
    // one that holds nothing.
    EXPECT_EQ(ParseCSTimeProperty(GetParam().text), GetParam().expected);
}

// Names may be joined by a bar or a comma, with blanks around them, and a repeated name changes
// nothing. Upper and lower case count, an empty part between or after commas is refused, 8 lies
// just above the largest sum of 7, and None cannot be combined with a flag.
INSTANTIATE_TEST_SUITE_P(
    Texts, CSTimePropertyParse,
    ::testing::Values(ParseCase{"Hour|Minutes", kHour | kMinutes},
                      ParseCase{" Seconds , Hour ", kHour | kSeconds}, ParseCase{"Minutes,Minutes", kMinutes},
                      ParseCase{" 6 ", kMinutes | kSeconds}, ParseCase{"None", CSTimeProperty::None},
                      // Typos and out-of-range values are refused rather than guessed.
                      ParseCase{"", std::nullopt}, ParseCase{"hour", std::nullopt},
                      ParseCase{"Hours", std::nullopt}, ParseCase{"Hour,,Minutes", std::nullopt},
                      ParseCase{"Hour,", std::nullopt}, ParseCase{"8", std::nullopt},
                      ParseCase{"-1", std::nullopt}, ParseCase{"3x", std::nullopt},
                      ParseCase{"None|Hour", std::nullopt}));

}  // namespace
