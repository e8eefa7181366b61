/*
 * Turns the text of a restart list into restarts sorted by time. Parse cuts the text at commas and
 * each part at its first plus sign, has DurationText read the pieces, and passes each pair to Add;
 * one unreadable part rejects the whole text.
 */
#include "simulation/RestartPlan.h"

#include <fmt/format.h>

#include <algorithm>

#include "simulation/DurationText.h"

namespace Game::Simulation {

std::optional<RestartPlan> RestartPlan::Parse(std::string_view text, std::string* error) {
    RestartPlan plan;
    if (text.empty() || text == "none")
        return plan;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = text.find(',', from);
        const std::string_view part =
            text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        // Without a plus sign this is npos, so the substr below takes the whole part and the
        // closure is zero seconds.
        const std::size_t plus = part.find('+');
        const auto at = DurationText::Parse(part.substr(0, plus));
        const auto closedFor = plus == std::string_view::npos ? std::optional<double>(0.0)
                                                              : DurationText::Parse(part.substr(plus + 1));
        if (!at || !closedFor) {
            if (error)
                *error = fmt::format(
                    "\"{}\": a restart is written AT or AT+CLOSED, each a duration such as 2h", part);
            return std::nullopt;
        }
        plan.Add({*at, *closedFor});
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
    return plan;
}

void RestartPlan::Add(Restart restart) {
    // upper_bound places a restart behind those with the same time. Simulator::Run walks the list
    // once and relies on this ascending order.
    const auto at = std::upper_bound(restarts.begin(), restarts.end(), restart.at,
                                     [](double time, const Restart& r) { return time < r.at; });
    restarts.insert(at, restart);
}

}  // namespace Game::Simulation
