#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "shell/CSTimeProperty.h"

namespace Utilities {

// Display texts of coin figures, durations and countdowns, so that every panel writes them the same way.
//
// Number texts ("N0", "N1", "N2") group the integer part by thousands with the current locale's group
// separator and round to the given fraction digits, halves away from zero. A double is rounded as the
// decimal number it reads as (its shortest round-trip form), not by its exact binary expansion: 2.675
// gives "2.68" and 1005 gives "1.01K", as a player reading the figures would expect. Reducing by
// thousands is a shift of that decimal number, so long chains of suffixes never drift in the last digit.
//
// The separators come from the localization of the running application (the locale-neutral "," and "."
// when none runs). The three unit texts are looked up once, at the first use of any operation, and
// kept until the run of the application ends.
//
// Main loop only, like the rest of the game state.
class Formatter {
public:
    static constexpr std::size_t TokenCount = 23;
    static constexpr std::string_view SecondsKey = "seconds_short";
    static constexpr std::string_view MinutesKey = "minutes_short";
    static constexpr std::string_view HoursKey = "hours_short";
    static constexpr std::string_view PositiveInfinityText = "Infinity";
    static constexpr std::string_view NegativeInfinityText = "-Infinity";
    static constexpr std::string_view NaNText = "NaN";

    // Looks a localized text up by key.
    using TextLookup = std::function<std::string(std::string_view key)>;

    // Short number with a magnitude suffix: 1.5K, 12.35M, 3Qt. Negative values get no suffix.
    [[nodiscard]] static std::string FormatNumberWithMultiplier(double value);
    // Whole number grouped by single spaces: 1 234 567.
    [[nodiscard]] static std::string FormatNumberWithSpaces(double value);
    // "45s" below one minute, otherwise minutes with one decimal, a trailing ".0" dropped.
    [[nodiscard]] static std::string FormatSecondsToMinutes(double seconds);
    // As FormatSecondsToMinutes below one hour, otherwise hours with one decimal, a trailing ".0" dropped.
    [[nodiscard]] static std::string FormatSecondsToHours(double seconds);
    // Clock text of the chosen fields joined by colons, each at least two digits: 01:02:05.
    [[nodiscard]] static std::string TimeFormat(float timer, CSTimeProperty property);

    // The standard "N" number text with fractionDigits (clamped to 0..15) fraction digits.
    [[nodiscard]] static std::string FormatNumber(double value, int fractionDigits);

    // The magnitude suffixes: entry i stands for a factor of 1000 to the power i.
    [[nodiscard]] static const std::array<std::string_view, TokenCount>& Tokens();

    // Where the unit texts come from; an empty lookup (the default) asks the localization of the
    // running application. Forgets the texts looked up so far.
    static void SetTextLookup(TextLookup lookup);
};

}  // namespace Utilities
