/*
 * Formats the recorder's events and samples as text, CSV rows and a chart without changing them.
 * The table and the CSV are built from the events, the chart from the samples alone. Floors pairs
 * each purchase with a later big upgrade of the same worker, and Table prints those pairs before
 * its other sections. The recorder is held by reference, so it must outlive the report, and each
 * call shows what has been recorded up to then.
 */
#include "simulation/ProgressionReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "shell/Formatter.h"
#include "simulation/DurationText.h"

namespace Game::Simulation {

namespace {

using Kind = ProgressionRecorder::EventKind;

// These words fill the CSV's event column, so changing one changes what readers of that column
// must look for.
std::string KindName(Kind kind) {
    switch (kind) {
        case Kind::FloorBought:
            return "floor_bought";
        case Kind::Upgrade:
            return "upgrade";
        case Kind::BigUpgrade:
            return "big_upgrade";
        case Kind::Checkpoint:
            return "checkpoint";
        case Kind::Restart:
            return "restart";
    }
    // Reached only by a value outside the enum; a new kind needs its own case above.
    return "event";
}

std::string Short(double value) {
    return Utilities::Formatter::FormatNumberWithMultiplier(value);
}

// Writes the shortest digits that read back as the same double, so the CSV keeps the precision
// that the table's short form gives up.
std::string Number(double value) {
    return fmt::format("{}", value);
}

}  // namespace

std::vector<ProgressionReport::FloorMilestones> ProgressionReport::Floors() const {
    std::vector<FloorMilestones> floors;
    // Maps a worker's id to its place in the result, so a big upgrade finds its floor while the
    // order of purchase is kept.
    std::map<std::string, std::size_t> byId;
    for (const auto& event : recorder.Events()) {
        // Drops the elevator, checkpoints and restarts, which carry floor number 0.
        if (event.floorNumber <= 0)
            continue;
        // A second purchase event for the same id is ignored, so the first time stands.
        if (event.kind == Kind::FloorBought && !byId.contains(event.worker)) {
            byId.emplace(event.worker, floors.size());
            floors.push_back({event.floorNumber, event.worker, event.time, std::nullopt});
        } else if (event.kind == Kind::BigUpgrade) {
            const auto it = byId.find(event.worker);
            // Only the earliest big upgrade counts. A floor with no recorded purchase, such as one
            // owned when recording began, has no entry and is passed over.
            if (it != byId.end() && !floors[it->second].firstBigUpgrade)
                floors[it->second].firstBigUpgrade = event.time;
        }
    }
    return floors;
}

std::string ProgressionReport::Table(const RunInfo& info) const {
    std::string out =
        fmt::format("Simulated {} of the {} player: {} taps per second, away {}, restarts {}, seed {}\n\n",
                    DurationText::Format(info.simulatedSeconds), info.strategy, info.tapsPerSecond,
                    info.sleep, info.restarts.empty() ? "none" : info.restarts, info.seed);

    out += "Floors bought\n";
    // The widths here repeat those of the row format below; change both together or the columns
    // drift apart.
    out += fmt::format("  {:>3}  {:<10} {:>12} {:>18} {:>16}\n", "#", "floor", "bought at",
                       "first big upgrade", "after purchase");
    for (const auto& floor : Floors()) {
        const std::string first = floor.firstBigUpgrade ? DurationText::Format(*floor.firstBigUpgrade) : "-";
        // The wait from purchase to milestone: bought at 60 s and upgraded at 200 s shows 0:02:20.
        const std::string after = floor.firstBigUpgrade && floor.bought
                                      ? DurationText::Format(*floor.firstBigUpgrade - *floor.bought)
                                      : "-";
        out += fmt::format("  {:>3}  {:<10} {:>12} {:>18} {:>16}\n", floor.floorNumber, floor.id,
                           DurationText::Format(floor.bought.value_or(0)), first, after);
    }

    out += "\nBig upgrades\n";
    out += fmt::format("  {:>12}  {:<10} {:>6}\n", "time", "worker", "level");
    for (const auto& event : recorder.Events())
        if (event.kind == Kind::BigUpgrade)
            out += fmt::format("  {:>12}  {:<10} {:>6}\n", DurationText::Format(event.time), event.worker,
                               event.level);

    // The heading's minute is fixed text, while the rate comes from the window given to
    // Checkpoint, so the two have to agree.
    out += "\nIncome at checkpoints (over the minute before each)\n";
    out +=
        fmt::format("  {:>12} {:>12} {:>12} {:>7} {:>12}\n", "time", "coins/s", "coins", "floors", "earned");
    for (const auto& event : recorder.Events())
        if (event.kind == Kind::Checkpoint)
            out += fmt::format("  {:>12} {:>12} {:>12} {:>7} {:>12}\n", DurationText::Format(event.time),
                               Short(event.coinsPerSecond), Short(event.coins), event.floorsOwned,
                               Short(event.earned));

    bool anyRestart = false;
    for (const auto& event : recorder.Events()) {
        if (event.kind != Kind::Restart)
            continue;
        // The heading waits for the first restart, so a run without any has no empty section.
        if (!anyRestart)
            out += "\nRestarts\n";
        anyRestart = true;
        out += fmt::format("  {:>12}  closed for {}\n", DurationText::Format(event.time),
                           DurationText::Format(event.closedFor));
    }

    out += fmt::format(
        "\nThe player tapped {} times and bought {} floors and {} upgrades ({} levels); {} frames ran.\n",
        info.player.taps, info.player.floorsBought, info.player.upgradesBought, info.player.levelsBought,
        info.executedFrames);
    return out;
}

CsvWriter ProgressionReport::Csv() const {
    CsvWriter csv;
    csv.Row({"time_s", "time", "event", "worker", "floor", "level", "coins", "coins_per_second",
             "floors_owned", "earned", "closed_for_s"});
    // Sorts a copy, since the recorder is read-only here. The stable sort keeps events of the same
    // moment in the order they were recorded, such as a purchase before the milestone it brought.
    std::vector<ProgressionRecorder::Event> events = recorder.Events();
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    for (const auto& event : events) {
        // Plain upgrades get rows too, though the table only totals them. Cells that do not apply
        // stay empty instead of 0: floor and level need a worker, and the elevator does show floor
        // 0.
        csv.Row({fmt::format("{:.3f}", event.time), DurationText::Format(event.time), KindName(event.kind),
                 event.worker, event.worker.empty() ? std::string() : std::to_string(event.floorNumber),
                 event.worker.empty() ? std::string() : std::to_string(event.level), Number(event.coins),
                 event.kind == Kind::Checkpoint ? Number(event.coinsPerSecond) : std::string(),
                 std::to_string(event.floorsOwned), Number(event.earned),
                 event.kind == Kind::Restart ? Number(event.closedFor) : std::string()});
    }
    return csv;
}

SvgChart ProgressionReport::Chart(const std::string& title) const {
    SvgChart chart;
    chart.title = title;
    const auto& samples = recorder.Samples();
    // The last sample is the latest, so its time is the length of the run; 7200 s or more switches
    // the axis to hours.
    const double span = samples.empty() ? 0 : samples.back().time;
    // Hours read better for long runs, minutes for short ones.
    const bool hours = span >= 2 * 3600;
    const double unit = hours ? 3600 : 60;
    chart.xLabel = hours ? "simulated hours" : "simulated minutes";
    chart.leftLabel = "coins per second";
    chart.rightLabel = "floors owned";
    chart.leftLogarithmic = true;
    auto& income = chart.AddSeries("coins per second", "#e0a030");
    auto& floors = chart.AddSeries("floors owned", "#4a90d9", true);
    // Each pair of neighbouring samples gives one point, placed at the later time: 100 earned at
    // 60 s and 700 at 120 s plot 10 a second at minute 2.
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const auto& a = samples[i - 1];
        const auto& b = samples[i];
        // Equal times would divide by zero.
        if (!(b.time > a.time))
            continue;
        const double perSecond = (b.earned - a.earned) / (b.time - a.time);
        // A logarithmic axis has no place for nothing.
        if (perSecond > 0)
            income.points.push_back({b.time / unit, perSecond});
    }
    // The floor count has a linear axis, so samples with 0 floors are kept, the first sample
    // included.
    for (const auto& sample : samples)
        floors.points.push_back({sample.time / unit, static_cast<double>(sample.floorsOwned)});
    return chart;
}

}  // namespace Game::Simulation
