/*
 * Converts between seconds and readable durations. The two directions use different notations:
 * parsing takes unit letters such as "1h30m", while formatting gives hours:minutes:seconds, which
 * the parser rejects because of the colons.
 */
#include "simulation/DurationText.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace Game::Simulation {

std::optional<double> DurationText::Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    double total = 0;
    std::size_t i = 0;
    // Each pass reads one number and its unit and adds them up: "1h30m" gives 3600 + 30 * 60 =
    // 5400. Units may come in any order or repeat, but a space between parts is rejected.
    while (i < text.size()) {
        const std::size_t start = i;
        while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.'))
            ++i;
        if (i == start)
            return std::nullopt;
        const std::string number(text.substr(start, i - start));
        char* end = nullptr;
        const double value = std::strtod(number.c_str(), &end);
        // The scan accepts any run of digits and dots, so this catches malformed ones: for "1.2.3"
        // the conversion stops after "1.2".
        if (end != number.c_str() + number.size())
            return std::nullopt;
        double unit = 1;
        if (i < text.size()) {
            switch (text[i]) {
                case 's':
                    unit = 1;
                    break;
                case 'm':
                    unit = 60;
                    break;
                case 'h':
                    unit = 3600;
                    break;
                case 'd':
                    unit = 86400;
                    break;
                default:
                    return std::nullopt;
            }
            ++i;
        } else if (start != 0) {
            // "1h30" is ambiguous; only a lone number may go without a unit.
            return std::nullopt;
        }
        total += value * unit;
    }
    // A very long run of digits can overflow to infinity, which is refused here.
    if (!std::isfinite(total) || total < 0)
        return std::nullopt;
    return total;
}

std::string DurationText::Format(double seconds) {
    if (!std::isfinite(seconds))
        return "-";
    const bool negative = seconds < 0;
    double s = std::fabs(seconds);
    std::string text;
    if (s < 60) {
        // Tenths, rounded, without carrying into a minute that is not there.
        const double tenths = std::floor(s * 10 + 0.5) / 10;
        // 59.94 gives "0:00:59.9", but 59.96 rounds up to 60.0 and is written as a full minute.
        text = tenths < 60 ? fmt::format("0:00:{:04.1f}", tenths) : "0:01:00";
    } else {
        // Rounding comes before the split so that it carries through: 3599.7 becomes 3600 and
        // prints "1:00:00". Hours are not wrapped into days.
        const auto whole = static_cast<long long>(std::llround(s));
        text = fmt::format("{}:{:02d}:{:02d}", whole / 3600, static_cast<int>(whole / 60 % 60),
                           static_cast<int>(whole % 60));
    }
    return negative ? "-" + text : text;
}

}  // namespace Game::Simulation
