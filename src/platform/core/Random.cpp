/*
 * Turns a stream of 64-bit words into integers, floats and doubles, and supplies that stream from
 * a seeded generator. The IRandom helpers draw only through NextBits, so equal seeds and equal
 * call orders give equal results.
 */
#include "platform/core/Random.h"

#include <random>

namespace Platform {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// k must lie in 1 to 63; a shift by 64 would be undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

int IRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the full int range doesn't fit in an int. For Range(2, 5) the span is
    // 3, and r = 7 gives 2 + 7 % 3 = 3.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the distribution exactly uniform.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r;
    do {
        r = NextBits();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float IRandom::Range(float minInclusive, float maxInclusive) {
    // 24 bits over [0, 1] inclusive of both ends.
    const double u = static_cast<double>(NextBits() >> 40) / static_cast<double>((1ULL << 24) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

double IRandom::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

SeededRandom::SeededRandom(std::uint64_t seed) { Reseed(seed); }

void SeededRandom::Reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // SplitMix advances x on each call, so the four words differ and even seed 0 avoids the
    // all-zero state, which would yield zeros forever.
    for (auto& s : s_) s = SplitMix(x);
}

std::uint64_t SeededRandom::NextBits() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

SystemRandom::SystemRandom() {
    std::random_device rd;
    inner_.Reseed((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
}

}  // namespace Platform
