#pragma once

#include <limits>
#include <string>

namespace Game::Content {

// The values a number of the content may take. Bounds are inclusive unless minExclusive is set, which is how
// "must be positive" is written.
struct NumberRange {
    double min = -std::numeric_limits<double>::max();
    double max = std::numeric_limits<double>::max();
    bool minExclusive = false;

    [[nodiscard]] bool Contains(double value) const;
    // "above 0 and at most 1000", "from 1 to 10", ...
    [[nodiscard]] std::string Describe() const;

    static constexpr NumberRange Above(double min, double max) { return {min, max, true}; }
    static constexpr NumberRange From(double min, double max) { return {min, max, false}; }
};

}  // namespace Game::Content
