#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scenes/Level1Objects.h"

namespace Game {
class ClickableStats;
}

namespace Game::Simulation {

// Writes down how a simulated game progresses: when each floor is bought, levelled up and reaches a big
// upgrade, samples of the coins earned, and the income at checkpoints. It follows the objects of one run at a
// time and keeps its records across restarts; big upgrades that a restart re-applies are not counted again.
class ProgressionRecorder {
public:
    enum class EventKind { FloorBought, Upgrade, BigUpgrade, Checkpoint, Restart };

    struct Event {
        EventKind kind = EventKind::Checkpoint;
        // Seconds of simulated time.
        double time = 0;
        // The settings id of the floor or elevator; empty for checkpoints and restarts.
        std::string worker;
        // The floor's position in the building (1 for the first floor sold); 0 for the elevator.
        std::int32_t floorNumber = 0;
        // The level reached (the big upgrade's level).
        std::int32_t level = 0;
        // For restarts: the seconds the game stayed closed.
        double closedFor = 0;
        double coins = 0;
        double coinsPerSecond = 0;
        std::int32_t floorsOwned = 0;
        double earned = 0;
    };

    struct Sample {
        double time = 0;
        // Coins that came into the bank so far, boosted, over all runs.
        double earned = 0;
        double coins = 0;
        std::int32_t floorsOwned = 0;
    };

    // now: seconds of simulated time.
    explicit ProgressionRecorder(std::function<double()> now) : now(std::move(now)) {}
    ProgressionRecorder(const ProgressionRecorder&) = delete;
    ProgressionRecorder& operator=(const ProgressionRecorder&) = delete;

    // Follows the objects of a run; what they already are (owned floors, milestones reached) is the
    // starting point, not news.
    void Attach(const Level1Objects& level);
    // Stops following them: the run is about to end.
    void Detach();

    void TakeSample();
    // The income over the window before now, from the samples (one must lie at or before now - window).
    void Checkpoint(double window);
    void RecordRestart(double closedFor);

    [[nodiscard]] const std::vector<Event>& Events() const { return events; }
    [[nodiscard]] const std::vector<Sample>& Samples() const { return samples; }
    [[nodiscard]] double Earned() const { return earned; }
    // Coins per second between the latest samples at or before the two moments.
    [[nodiscard]] double IncomeBetween(double from, double to) const;

private:
    struct Watched {
        ClickableStats* stats = nullptr;
        std::string id;
        std::int32_t floorNumber = 0;
        std::int32_t level = 0;
        const void* lastBigUpgrade = nullptr;
    };

    void Watch(ClickableStats* stats, std::int32_t floorNumber);
    void OnStatsChanged(std::size_t index);
    void OnCoinsChanged();
    [[nodiscard]] Event Now(EventKind kind) const;
    [[nodiscard]] std::int32_t OwnedFloors() const;
    [[nodiscard]] const Sample* SampleAtOrBefore(double time) const;

    std::function<double()> now;
    Level1Objects level;
    std::vector<Watched> watched;
    std::vector<Event> events;
    std::vector<Sample> samples;
    double earned = 0;
    double lastCoins = 0;
    bool attached = false;
    // Handlers left with the objects of an earlier run know theirs and keep quiet.
    std::uint64_t generation = 0;
};

}  // namespace Game::Simulation
