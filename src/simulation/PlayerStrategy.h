#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/SleepSchedule.h"

namespace Game::Simulation {

// A kind of player the simulator can play: how fast it taps, how often it looks at what to buy and when it
// is away. Every kind buys by best payback.
struct PlayerStrategy {
    std::string name;
    std::string description;
    double tapsPerSecond = 5;
    float decisionPeriod = 1;
    SleepSchedule sleep;

    // "attentive" (the default: taps as fast as the workers free up, never away), "casual" (slower, plays
    // ten minutes of every hour and sleeps eight hours a night) and "idle" (looks in for two minutes every
    // half hour).
    [[nodiscard]] static std::optional<PlayerStrategy> Named(std::string_view name);
    [[nodiscard]] static std::vector<std::string> Names();
};

}  // namespace Game::Simulation
