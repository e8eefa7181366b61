#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulation/CsvWriter.h"
#include "simulation/ProgressionRecorder.h"
#include "simulation/ScriptedPlayer.h"
#include "simulation/SvgChart.h"

namespace Game::Simulation {

// The simulator's results in the forms it hands out: a table to read, CSV rows for a spreadsheet and a
// chart of the income and the owned floors over time.
class ProgressionReport {
public:
    struct RunInfo {
        std::string strategy;
        double tapsPerSecond = 0;
        std::string sleep;
        std::string restarts;
        std::uint64_t seed = 0;
        double simulatedSeconds = 0;
        ScriptedPlayer::Counters player;
        std::int64_t executedFrames = 0;
    };

    // A floor's way through the game: when it was bought and when its first big upgrade came.
    struct FloorMilestones {
        std::int32_t floorNumber = 0;
        std::string id;
        std::optional<double> bought;
        std::optional<double> firstBigUpgrade;
    };

    explicit ProgressionReport(const ProgressionRecorder& recorder) : recorder(recorder) {}

    // Every floor bought, in the order bought.
    [[nodiscard]] std::vector<FloorMilestones> Floors() const;
    [[nodiscard]] std::string Table(const RunInfo& info) const;
    // One row per event: floor purchases, big upgrades, checkpoints and restarts, in time order.
    [[nodiscard]] CsvWriter Csv() const;
    // Income (left, logarithmic) and owned floors (right) over time, from the samples.
    [[nodiscard]] SvgChart Chart(const std::string& title) const;

private:
    const ProgressionRecorder& recorder;
};

}  // namespace Game::Simulation
