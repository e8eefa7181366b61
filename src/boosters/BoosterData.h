#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "boosters/BoosterType.h"
#include "platform/io/Serialization.h"

namespace Game::Boosters {

// Kind, strength and length of a booster. Authored with the content and stored with each booster, so a
// multiplied value or a lengthened duration survives restarts.
struct BoosterData {
    static constexpr const char* TypeName = "BoosterData";

    Game::Boosters::BoosterType BoosterType = Game::Boosters::BoosterType::UpgradeSale;
    // A multiplier for the stat kinds, an addend to the bank's profit boost for Profit.
    float Value = 0;
    float DurationSeconds = 0;
    std::string description;
    std::string descriptionLocalizationId;

    // The localized text when a key is set, otherwise the plain text.
    [[nodiscard]] std::string Description() const;

    // Equal kind, value, duration and shown description (the text fields themselves are not compared, so
    // a plain text and a key that localizes to it are the same data).
    bool operator==(const BoosterData& other) const;

    void Write(Platform::RecordWriter& w) const;
    void Read(const Platform::RecordReader& r);
};

}  // namespace Game::Boosters

template <>
struct std::hash<Game::Boosters::BoosterData> {
    std::size_t operator()(const Game::Boosters::BoosterData& data) const;
};
