#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"

using namespace Platform;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 90.0f * Time::deltaTime(); }
};

class Sleeper : public Component {
public:
    int wakes = 0;
    void Start() override { StartTask(Loop()); }
    Task Loop() {
        for (;;) {
            co_await WaitSeconds{App().Random().Range(0.5f, 5.0f)};
            ++wakes;
        }
    }
};

HeadlessHost MakeHost(int components, int tasks, bool fast) {
    HeadlessHostOptions options;
    options.fastForward = fast;
    return HeadlessHost(options, [components, tasks](Application& app) {
        app.RegisterScene("Bench", [components, tasks](Scene& s) {
            for (int i = 0; i < components; ++i) s.CreateObject("Spinner").AddComponent<Spinner>();
            for (int i = 0; i < tasks; ++i) s.CreateObject("Sleeper").AddComponent<Sleeper>();
        });
    }, "Bench");
}

// One frame of a scene with 1,000 updating components and 1,000 waiting tasks.
void BM_FrameWithComponentsAndTasks(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    HeadlessHost host = MakeHost(1000, 1000, false);
    host.Start();
    host.StepFrames(2);
    for (auto _ : state) host.StepFrames(1);
    state.counters["components"] = static_cast<double>(host.App().LiveComponentCount());
    state.counters["tasks"] = static_cast<double>(host.App().Tasks().Count());
}
BENCHMARK(BM_FrameWithComponentsAndTasks)->Unit(benchmark::kMicrosecond);

// One simulated hour of an idle scene (a few components waiting on timers) through the fast-forwarding host.
void BM_FastForwardIdleHour(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    std::int64_t executed = 0;
    for (auto _ : state) {
        HeadlessHost host = MakeHost(0, 20, true);
        host.Start();
        host.FastForward(3600);
        executed = host.ExecutedFrames();
    }
    state.counters["executed_frames"] = static_cast<double>(executed);
}
BENCHMARK(BM_FastForwardIdleHour)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
