#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

// The random source of the game. Tests and the simulator use a seeded one so that runs repeat.
class IRandom {
public:
    virtual ~IRandom() = default;
    // 64 uniformly distributed bits.
    virtual std::uint64_t NextBits() = 0;

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform double in [0, 1).
    double NextDouble();

    // Uniform pick from a non-empty list; nullptr for an empty one.
    template <typename T>
    const T* Pick(const std::vector<T>& items) {
        if (items.empty()) return nullptr;
        return &items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
    }
};

// xoshiro256** seeded through splitmix64: the same sequence on every platform and compiler.
class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(std::uint64_t seed = 1);
    std::uint64_t NextBits() override;
    void Reseed(std::uint64_t seed);

private:
    std::uint64_t s_[4]{};
};

// Seeded from the operating system's entropy source; used by the desktop build.
class SystemRandom final : public IRandom {
public:
    SystemRandom();
    std::uint64_t NextBits() override { return inner_.NextBits(); }

private:
    SeededRandom inner_;
};

}  // namespace Platform
