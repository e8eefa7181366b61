/*
 * Checks the text form of version 4 ids in two ways: fixed input bits give exact expected strings,
 * and seeded sources show that ids repeat for a seed and differ between draws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>

#include "platform/core/Guid.h"
#include "platform/core/Random.h"

namespace {

// A source that hands out fixed bits, so every bit of the text can be checked.
class FixedBits final : public Platform::IRandom {
public:
    FixedBits(std::uint64_t first, std::uint64_t second) : values_{first, second} {}
    // Alternates between the two values, so a new object is needed for each case to begin with the
    // first.
    std::uint64_t NextBits() override { return values_[next_++ % 2]; }

private:
    std::uint64_t values_[2];
    int next_ = 0;
};

}  // namespace

TEST(BoosterIdGuid, TheTextIsHyphenatedLowercaseHexWithTheVersionAndVariantBitsSet) {
    struct Case {
        std::uint64_t first, second;
        const char* expected;
    };
    // The bytes of each draw are taken lowest first.
    for (const Case& c : {
             // All zeros reveal the bits forced to one, all ones those forced to zero. In the last
             // case byte 06 becomes 46 and byte 08 becomes 88.
             Case{0, 0, "00000000-0000-4000-8000-000000000000"},
             Case{~0ULL, ~0ULL, "ffffffff-ffff-4fff-bfff-ffffffffffff"},
             Case{0x0706050403020100ULL, 0x0F0E0D0C0B0A0908ULL, "00010203-0405-4607-8809-0a0b0c0d0e0f"},
         }) {
        FixedBits bits(c.first, c.second);
        EXPECT_EQ(Platform::Guid::NewV4(bits), c.expected);
    }
}

TEST(BoosterIdGuid, IdsRepeatForASeedAndDifferAcrossDraws) {
    static const std::regex kForm("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    Platform::SeededRandom a(7);
    Platform::SeededRandom b(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = Platform::Guid::NewV4(a);
        ASSERT_TRUE(std::regex_match(id, kForm)) << id;
        // Both sources draw once per turn, which keeps them in step.
        EXPECT_EQ(id, Platform::Guid::NewV4(b));
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
    Platform::SeededRandom other(8);
    EXPECT_FALSE(seen.contains(Platform::Guid::NewV4(other)));
}
