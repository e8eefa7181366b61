#include "desktop/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Desktop {
namespace {

float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

enum class Wave { Sine, Triangle, Bell, Soft };

// One sample of a wave from the sine and cosine of its phase and the phase in cycles (0..1), so the
// harmonics come from products instead of more calls to sin.
float Oscillator(Wave wave, double s, double c, double cycles) {
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(s);
        case Wave::Triangle: {
            // Rises from 0 to 1 over the first quarter of the cycle, as the sine does.
            const double t = cycles < 0.25 ? cycles : cycles < 0.75 ? 0.5 - cycles : cycles - 1.0;
            return static_cast<float>(4 * t);
        }
        case Wave::Bell:
            return static_cast<float>(0.75 * s + 0.2 * (2 * s * c) + 0.05 * s * (3 - 4 * s * s));
        case Wave::Soft:
            return static_cast<float>(0.85 * s + 0.15 * s * (3 - 4 * s * s));
    }
    return static_cast<float>(s);
}

// Adds one note into the buffer at a start time: a quick attack, then an exponential decay, faded out
// over the last few milliseconds so it never clicks. With wrap, what runs past the end continues at the
// start, which keeps a loop seamless.
struct Note {
    float startSeconds;
    float seconds;
    float hz;
    float gain;
    Wave wave = Wave::Sine;
    float attack = 0.004f;
    float decay = 0.15f;  // time constant of the fall
};

void AddNote(std::vector<float>& out, int rate, const Note& n, bool wrap = false) {
    if (out.empty())
        return;
    const auto total = static_cast<std::size_t>(n.seconds * static_cast<float>(rate));
    const auto start = static_cast<std::size_t>(n.startSeconds * static_cast<float>(rate));
    const auto attackSamples = static_cast<std::size_t>(n.attack * static_cast<float>(rate));
    const auto fadeSamples = static_cast<std::size_t>(0.01f * static_cast<float>(rate));
    // The oscillator turns a phasor by a fixed angle per sample and the decay multiplies by a fixed factor:
    // the same curves as sin and exp at a fraction of their cost (the music has millions of samples).
    const double step = 2 * std::numbers::pi * n.hz / rate;
    const double turnC = std::cos(step);
    const double turnS = std::sin(step);
    const double fall = std::exp(-1.0 / (static_cast<double>(n.decay) * rate));
    const double cyclesPerSample = static_cast<double>(n.hz) / rate;
    double s = 0;
    double c = 1;
    double cycles = 0;
    double decay = 1;
    for (std::size_t i = 0; i < total; ++i) {
        double env = i < attackSamples ? static_cast<double>(i) / static_cast<double>(attackSamples) : decay;
        if (i >= attackSamples)
            decay *= fall;
        if (const std::size_t left = total - i; left < fadeSamples)
            env *= static_cast<double>(left) / static_cast<double>(fadeSamples);
        const float v = n.gain * static_cast<float>(env) * Oscillator(n.wave, s, c, cycles);
        std::size_t at = start + i;
        if (at >= out.size()) {
            if (!wrap)
                break;
            at %= out.size();
        }
        out[at] += v;
        const double ns = s * turnC + c * turnS;
        c = c * turnC - s * turnS;
        s = ns;
        cycles += cyclesPerSample;
        if (cycles >= 1)
            cycles -= 1;
        if ((i & 1023) == 1023) {
            // Keep the phasor on the unit circle.
            const double length = std::sqrt(s * s + c * c);
            s /= length;
            c /= length;
        }
    }
}

std::vector<float> Buffer(float seconds, int rate) {
    return std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f);
}

std::vector<float> Tap(int rate) {
    auto out = Buffer(0.06f, rate);
    AddNote(out, rate, {0, 0.06f, 1400, 0.45f, Wave::Sine, 0.002f, 0.012f});
    AddNote(out, rate, {0, 0.03f, 2800, 0.12f, Wave::Sine, 0.001f, 0.006f});
    return out;
}

std::vector<float> Coin(int rate) {
    auto out = Buffer(0.42f, rate);
    AddNote(out, rate, {0, 0.09f, NoteHz(83), 0.30f, Wave::Bell, 0.002f, 0.08f});      // B5
    AddNote(out, rate, {0.07f, 0.35f, NoteHz(88), 0.32f, Wave::Bell, 0.002f, 0.12f});  // E6
    return out;
}

