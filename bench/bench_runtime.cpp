/*
 * Measures the cost of one engine frame under load and the time it takes to skip through an idle
 * scene. MakeHost prepares a headless host whose only scene is filled with the requested numbers
 * of three small components, and each benchmark starts that host before stepping or
 * fast-forwarding it. Console logging is cut to errors first, so that printing does not distort
 * the timings.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"
#include "platform/tween/Tween.h"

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
    // Never finishes, so the task stays waiting for the whole run; the random delays spread the
    // wake-ups over many frames.
    Task Loop() {
        for (;;) {
            co_await WaitSeconds{App().Random().Range(0.5f, 5.0f)};
            ++wakes;
        }
    }
};

// Keeps a looping scale tween on its object.
class Pulser : public Component {
public:
    void Start() override {
        Tween::Scale(transform(), 2.0f, App().Random().Range(0.5f, 2.0f)).SetLoops(-1, LoopType::Yoyo).SetLink(*this);
    }
};

HeadlessHost MakeHost(int components, int tasks, bool fast, int tweens = 0) {
    HeadlessHostOptions options;
    options.fastForward = fast;
    // The counts are captured by value because the host, with this callback, is returned and
    // outlives the parameters.
    return HeadlessHost(options, [components, tasks, tweens](Application& app) {
        app.RegisterScene("Bench", [components, tasks, tweens](Scene& s) {
            for (int i = 0; i < components; ++i) s.CreateObject("Spinner").AddComponent<Spinner>();
            for (int i = 0; i < tasks; ++i) s.CreateObject("Sleeper").AddComponent<Sleeper>();
            for (int i = 0; i < tweens; ++i) s.CreateObject("Pulser").AddComponent<Pulser>();
        });
    }, "Bench");
}

// One frame of a scene with 1,000 updating components, 1,000 waiting tasks and 1,000 running tweens.
void BM_FrameWithComponentsAndTasks(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    HeadlessHost host = MakeHost(1000, 1000, false, 1000);
    host.Start();
    // Two untimed frames keep first-frame work out of the measurement.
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
        // Built inside the loop, so construction, start and teardown count towards each simulated
        // hour.
        HeadlessHost host = MakeHost(0, 20, true);
        host.Start();
        host.FastForward(3600);
        // Overwritten, not summed: the counter shows the last iteration's frames.
        executed = host.ExecutedFrames();
    }
    state.counters["executed_frames"] = static_cast<double>(executed);
}
BENCHMARK(BM_FastForwardIdleHour)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
