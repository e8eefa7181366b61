#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Simulation {

// When the simulator quits and starts the game again, and how long the game stays closed in between; in
// seconds of simulated time since the simulation started.
class RestartPlan {
public:
    struct Restart {
        double at = 0;
        double closedFor = 0;
    };

    // Comma-separated "AT" or "AT+CLOSED", each a duration: "1h,5h+30m" restarts at once after an hour,
    // and at five hours closes the game for half an hour. Empty or "none" for no restarts.
    [[nodiscard]] static std::optional<RestartPlan> Parse(std::string_view text,
                                                          std::string* error = nullptr);

    void Add(Restart restart);
    // In time order.
    [[nodiscard]] const std::vector<Restart>& Restarts() const { return restarts; }
    [[nodiscard]] bool Empty() const { return restarts.empty(); }

private:
    std::vector<Restart> restarts;
};

}  // namespace Game::Simulation