std::vector<float> Upgrade(int rate) {
    auto out = Buffer(0.5f, rate);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        AddNote(out, rate,
                {0.065f * static_cast<float>(i), last ? 0.3f : 0.12f, NoteHz(notes[i]), 0.28f, Wave::Triangle,
                 0.003f, last ? 0.12f : 0.05f});
    }
    return out;
}

std::vector<float> LevelUp(int rate) {
    auto out = Buffer(1.2f, rate);
    const int run[] = {67, 72, 76};  // G4 C5 E5
    for (int i = 0; i < 3; ++i)
        AddNote(out, rate,
                {0.11f * static_cast<float>(i), 0.16f, NoteHz(run[i]), 0.22f, Wave::Triangle, 0.004f, 0.08f});
    for (const int note : {79, 84, 88})  // the closing chord: G5 C6 E6
        AddNote(out, rate, {0.33f, 0.85f, NoteHz(note), 0.14f, Wave::Bell, 0.01f, 0.3f});
    return out;
}

// Eight bars at 90 beats a minute over C, A minor, F and G: soft chords, a round bass and a bell melody
// on the pentatonic scale, so nothing ever clashes. About 21 seconds before it starts again.
std::vector<float> Music(int rate) {
    constexpr float kBeat = 60.0f / 90.0f;
    constexpr int kBars = 8;
    auto out = Buffer(kBeat * 4 * kBars, rate);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[4] = {36, 33, 29, 31};
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = (bar / 2) % 4;
        const float t = kBeat * 4 * static_cast<float>(bar);
        for (const int note : chords[chord])
            AddNote(out, rate, {t, kBeat * 4.4f, NoteHz(note), 0.045f, Wave::Soft, 0.25f, 2.5f}, true);
        AddNote(out, rate, {t, kBeat * 1.8f, NoteHz(roots[chord]), 0.16f, Wave::Sine, 0.02f, 0.8f}, true);
        AddNote(out, rate,
                {t + 2 * kBeat, kBeat * 1.8f, NoteHz(roots[chord] + 7), 0.12f, Wave::Sine, 0.02f, 0.8f},
                true);
    }
    // C major pentatonic (C D E G A), one note per beat with rests, in a fixed pattern.
    const int melody[] = {76, 79, 81, 79, 76, 74, 72, -1, 74, 76, 79, 76, 72, 74, 72, -1,
                          69, 72, 74, 76, 74, 72, 69, -1, 67, 69, 72, 74, 76, 74, 79, -1};
    for (int i = 0; i < static_cast<int>(std::size(melody)); ++i)
        if (melody[i] > 0)
            AddNote(out, rate,
                    {kBeat * static_cast<float>(i), kBeat * 1.6f, NoteHz(melody[i]), 0.08f, Wave::Bell, 0.01f,
                     0.45f},
                    true);
    return out;
}

void Limit(std::vector<float>& samples, float peak) {
    float max = 0;
    for (const float s : samples)
        max = std::max(max, std::abs(s));
    if (max > peak)
        for (float& s : samples)
            s *= peak / max;
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::vector<std::string> SoundSynth::Names() {
    return {"Tap", "Upgrade", "Coin", "LevelUp", "Music"};
}

std::vector<float> SoundSynth::Render(std::string_view name, int sampleRate) {
    if (sampleRate < 8000 || sampleRate > 192000)
        return {};
    std::vector<float> samples;
    if (name == "Tap")
        samples = Tap(sampleRate);
    else if (name == "Upgrade")
        samples = Upgrade(sampleRate);
    else if (name == "Coin")
        samples = Coin(sampleRate);
    else if (name == "LevelUp")
        samples = LevelUp(sampleRate);
    else if (name == "Music")
        samples = Music(sampleRate);
    // Effects stay below full scale, the music well below them.
    Limit(samples, name == "Music" ? 0.35f : 0.8f);
    return samples;
}

std::vector<std::uint8_t> SoundSynth::ToWav(const std::vector<float>& samples, int sampleRate) {
    std::vector<std::uint8_t> wav;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    wav.reserve(44 + dataBytes);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    PutU32(wav, 36 + dataBytes);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(wav, 16);
    PutU16(wav, 1);  // PCM
    PutU16(wav, 1);  // mono
    PutU32(wav, static_cast<std::uint32_t>(sampleRate));
    PutU32(wav, static_cast<std::uint32_t>(sampleRate) * 2);
    PutU16(wav, 2);
    PutU16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutU32(wav, dataBytes);
    for (const float s : samples) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutU16(wav, static_cast<std::uint16_t>(v));
    }
    return wav;
}

}  // namespace Desktop
