/*
 * Checks how Text reads sprite tags out of its string: SpriteIndices collects the numbers and
 * PlainText returns the string without the tags. One table drives both calls on a Text made
 * without any scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"

namespace {

using Platform::Text;

// indices lists the numbers in the order the tags appear, and plain is the text left over.
struct TagCase {
    const char* name;
    const char* text;
    std::vector<int> indices;
    const char* plain;
};

class SpriteTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(SpriteTags, AreFoundAndStripped) {
    const TagCase& c = GetParam();
    Text label;
    label.text = c.text;
    EXPECT_EQ(label.SpriteIndices(), c.indices);
    EXPECT_EQ(label.PlainText(), c.plain);
    // Neither call may alter the source text.
    EXPECT_EQ(label.text, c.text);
}

// Stripping and counting are separate decisions: a sprite tag with a name or a bad index is
// removed but adds no number. In the last row a second opening bracket comes before the closing
// one, so the tag starts at the inner bracket and the outer piece stays as text.
INSTANTIATE_TEST_SUITE_P(
    Text, SpriteTags,
    ::testing::Values(
        TagCase{"None", "100 coins", {}, "100 coins"}, TagCase{"Gem", "<sprite index=0> 25", {0}, " 25"},
        TagCase{"GemAndClock", "5<sprite index=0> or <sprite index=2>1h", {0, 2}, "5 or 1h"},
        TagCase{"ShortForm", "<sprite=3>x", {3}, "x"},
        TagCase{"QuotedAndSpaced", "<sprite index = \"12\" >", {12}, ""},
        TagCase{"AnyCase", "<SPRITE INDEX=4>", {4}, ""},
        TagCase{"ByNameHasNoIndex", "a<sprite name=\"gem\">b", {}, "ab"},
        TagCase{"BadIndexStrippedNotCounted", "a<sprite index=x>b", {}, "ab"},
        TagCase{
            "OtherTagsKept", "<b>bold</b> <color=#fff>w</color>", {}, "<b>bold</b> <color=#fff>w</color>"},
        TagCase{"SimilarTagKept", "<sprites>", {}, "<sprites>"},
        TagCase{"UnclosedKept", "a <sprite index=1", {}, "a <sprite index=1"},
        TagCase{"LessThanInText", "1 < 2 <sprite index=1>", {1}, "1 < 2 "},
        TagCase{"NestedOpenIsNotATag", "<sprite <sprite index=5>", {5}, "<sprite "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
