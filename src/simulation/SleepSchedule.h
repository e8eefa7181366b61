#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Simulation {

// The stretches in which the scripted player does not play (it sleeps, works, looks away), in seconds of
// simulated time since the simulation started. A stretch may repeat: "16h-24h@24h" sleeps every night.
class SleepSchedule {
public:
    struct Stretch {
        double start = 0;
        double end = 0;
        // 0: once; otherwise the stretch comes back every period seconds from its start on.
        double period = 0;
    };

    // "none" (or empty) for none; otherwise comma-separated "START-END" or "START-END@PERIOD", each a
    // duration ("10m-60m@60m,16h-24h@24h"). A stretch must end after it starts and fit into its period.
    // The error says which part is wrong.
    [[nodiscard]] static std::optional<SleepSchedule> Parse(std::string_view text,
                                                            std::string* error = nullptr);

    void Add(Stretch stretch) { stretches.push_back(stretch); }
    [[nodiscard]] const std::vector<Stretch>& Stretches() const { return stretches; }
    [[nodiscard]] bool Empty() const { return stretches.empty(); }

    [[nodiscard]] bool IsAsleep(double time) const;
    // The first moment from time on at which the player is awake: time itself when awake now; infinity
    // when the stretches leave no waking moment.
    [[nodiscard]] double NextWake(double time) const;
    // The first moment after time at which a stretch begins; infinity when none does.
    [[nodiscard]] double NextSleep(double time) const;
    // "none", or the stretches as Parse reads them.
    [[nodiscard]] std::string ToString() const;

private:
    // The end of the stretch's repetition that contains time, if one does.
    [[nodiscard]] static std::optional<double> EndOfCovering(const Stretch& stretch, double time);

    std::vector<Stretch> stretches;
};

}  // namespace Game::Simulation
