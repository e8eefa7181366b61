/*
 * Converts field sets to text and back through one shared name table, so what ToString writes for
 * the three flags parses to the same set.
 */
#include "shell/CSTimeProperty.h"

#include <array>
#include <charconv>
#include <system_error>
#include <utility>

namespace Utilities {
namespace {

// The order here is the order of names in ToString, whatever order the flags were combined in.
constexpr std::array<std::pair<CSTimeProperty, std::string_view>, 3> kNames{{
    {CSTimeProperty::Hour, "Hour"},
    {CSTimeProperty::Minutes, "Minutes"},
    {CSTimeProperty::Seconds, "Seconds"},
}};

constexpr std::uint8_t kAllBits = 7;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::string ToString(CSTimeProperty property) {
    std::string text;
    for (const auto& [flag, name] : kNames) {
        if (!HasFlag(property, flag))
            continue;
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text.empty() ? std::string("None") : text;
}

std::optional<CSTimeProperty> ParseCSTimeProperty(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;

    if (text.front() >= '0' && text.front() <= '9') {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number has to fill the whole text and fit the three bits: "3" gives Hour and
        // Minutes, while "8" and "3x" are refused.
        if (ec != std::errc() || end != text.data() + text.size() || value > kAllBits)
            return std::nullopt;
        return static_cast<CSTimeProperty>(value);
    }

    if (text == "None")
        return CSTimeProperty::None;

    CSTimeProperty result = CSTimeProperty::None;
    // Takes one name per pass: "Hour|Seconds" collects 1, then 4, and returns 5. An empty part, as
    // after the comma in "Hour,", matches no name and fails the whole text. "None" is accepted
    // only alone, and case matters.
    while (true) {
        const std::size_t cut = text.find_first_of(",|");
        const std::string_view part = Trim(text.substr(0, cut));
        bool known = false;
        for (const auto& [flag, name] : kNames) {
            if (part == name) {
                result |= flag;
                known = true;
                break;
            }
        }
        if (!known)
            return std::nullopt;
        if (cut == std::string_view::npos)
            break;
        text.remove_prefix(cut + 1);
    }
    return result;
}

}  // namespace Utilities
