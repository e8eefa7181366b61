#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Game::Simulation {

// Durations as the simulator's options write them and its reports show them.
class DurationText {
public:
    // "90", "90s", "5m", "1.5h", "2h30m", "1d": a sum of numbers with a unit each (s, m, h, d; a bare
    // number is seconds). Nothing for text of another form or a negative or endless amount.
    [[nodiscard]] static std::optional<double> Parse(std::string_view text);
    // "h:mm:ss" (hours grow past 24), with tenths below a minute: "0:00:03.2".
    [[nodiscard]] static std::string Format(double seconds);
};

}  // namespace Game::Simulation
