/*
 * Checks booster data as a value: equality with its matching hash, the description shown to the
 * player, and the round trip through a save node. Equality goes by the text shown, not the strings
 * stored, so the fixture loads a small table in two languages before a test reads any description.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BoosterTestSupport.h"
#include "platform/io/Serialization.h"

using namespace BoosterTest;
using Game::Boosters::BoosterData;

namespace {

class BoosterDataTest : public BoosterHostTest {
protected:
    BoosterDataTest() {
        Start();
        // In English, BOOST_PROFIT reads the same as the plain text of the equality cases and
        // BOOST_SPEED does not; the cases depend on both.
        EXPECT_TRUE(
            host->App().GetLocalization().LoadCsv("key,English,Russian\n"
                                                  "BOOST_PROFIT,Profit x2,Прибыль x2\n"
                                                  "BOOST_SPEED,Faster,Быстрее\n"));
    }

    static BoosterData Data(BoosterType type, float value, float duration, std::string text,
                            std::string key = "") {
        BoosterData d;
        d.BoosterType = type;
        d.Value = value;
        d.DurationSeconds = duration;
        d.description = std::move(text);
        d.descriptionLocalizationId = std::move(key);
        return d;
    }
};

// The name is printed on failure to tell which row of the table broke.
struct EqualityCase {
    const char* name;
    BoosterData other;
    bool equal;
};

}  // namespace

TEST_F(BoosterDataTest, EqualityComparesKindValueDurationAndTheShownDescriptionAndTheHashAgrees) {
    const BoosterData base = Data(BoosterType::Profit, 2, 600, "Profit x2");
    // Rows expected to differ change one thing against the base, so a failure points at the member
    // that was ignored.
    const EqualityCase cases[] = {
        {"same", Data(BoosterType::Profit, 2, 600, "Profit x2"), true},
        {"a key showing the same text", Data(BoosterType::Profit, 2, 600, "", "BOOST_PROFIT"), true},
        {"other kind", Data(BoosterType::Capacity, 2, 600, "Profit x2"), false},
        {"other value", Data(BoosterType::Profit, 3, 600, "Profit x2"), false},
        {"other duration", Data(BoosterType::Profit, 2, 601, "Profit x2"), false},
        {"other text", Data(BoosterType::Profit, 2, 600, "Profit x3"), false},
        {"a key showing another text", Data(BoosterType::Profit, 2, 600, "Profit x2", "BOOST_SPEED"), false},
    };
    const std::hash<BoosterData> hash;
    for (const auto& c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.name;
        // Run in both directions, as equality must not depend on which side an operand stands.
        EXPECT_EQ(c.other == base, c.equal) << c.name;
        // Unequal values may share a hash, so hashes are compared for equal pairs alone.
        if (c.equal) {
            EXPECT_EQ(hash(base), hash(c.other)) << c.name;
        }
    }
    // The two zeros compare equal but differ in their bits; a hash taken from the raw bits would
    // break the rule that equal values hash alike.
    const BoosterData zero = Data(BoosterType::Profit, 0.0f, 0.0f, "x");
    const BoosterData negativeZero = Data(BoosterType::Profit, -0.0f, -0.0f, "x");
    EXPECT_EQ(zero, negativeZero);
    EXPECT_EQ(hash(zero), hash(negativeZero));
}

TEST_F(BoosterDataTest, TheDescriptionIsTheLocalizedKeyInTheCurrentLanguageOrElseThePlainText) {
    const BoosterData plain = Data(BoosterType::Profit, 2, 600, "Twice the profit");
    const BoosterData keyed = Data(BoosterType::Profit, 2, 600, "Twice the profit", "BOOST_PROFIT");
    EXPECT_EQ(plain.Description(), "Twice the profit");
    EXPECT_EQ(keyed.Description(), "Profit x2");
    // The language changes after keyed was built, so a text stored at construction would fail the
    // next check.
    host->App().GetLocalization().SetLanguage("Russian");
    EXPECT_EQ(keyed.Description(), "Прибыль x2") << "looked up when read";
    EXPECT_EQ(plain.Description(), "Twice the profit");
}

TEST_F(BoosterDataTest, TheRecordKeepsEveryField) {
    // Both numbers have exact binary forms, which allows exact comparison after the round trip.
    const BoosterData data =
        Data(BoosterType::CustomersProfitUpdateTime, 0.75f, 1800.5f, "Quicker", "BOOST_SPEED");
    // Begins as default data, so a field the reader skipped would not match.
    BoosterData back;
    ASSERT_TRUE(
        Platform::SaveTraits<BoosterData>::FromNode(Platform::SaveTraits<BoosterData>::ToNode(data), back));
    EXPECT_EQ(back.BoosterType, BoosterType::CustomersProfitUpdateTime);
    EXPECT_EQ(back.Value, 0.75f);
    EXPECT_EQ(back.DurationSeconds, 1800.5f);
    EXPECT_EQ(back.description, "Quicker");
    EXPECT_EQ(back.descriptionLocalizationId, "BOOST_SPEED");
}
