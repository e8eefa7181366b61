/*
 * Pins down the binary save format from both sides. A sample tree goes through Encode and Decode
 * and must come back equal, while files damaged bit by bit or built by hand must be refused with
 * an error that names the problem. Hand-made payloads get a correct header from WithHeader, so
 * that they pass the checksum and reach the checks on the values themselves. The last tests cover
 * the limit on nesting when encoding, the checksum function and the readable text of a node.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/io/SaveFormat.h"
#include "platform/io/SaveNode.h"

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::SaveFormat;
using Platform::SaveNode;
using Platform::TimeSpan;
using testing::HasSubstr;

namespace {

SaveNode SampleTree() {
    SaveNode root = SaveNode::Map();
    root.Set("nothing", SaveNode::Null());
    root.Set("yes", SaveNode::Bool(true));
    root.Set("no", SaveNode::Bool(false));
    root.Set("i32min", SaveNode::Int32(std::numeric_limits<std::int32_t>::min()));
    root.Set("i64max", SaveNode::Int64(std::numeric_limits<std::int64_t>::max()));
    root.Set("f", SaveNode::Float(0.1f));
    // Compares equal to 0.0 as a plain double, so the round-trip test also looks at the sign bit.
    root.Set("negZero", SaveNode::Double(-0.0));
    // NaN is unequal to itself as a plain double; comparing whole trees works only because
    // SaveNode counts two such nodes as equal.
    root.Set("nan", SaveNode::Double(std::numeric_limits<double>::quiet_NaN()));
    root.Set("huge", SaveNode::Double(1.7976931348623157e308));
    // The space after \x01 ends the hex escape. Without it the e of "end" would be taken as
    // another hex digit.
    root.Set("text", SaveNode::String("Привет \"q\"\n\t\x01 end"));
    root.Set("empty", SaveNode::String(""));
    root.Set("utc", SaveNode::Date(DateTime::FromCivil(2026, 3, 4, 5, 6, 7) + TimeSpan(123456)));
    root.Set("local", SaveNode::Date(DateTime::FromCivil(1999, 12, 31, 23, 59, 59, DateTimeKind::Local)));
    // 90061.5 s is 1 day, 1 hour, 1 minute and 1.5 seconds, so each part of the span is nonzero,
    // and the sign is negative.
    root.Set("span", SaveNode::Span(-TimeSpan::FromSeconds(90061.5)));
    SaveNode list = SaveNode::List();
    list.Items().push_back(SaveNode::Int32(1));
    list.Items().push_back(SaveNode::List());
    SaveNode record = SaveNode::Record("Game.Stats.SaveData");
    record.Set("level", SaveNode::Int32(42));
    record.Set("inner", SaveNode::Map());
    list.Items().push_back(record);
    root.Set("list", list);
    root.Set("emptyRecord", SaveNode::Record(""));
    return root;
}

// A file around a hand-made payload, with a correct header and checksum.
std::vector<std::uint8_t> WithHeader(const std::vector<std::uint8_t>& payload, std::uint16_t version = 1) {
    // The header takes 16 bytes: the four letters, the version with its low byte first, two flag
    // bytes left at zero, the payload size and the checksum. The checksum covers the payload
    // alone, so a wrong version passed in here does not disturb it.
    std::vector<std::uint8_t> out{
        'T', 'S', 'A', 'V', static_cast<std::uint8_t>(version), static_cast<std::uint8_t>(version >> 8),
        0,   0};
    // Appends the low byte first: 10 becomes 10, 0, 0, 0.
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put32(static_cast<std::uint32_t>(payload.size()));
    put32(SaveFormat::Crc32(payload));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Wraps a null (tag 0) in the given number of lists, each written as tag 9 and a count of 1 in
// four bytes. Depth 2 gives 9 1 0 0 0, 9 1 0 0 0, 0.
std::vector<std::uint8_t> NestedLists(int depth) {
    std::vector<std::uint8_t> p;
    for (int i = 0; i < depth; ++i)
        p.insert(p.end(), {9, 1, 0, 0, 0});
    p.push_back(0);
    return p;
}

}  // namespace

TEST(SaveFormat, EveryKindOfValueRoundTripsBitForBit) {
    const SaveNode tree = SampleTree();
    const auto bytes = SaveFormat::Encode(tree);
    ASSERT_TRUE(bytes);
    std::string error;
    const auto decoded = SaveFormat::Decode(*bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, tree);
    EXPECT_TRUE(std::signbit(decoded->Find("negZero")->AsDouble()));
    EXPECT_TRUE(std::isnan(decoded->Find("nan")->AsDouble()));
    EXPECT_EQ(decoded->Find("local")->AsDateTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(decoded->Find("utc")->AsDateTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(decoded->Find("text")->AsString(), "Привет \"q\"\n\t\x01 end");
    // The encoding is canonical: what was read encodes to the same bytes.
    EXPECT_EQ(SaveFormat::Encode(*decoded), bytes);
}

// Tries each single-bit flip, each shorter prefix including the empty one, and one extra byte at
// the end. The checksum does not cover the header, so flips there have to be caught by the checks
// on the header fields.
TEST(SaveFormat, AnyFlippedBitOrCutIsDetected) {
    SaveNode root = SaveNode::Map();
    SaveNode record = SaveNode::Record("R");
    record.Set("a", SaveNode::Double(12.5));
    record.Set("b", SaveNode::String("xyz"));
    root.Set("id", record);
    const auto bytes = *SaveFormat::Encode(root);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            auto damaged = bytes;
            damaged[i] ^= static_cast<std::uint8_t>(1u << bit);
            std::string error;
            EXPECT_FALSE(SaveFormat::Decode(damaged, &error)) << "byte " << i << " bit " << bit;
            EXPECT_FALSE(error.empty());
        }
    }
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(SaveFormat::Decode(std::span(bytes).first(n), &error)) << "cut at " << n;
    }
    auto padded = bytes;
    padded.push_back(0);
    EXPECT_FALSE(SaveFormat::Decode(padded));
}

TEST(SaveFormat, HeaderProblemsAreNamed) {
    const auto good = *SaveFormat::Encode(SaveNode::Map());
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* fragment;
    };
    auto wrongMagic = good;
    wrongMagic[0] = 'X';
    auto flags = good;
    flags[6] = 1;
    // The two version cases carry an empty map (tag 10, count 0) and a matching checksum, so the
    // version is the one thing wrong with them.
    const Case cases[] = {
        {{}, "empty"},
        {{'T', 'S', 'A'}, "shorter than the header"},
        {wrongMagic, "wrong magic"},
        {WithHeader({10, 0, 0, 0, 0}, 2), "format version 2 is not supported"},
        {WithHeader({10, 0, 0, 0, 0}, 0), "format version 0 is not supported"},
        {flags, "flags"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveFormat::Decode(c.bytes, &error));
        EXPECT_THAT(error, HasSubstr(c.fragment));
    }
}

TEST(SaveFormat, DamagedPayloadsBehindAValidChecksumAreRejected) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> payload;
        const char* fragment;
    };
    // The first byte of a payload is the tag of its value, and counts and lengths take four bytes,
    // low byte first. {6, 200, 0, 0, 0, 'a'} is thus a string that claims 200 bytes and has one.
    // In the duplicate key case, a map of 2 entries holds the key 'a' (length 1) with a null value
    // twice. A record (tag 11) has its type name before the field count.
    const Case cases[] = {
        {"unknown tag", {12}, "unknown value tag 12"},
        {"bool other than 0 or 1", {1, 2}, "bool"},
        {"date-time kind 2", {7, 0, 0, 0, 0, 0, 0, 0, 0, 2}, "neither UTC nor local"},
        {"cut int64", {3, 1, 2, 3}, "ends inside an int64"},
        {"string past the end", {6, 200, 0, 0, 0, 'a'}, "past the end"},
        {"list count past the end", {9, 0xff, 0xff, 0xff, 0xff, 0}, "past the end"},
        {"map count past the end", {10, 3, 0, 0, 0, 1, 0, 0, 0, 'a', 0}, "past the end"},
        {"duplicate map key", {10, 2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 1, 0, 0, 0, 'a', 0}, "appears twice"},
        {"duplicate field",
         {11, 1, 0, 0, 0, 'R', 2, 0, 0, 0, 1, 0, 0, 0, 'f', 0, 1, 0, 0, 0, 'f', 0},
         "appears twice"},
        {"trailing bytes", {0, 0}, "follows the end"},
        {"too deep", NestedLists(SaveFormat::kMaxDepth + 1), "nest deeper"},
        {"empty payload", {}, "ends inside a value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SaveFormat::Decode(WithHeader(c.payload), &error)) << c.name;
        EXPECT_THAT(error, HasSubstr(c.fragment)) << c.name;
    }
    // Exactly kMaxDepth lists are still accepted, which fixes the limit from both sides together
    // with the "too deep" case. It also shows that WithHeader makes files the decoder takes.
    EXPECT_TRUE(SaveFormat::Decode(WithHeader(NestedLists(SaveFormat::kMaxDepth))));
}

TEST(SaveFormat, EncodingRefusesTreesTheDecoderWouldRefuse) {
    SaveNode deep = SaveNode::Null();
    // With <= the loop runs kMaxDepth + 1 times, one list more than the decoder accepts. Each pass
    // moves the tree so far into a new list.
    for (int i = 0; i <= SaveFormat::kMaxDepth; ++i) {
        SaveNode list = SaveNode::List();
        list.Items().push_back(std::move(deep));
        deep = std::move(list);
    }
    std::string error;
    EXPECT_FALSE(SaveFormat::Encode(deep, &error));
    EXPECT_THAT(error, HasSubstr("deeper"));
}

TEST(SaveFormat, Crc32MatchesTheStandardCheckValue) {
    const char* text = "123456789";
    // The length 9 leaves out the terminating zero of the literal, which would change the
    // checksum.
    EXPECT_EQ(SaveFormat::Crc32(std::span(reinterpret_cast<const std::uint8_t*>(text), 9)), 0xCBF43926u);
}

TEST(SaveNodeText, ShowsTypesAndValuesReadably) {
    SaveNode record = SaveNode::Record("AppLifecycleStats.SaveData");
    record.Set("InstallDate", SaveNode::Date(DateTime::FromCivil(2026, 1, 1, 12, 0, 0, DateTimeKind::Local)));
    record.Set("AppOpenCount", SaveNode::Int32(2));
    record.Set("span", SaveNode::Span(TimeSpan::FromSeconds(90061.5)));
    record.Set("name", SaveNode::String("a\"b\n"));
    record.Set("list", SaveNode::List());
    // Fields appear in the order they were set, quotes and line breaks are escaped, and a local
    // time has no Z. The span of 90061.5 s reads as days.hours:minutes:seconds, 1.01:01:01.500000.
    EXPECT_EQ(record.ToText(),
              "record \"AppLifecycleStats.SaveData\" {\n"
              "  \"InstallDate\": datetime 2026-01-01T12:00:00.000000 (local)\n"
              "  \"AppOpenCount\": int32 2\n"
              "  \"span\": timespan 1.01:01:01.500000\n"
              "  \"name\": string \"a\\\"b\\n\"\n"
              "  \"list\": list(0) []\n"
              "}");
    EXPECT_EQ(SaveNode::Double(12.5).ToText(), "double 12.5");
    // Printed with the digits a float needs; the same value widened to double would show as
    // 0.10000000149011612.
    EXPECT_EQ(SaveNode::Float(0.1f).ToText(), "float 0.1");
    EXPECT_EQ(SaveNode::Span(-TimeSpan::FromSeconds(1)).ToText(), "timespan -0.00:00:01.000000");
}
