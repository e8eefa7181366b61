/*
 * Tests how C++ values become save nodes and come back through SaveTraits, mostly with the record
 * types of the shared test header. Records are matched by type name and their fields by name and
 * stored type, which lets an older record load into a newer type. Two kinds of mismatch are kept
 * apart: a bad field falls back to its default while the rest loads, but a value of the wrong type
 * as a whole makes FromNode return false and leaves the target untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <unordered_map>

#include "shell/SaveTestSupport.h"

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::SaveNode;
using Platform::SaveNodeKind;
using Platform::SaveTraits;
using Platform::TimeSpan;
using namespace SaveTest;

namespace {

Everything FullRecord() {
    Everything e;
    // Does not fit in 32 bits, so a narrowing on the way would show.
    e.big = 1LL << 40;
    e.installLocal = DateTime::FromCivil(2026, 1, 1, 15, 0, 0, DateTimeKind::Local);
    // The second booster is all defaults, so set and unset values are stored side by side.
    e.boosters = {{Kind::Speed, DateTime::FromCivil(2026, 1, 2), TimeSpan::FromMinutes(30), 2.5f, true}, {}};
    e.progress = {{"EarnMoney", 10}, {"OpenFloor", 3}};
    e.statsById = {{"floor_1", {5, 1e15, "floor_1"}}};
    e.nested = {7, 0.5, "elevator"};
    e.maybe = 3.25;
    e.grid = {{"a", "b"}, {}};
    return e;
}

// The same record as an older build wrote it: a field it did not have yet is missing.
struct StatsV2 {
    // The same name as Stats, since FromNode refuses a record of another type name.
    static constexpr const char* TypeName = "Test.Stats";
    std::int32_t level = 1;
    double balance = 0;
    std::string id;
    // The default is not 0, so the upgrade test can tell a kept default from a zeroed field.
    std::int32_t prestige = 9;  // new field
    void Write(Platform::RecordWriter& w) const {
        w.Write("level", level);
        w.Write("balance", balance);
        w.Write("id", id);
        w.Write("prestige", prestige);
    }
    void Read(const Platform::RecordReader& r) {
        r.Read("level", level);
        r.Read("balance", balance);
        r.Read("id", id);
        r.Read("prestige", prestige);
    }
};

}  // namespace

TEST(SaveRecord, RecordsWithEveryFieldTypeSurviveTheFile) {
    const Everything original = FullRecord();
    const SaveNode node = SaveTraits<Everything>::ToNode(original);
    EXPECT_EQ(node.TypeName(), "Test.Everything");
    // Goes through the encoded bytes and not just the node tree, so the format has to carry each
    // field type too.
    const auto decoded = Platform::SaveFormat::Decode(*Platform::SaveFormat::Encode(node));
    ASSERT_TRUE(decoded);
    Everything back;
    ASSERT_TRUE(SaveTraits<Everything>::FromNode(*decoded, back));
    EXPECT_EQ(back, original);
    // The kinds are checked by themselves, so the test does not depend on whether comparing two
    // times looks at the kind.
    EXPECT_EQ(back.installLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.boosters[0].startUtc.Kind(), DateTimeKind::Utc);
}

TEST(SaveRecord, FieldsAreStoredByNameWithTheirTypes) {
    const SaveNode node =
        SaveTraits<Booster>::ToNode({Kind::Speed, DateTime(5, DateTimeKind::Utc), TimeSpan(7), 1.5f, true});
    ASSERT_TRUE(node.Find("kind"));
    EXPECT_EQ(node.Find("kind")->Kind(), SaveNodeKind::Int32);  // an enumeration by its number
    EXPECT_EQ(node.Find("kind")->AsInt32(), 3);
    EXPECT_EQ(node.Find("multiplier")->Kind(), SaveNodeKind::Float);
    EXPECT_EQ(node.Find("startUtc")->Kind(), SaveNodeKind::DateTime);
    EXPECT_EQ(node.Find("duration")->Kind(), SaveNodeKind::TimeSpan);
    EXPECT_EQ(node.Find("active")->Kind(), SaveNodeKind::Bool);
}

TEST(SaveRecord, MissingOrMistypedFieldsKeepTheirDefaults) {
    // An older record without the new field.
    const SaveNode old = SaveTraits<Stats>::ToNode({4, 99.5, "floor_2"});
    StatsV2 upgraded;
    ASSERT_TRUE(SaveTraits<StatsV2>::FromNode(old, upgraded));
    EXPECT_EQ(upgraded.level, 4);
    EXPECT_EQ(upgraded.balance, 99.5);
    EXPECT_EQ(upgraded.prestige, 9);

    // A field whose stored type changed is left at its default; the others still load.
    SaveNode changed = SaveNode::Record("Test.Stats");
    changed.Set("level", SaveNode::Double(4.0));
    changed.Set("balance", SaveNode::Double(3.0));
    changed.Set("id", SaveNode::Int32(1));
    // The values differ from the defaults to show that loading starts from a fresh Stats. The
    // stored level is a double and is refused, so level ends as the default 1, not as 50 or 4;
    // balance matches its type and becomes 3.0.
    Stats stats{50, 50, "before"};
    ASSERT_TRUE(SaveTraits<Stats>::FromNode(changed, stats));
    EXPECT_EQ(stats, (Stats{1, 3.0, ""}));
}

TEST(SaveRecord, AnotherTypeIsNoRecordAndLeavesTheTargetAlone) {
    // A well-formed record, refused for its type name alone.
    const SaveNode booster = SaveTraits<Booster>::ToNode({});
    Stats stats{3, 4, "kept"};
    EXPECT_FALSE(SaveTraits<Stats>::FromNode(booster, stats));
    EXPECT_FALSE(SaveTraits<Stats>::FromNode(SaveNode::Double(1), stats));
    EXPECT_EQ(stats, (Stats{3, 4, "kept"}));

    // Scalars are strict too: a number keeps the type it was saved with.
    std::int64_t wide = 8;
    double real = 8;
    // Not even a lossless widening is done: an int32 1 is refused for an int64, and a float 1 for
    // a double.
    EXPECT_FALSE(SaveTraits<std::int64_t>::FromNode(SaveNode::Int32(1), wide));
    EXPECT_FALSE(SaveTraits<double>::FromNode(SaveNode::Float(1), real));
    EXPECT_EQ(wide, 8);
    EXPECT_EQ(real, 8);

    // A list with one bad item does not half-load.
    SaveNode list = SaveNode::List();
    list.Items().push_back(SaveNode::Int32(1));
    list.Items().push_back(SaveNode::String("x"));
    // The first item of the list is a valid 1, so a conversion that filled the target as it went
    // would leave something other than {7}.
    std::vector<std::int32_t> numbers{7};
    EXPECT_FALSE(SaveTraits<std::vector<std::int32_t>>::FromNode(list, numbers));
    EXPECT_EQ(numbers, std::vector<std::int32_t>{7});
}

TEST(SaveRecord, PointersOptionalsAndUnorderedMapsNest) {
    std::vector<std::shared_ptr<Stats>> pointers{std::make_shared<Stats>(Stats{2, 2, "x"}), nullptr};
    const SaveNode node = SaveTraits<decltype(pointers)>::ToNode(pointers);
    EXPECT_EQ(node.Items()[1].Kind(), SaveNodeKind::Null);
    decltype(pointers) back;
    ASSERT_TRUE(SaveTraits<decltype(pointers)>::FromNode(node, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(*back[0], *pointers[0]);
    EXPECT_NE(back[0], pointers[0]);  // a new object
    EXPECT_EQ(back[1], nullptr);

    // The key "b" has to come back with an empty optional; dropping the entry would make the maps
    // unequal.
    std::unordered_map<std::string, std::optional<float>> m{{"a", 1.5f}, {"b", std::nullopt}};
    decltype(m) mBack;
    ASSERT_TRUE(SaveTraits<decltype(m)>::FromNode(SaveTraits<decltype(m)>::ToNode(m), mBack));
    EXPECT_EQ(mBack, m);
}
