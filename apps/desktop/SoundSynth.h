#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Desktop {

// The game's sounds, made at start-up from a few oscillators and envelopes: short effects for a tap, an
// upgrade, coins and a level up, and a gentle music loop whose end runs seamlessly into its start.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    // The clip names the synthesiser knows: "Tap", "Upgrade", "Coin", "LevelUp", "Music".
    [[nodiscard]] static std::vector<std::string> Names();
    // Mono samples in -1..1; empty for a name it does not know.
    [[nodiscard]] static std::vector<float> Render(std::string_view name, int sampleRate = kSampleRate);
    // A 16-bit mono WAV file of the samples, for loaders that take files.
    [[nodiscard]] static std::vector<std::uint8_t> ToWav(const std::vector<float>& samples, int sampleRate);
};

}  // namespace Desktop
