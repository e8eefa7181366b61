/*
 * Plays a scripted run of the game and reports how it went. Parsing fills a shared SimArguments;
 * RunSim turns that into simulator options, refusing unusable values before anything is started.
 * The run keeps its data in a scratch folder, and its recorder then feeds the printed table, the
 * CSV and the chart. RunSim reports failure by its return value, which the command's callback
 * turns into an exception.
 */
#include "SimCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

#include "platform/core/Log.h"
#include "scenes/GameScenes.h"
#include "simulation/DurationText.h"
#include "simulation/PlayerStrategy.h"
#include "simulation/ProgressionReport.h"
#include "simulation/RestartPlan.h"
#include "simulation/Simulator.h"
#include "simulation/SleepSchedule.h"

namespace {

// The initial values are also the defaults shown in the help. The two optional fields tell "not
// given" from a given value, so that the strategy's own setting stands unless the user overrides
// it.
struct SimArguments {
    double hours = 24;
    std::string strategy = "attentive";
    std::uint64_t seed = 1;
    std::string content = Game::GameScenes::DefaultContentFolder();
    std::optional<double> tapsPerSecond;
    std::optional<std::string> sleep;
    std::string restartAt;
    std::string csv = "sim-progression.csv";
    std::string plot = "sim-progression.svg";
    int fps = 60;
};

// Peak resident memory of this process in megabytes; nothing where the system does not say.
std::optional<double> PeakMemoryMegabytes() {
#if defined(__unix__) || defined(__APPLE__)
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return std::nullopt;
#if defined(__APPLE__)
    // macOS gives ru_maxrss in bytes, so 52428800 becomes 50 MB.
    return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);
#else
    // Linux gives ru_maxrss in kilobytes, so 51200 becomes 50 MB.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
#else
    return std::nullopt;
#endif
}

