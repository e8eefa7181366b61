#pragma once

#include <cstdint>
#include <string_view>

namespace Game::Sounds {

// The names sounds are configured and played under. The values are stable: content files refer to them.
enum class SoundNames : std::int32_t {
    EarnMoney = 0,
    LevelUp = 1,
    Music = 2,
    Upgrade = 3,
    Tap = 4,
};

[[nodiscard]] constexpr std::string_view ToString(SoundNames name) {
    switch (name) {
        case SoundNames::EarnMoney:
            return "EarnMoney";
        case SoundNames::LevelUp:
            return "LevelUp";
        case SoundNames::Music:
            return "Music";
        case SoundNames::Upgrade:
            return "Upgrade";
        case SoundNames::Tap:
            return "Tap";
    }
    return "Unknown";
}

}  // namespace Game::Sounds
