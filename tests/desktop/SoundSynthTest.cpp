/*
 * Checks the clips that SoundSynth renders as float samples and the WAV bytes it packs samples
 * into. Peak and Rms reduce a clip to one loudness figure, and the tests hold such figures against
 * bounds rather than exact samples, so a sound can be retuned freely within its range. No state is
 * shared between the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "desktop/SoundSynth.h"

namespace {

using Desktop::SoundSynth;

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (const float v : s)
        peak = std::max(peak, std::abs(v));
    return peak;
}

// Samples past the end of the clip are skipped, yet the sum is still divided by count, so a window
// that runs off the end reads quieter. The count must not be zero.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

TEST(SoundSynth, EveryClipOfTheGameIsMadeWithASensibleLengthAndLoudness) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
        float minPeak, maxPeak;
    };
    const std::vector<Case> cases = {
        {"Tap", 0.02f, 0.12f, 0.2f, 0.81f},    {"Coin", 0.2f, 0.8f, 0.2f, 0.81f},
        {"Upgrade", 0.2f, 0.9f, 0.2f, 0.81f},  {"LevelUp", 0.6f, 1.6f, 0.2f, 0.81f},
        {"Music", 15.0f, 40.0f, 0.1f, 0.351f},
    };
    // Ties the table to the synth: a clip added to Names() without a row here fails at once
    // instead of going unchecked.
    ASSERT_EQ(SoundSynth::Names().size(), cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> s = SoundSynth::Render(c.name);
        const float seconds = static_cast<float>(s.size()) / SoundSynth::kSampleRate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        EXPECT_GE(Peak(s), c.minPeak);
        EXPECT_LE(Peak(s), c.maxPeak);
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
    }
}

TEST(SoundSynth, EffectsStartAndEndInSilenceSoTheyNeverClick) {
    for (const char* name : {"Tap", "Coin", "Upgrade", "LevelUp"}) {
        SCOPED_TRACE(name);
        const std::vector<float> s = SoundSynth::Render(name);
        // Must come first and must stop the test, because front() and back() are undefined on an
        // empty vector.
        ASSERT_GT(s.size(), 100u);
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
}

TEST(SoundSynth, TheMusicRunsOnAcrossItsLoopPoint) {
    const std::vector<float> s = SoundSynth::Render("Music");
    ASSERT_GT(s.size(), 1000u);
    // Sound still rings at the end and carries on at the start: no gap, and no jump between the two.
    EXPECT_GT(Rms(s, s.size() - 2000, 2000), 0.005f);
    EXPECT_GT(Rms(s, 0, 2000), 0.005f);
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    // The seam from the last sample back to the first is judged by the clip's own steepest step:
    // if neighbours differ by at most 0.1, a seam of up to 0.15 passes.
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep * 1.5f);
}

TEST(SoundSynth, UnknownNamesAndRatesGiveNothing) {
    EXPECT_TRUE(SoundSynth::Render("Explosion").empty());
    EXPECT_TRUE(SoundSynth::Render("Tap", 10).empty());
    // The length in samples follows the rate exactly, so halving the rate halves the count.
    EXPECT_EQ(SoundSynth::Render("Tap", 22050).size() * 2, SoundSynth::Render("Tap", 44100).size());
}

TEST(SoundSynth, WavFilesDescribeTheirSamples) {
    const std::vector<float> samples = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f};
    const std::vector<std::uint8_t> wav = SoundSynth::ToWav(samples, 22050);
    // A 44-byte header and two bytes a sample: five samples make 54 bytes.
    ASSERT_EQ(wav.size(), 44u + 2 * samples.size());
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // Assembles little-endian values byte by byte, so the result does not depend on the machine's
    // own byte order.
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | wav[at + 3] << 24);
    };
    const auto s16 = [&](std::size_t at) { return static_cast<std::int16_t>(wav[at] | wav[at + 1] << 8); };
    // The RIFF size leaves out the first eight bytes, the tag and the size field itself: 54 - 8 =
    // 46.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(40), 2 * samples.size());
    EXPECT_EQ(s16(44), 0);
    EXPECT_EQ(s16(46), 32767);
    // Full scale is 32767 in both directions, so -1.0 does not reach -32768.
    EXPECT_EQ(s16(48), -32767);
    EXPECT_EQ(s16(52), 32767) << "clipped, not wrapped";
}

}  // namespace
