#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/DateTime.h"
#include "simulation/MemorySaveStore.h"
#include "simulation/PlayerStrategy.h"
#include "simulation/ProgressionRecorder.h"
#include "simulation/RestartPlan.h"
#include "simulation/ScriptedPlayer.h"

namespace Platform {
class HeadlessHost;
}

namespace Game::Simulation {

// Plays the real game for a stretch of simulated time: "Level1" in the fast-forwarding headless host, a
// scripted player inside it, restarts at the planned moments, and a recorder that notes the progression.
// The save lives in memory across restarts.
class Simulator {
public:
    struct Options {
        double seconds = 24 * 3600.0;
        PlayerStrategy strategy = *PlayerStrategy::Named("attentive");
        std::uint64_t seed = 1;
        std::string contentFolder;
        // The application's data folder (nothing of the game's save is written there).
        std::string dataFolder;
        RestartPlan restarts;
        int frameRate = 60;
        Platform::DateTime startUtc = Platform::DateTime::FromCivil(2026, 1, 1, 8, 0, 0);
    };

    explicit Simulator(Options options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Plays the whole stretch. False when the game could not start (faults in the content, logged).
    bool Run();

    // Seconds of simulated time now.
    [[nodiscard]] double Now() const;
    [[nodiscard]] const Options& GetOptions() const { return options; }
    [[nodiscard]] const ProgressionRecorder& Recorder() const { return recorder; }
    [[nodiscard]] const ScriptedPlayer::Counters& PlayerCounters() const { return counters; }
    [[nodiscard]] std::int64_t ExecutedFrames() const;
    [[nodiscard]] std::int64_t SaveWrites() const { return store.Writes(); }
    // The moments the income is reported at: a spread from seconds to days, within the stretch, and its end.
    [[nodiscard]] static std::vector<double> CheckpointTimes(double seconds);

private:
    bool StartRun();
    void AdvanceTo(double time);
    void Restart(double closedFor);

    Options options;
    MemorySaveStore store;
    ProgressionRecorder recorder;
    ScriptedPlayer::Counters counters;
    std::unique_ptr<Platform::HeadlessHost> host;
    bool contentFault = false;
};

}  // namespace Game::Simulation
