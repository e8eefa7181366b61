/*
 * Turns a player's name into its preset of tap rate, buying interval and times away, building a
 * fresh one on each call.
 */
#include "simulation/PlayerStrategy.h"

namespace Game::Simulation {

namespace {

// Text that does not parse gives a default schedule, the same as the attentive player has, instead
// of an error.
SleepSchedule Schedule(std::string_view text) {
    auto schedule = SleepSchedule::Parse(text);
    return schedule ? *schedule : SleepSchedule{};
}

}  // namespace

std::optional<PlayerStrategy> PlayerStrategy::Named(std::string_view name) {
    if (name == "attentive")
        return PlayerStrategy{
            "attentive", "taps every free worker at once, buys every second, never away", 5, 1, {}};
    if (name == "casual")
        return PlayerStrategy{"casual",
                              "2 taps a second, plays 10 minutes of every hour, sleeps 8 hours a night", 2, 5,
                              Schedule("10m-60m@60m,16h-24h@24h")};
    if (name == "idle")
        return PlayerStrategy{"idle", "1 tap a second, looks in for 2 minutes every half hour", 1, 10,
                              Schedule("2m-30m@30m")};
    return std::nullopt;
}

std::vector<std::string> PlayerStrategy::Names() {
    // These must match the names compared in Named letter for letter.
    return {"attentive", "casual", "idle"};
}

}  // namespace Game::Simulation
