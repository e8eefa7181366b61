// The simulator on the shipped content: the real "Level1" fast-forwarded with the default (attentive)
// player. Reports the speed as simulated hours per wall-clock second, the frames the main loop ran and the
// process's peak resident memory after the run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <sys/resource.h>

#include "platform/core/Log.h"
#include "scenes/GameScenes.h"
#include "simulation/Simulator.h"

namespace {

// A data folder of its own for each run, removed afterwards.
class Scratch {
public:
    Scratch() {
        std::random_device device;
        path = std::filesystem::temp_directory_path() / ("tycoon-bench-sim-" + std::to_string(device()));
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::filesystem::path path;
};

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void SimulateHours(benchmark::State& state, int frameRate) {
    const double hours = static_cast<double>(state.range(0));
    Platform::Log::SetConsoleLevel(Platform::LogLevel::Error);
    std::int64_t frames = 0;
    for (auto _ : state) {
        Scratch data;
        Game::Simulation::Simulator::Options options;
        options.seconds = hours * 3600;
        options.contentFolder = Game::GameScenes::DefaultContentFolder();
        options.dataFolder = data.path.string();
        options.frameRate = frameRate;
        Game::Simulation::Simulator simulator(options);
        if (!simulator.Run()) {
            state.SkipWithError("the simulation did not start");
            return;
        }
        frames += simulator.ExecutedFrames();
        benchmark::DoNotOptimize(simulator.Recorder().Earned());
    }
    state.counters["simulated_h_per_s"] =
        benchmark::Counter(hours * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
}

void BM_SimulateAttentive(benchmark::State& state) {
    SimulateHours(state, 60);
}
void BM_SimulateAttentiveAt30Fps(benchmark::State& state) {
    SimulateHours(state, 30);
}

}  // namespace

// One run of a day is long enough to measure; the hour shows how the early game compares.
BENCHMARK(BM_SimulateAttentive)->Arg(1)->Arg(24)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SimulateAttentiveAt30Fps)->Arg(24)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