// A fresh folder for the application's data, removed after the run: the simulation must never touch a
// player's save.
class ScratchFolder {
public:
    // Tries up to 16 random names. create_directory returns false for a folder that already
    // exists, so another run's folder is not taken over. If no attempt succeeds, path stays empty
    // and the caller has to check for that.
    ScratchFolder() {
        std::random_device device;
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        for (int attempt = 0; attempt < 16 && path.empty(); ++attempt) {
            const auto candidate = base / ("tycoon-sim-" + std::to_string(device()));
            if (std::filesystem::create_directory(candidate, error))
                path = candidate;
        }
    }
    // Uses the error_code overload because a destructor must not throw; a folder that can't be
    // removed is left behind silently.
    ~ScratchFolder() {
        std::error_code error;
        if (!path.empty())
            std::filesystem::remove_all(path, error);
    }
    // A copy would delete the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

int RunSim(const SimArguments& args) {
    using namespace Game::Simulation;
    Game::Simulation::Simulator::Options options;
    // Written as a negation so that NaN, for which every comparison is false, is refused as well.
    if (!(args.hours > 0)) {
        std::cerr << "--hours must be positive\n";
        return 1;
    }
    options.seconds = args.hours * 3600;
    const auto strategy = PlayerStrategy::Named(args.strategy);
    if (!strategy) {
        std::cerr << "Unknown strategy \"" << args.strategy << "\"; known ones:";
        for (const auto& name : PlayerStrategy::Names())
            std::cerr << ' ' << name;
        std::cerr << '\n';
        return 1;
    }
    // Copied first, so that the tap rate and sleep schedule given on the command line can replace
    // the strategy's own below.
    options.strategy = *strategy;
    if (args.tapsPerSecond) {
        if (!(*args.tapsPerSecond > 0)) {
            std::cerr << "--taps-per-second must be positive\n";
            return 1;
        }
        options.strategy.tapsPerSecond = *args.tapsPerSecond;
    }
    std::string error;
    if (args.sleep) {
        const auto schedule = SleepSchedule::Parse(*args.sleep, &error);
        if (!schedule) {
            std::cerr << "--sleep " << error << '\n';
            return 1;
        }
        options.strategy.sleep = *schedule;
    }
    const auto restarts = RestartPlan::Parse(args.restartAt, &error);
    if (!restarts) {
        std::cerr << "--restart-at " << error << '\n';
        return 1;
    }
    options.restarts = *restarts;
    options.seed = args.seed;
    options.contentFolder = args.content;
    options.frameRate = args.fps;
    // Made only after the options have passed, so a refused run creates no folder. It is declared
    // before the simulator and so destroyed after it: the folder is still there while the
    // simulator shuts down. Every return from here on removes it.
    ScratchFolder data;
    if (data.path.empty()) {
        std::cerr << "No temporary folder for the application's data could be made\n";
        return 1;
    }
    options.dataFolder = data.path.string();

    // The game's own log lines would drown the table; faults still show.
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
    Simulator simulator(options);
    // The steady clock is not moved by changes to the system time. Only Run is timed, not the
    // simulator's construction or the report.
    const auto started = std::chrono::steady_clock::now();
    if (!simulator.Run()) {
        std::cerr << "The simulation could not run: the game did not start (see the errors above)\n";
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    ProgressionReport report(simulator.Recorder());
    ProgressionReport::RunInfo info;
    // Strategy values come from the options rather than the arguments, so the table shows the
    // overrides in force. The restarts are shown as the user typed them.
    info.strategy = options.strategy.name;
    info.tapsPerSecond = options.strategy.tapsPerSecond;
    info.sleep = options.strategy.sleep.ToString();
    info.restarts = args.restartAt;
    info.seed = options.seed;
    info.simulatedSeconds = options.seconds;
    info.player = simulator.PlayerCounters();
    info.executedFrames = simulator.ExecutedFrames();
    std::cout << report.Table(info);

    // For example, 24 hours (86400 s) played in 12 s gives 86400 / 3600 / 12 = 2 hours per second.
    // A measured time of zero gives 0 instead of a division by zero.
    const double hoursPerSecond = wall > 0 ? options.seconds / 3600 / wall : 0;
    std::cout << fmt::format(
        "\nSpeed: {:.2f} simulated hours per wall-clock second ({} simulated in {:.2f} s)\n", hoursPerSecond,
        DurationText::Format(options.seconds), wall);
    // The peak covers the whole process up to here, not the simulation alone.
    if (const auto peak = PeakMemoryMegabytes())
        std::cout << fmt::format("Peak memory: {:.1f} MB\n", *peak);

    // The two files are independent: a CSV that fails sets the code to 1, but the chart is still
    // attempted. The table is already printed by then.
    int code = 0;
    if (!args.csv.empty()) {
        if (report.Csv().WriteFile(args.csv, &error)) {
            std::cout << "CSV written to " << args.csv << '\n';
        } else {
            std::cerr << "The CSV could not be written: " << error << '\n';
            code = 1;
        }
    }
    if (!args.plot.empty()) {
        const std::string title = fmt::format("{} player, {} simulated", options.strategy.name,
                                              DurationText::Format(options.seconds));
        if (report.Chart(title).WriteFile(args.plot, &error)) {
            std::cout << "Chart written to " << args.plot << '\n';
        } else {
            std::cerr << "The chart could not be written: " << error << '\n';
            code = 1;
        }
    }
    return code;
}

}  // namespace

void RegisterSimCommand(CLI::App& app) {
    // The options below bind to fields of this object, which CLI11 fills after this function has
    // returned. The callback's copy of the pointer keeps it alive until then.
    auto args = std::make_shared<SimArguments>();
    CLI::App* sim =
        app.add_subcommand("sim", "Play the game fast with a scripted player and report the progression");
    sim->add_option("--hours", args->hours, "Simulated hours to play")->capture_default_str();
    sim->add_option("--strategy", args->strategy, "The player: attentive, casual or idle")
        ->capture_default_str();
    sim->add_option("--seed", args->seed, "Seed of the game's random source")->capture_default_str();
    sim->add_option("--content", args->content, "The content folder")->capture_default_str();
    // An empty optional has no value to show as a default, so the help text names the default in
    // words, as it does for --sleep.
    sim->add_option("--taps-per-second", args->tapsPerSecond, "Taps per second (default: the strategy's)");
    sim->add_option(
        "--sleep", args->sleep,
        "When the player is away, e.g. 16h-24h@24h,1h-1h30m (default: the strategy's; none for never)");
    sim->add_option("--restart-at", args->restartAt,
                    "Restarts of the game, e.g. 2h,6h+30m (at 6 h, closed for 30 minutes)");
    sim->add_option("--csv", args->csv, "Where to write the progression as CSV (empty: nowhere)")
        ->capture_default_str();
    sim->add_option("--plot", args->plot, "Where to write the SVG chart (empty: nowhere)")
        ->capture_default_str();
    // The range is checked while parsing, so 0 or 241 is refused before RunSim is called.
    sim->add_option("--fps", args->fps, "Frames per second of the simulated main loop")
        ->capture_default_str()
        ->check(CLI::Range(1, 240));
    sim->callback([args] {
        if (const int code = RunSim(*args); code != 0)
            throw CLI::RuntimeError(code);
    });
}
