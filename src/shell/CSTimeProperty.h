#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Utilities {

// The fields a clock text shows. Display components hold a configured combination and pass it to
// Formatter::TimeFormat.
enum class CSTimeProperty : std::uint8_t {
    None = 0,
    Hour = 1,
    Minutes = 2,
    Seconds = 4,
};

constexpr CSTimeProperty operator|(CSTimeProperty a, CSTimeProperty b) {
    return static_cast<CSTimeProperty>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CSTimeProperty operator&(CSTimeProperty a, CSTimeProperty b) {
    return static_cast<CSTimeProperty>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CSTimeProperty& operator|=(CSTimeProperty& a, CSTimeProperty b) {
    return a = a | b;
}

// True when every flag of `flag` is set in `set` (None is contained in everything).
constexpr bool HasFlag(CSTimeProperty set, CSTimeProperty flag) {
    return (set & flag) == flag;
}

// "Hour, Minutes, Seconds" for all three, "None" for no field.
[[nodiscard]] std::string ToString(CSTimeProperty property);

// Reads a configured value: flag names joined by ',' or '|' ("Minutes, Seconds", "Hour|Minutes"),
// "None", or the numeric value 0..7. Nothing for any other text, so a typo in content is reported
// rather than silently showing the wrong fields.
[[nodiscard]] std::optional<CSTimeProperty> ParseCSTimeProperty(std::string_view text);

}  // namespace Utilities
