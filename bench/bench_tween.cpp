#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/host/HeadlessHost.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

using namespace Platform;

// Counts heap allocations so the benchmarks can show that a steady frame allocates nothing.
namespace {
std::atomic<std::size_t> g_allocations{0};
}  // namespace

// GCC cannot tell that this malloc-based pair matches once it inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

struct Stage {
    explicit Stage(int objects) {
        HeadlessHostOptions options;
        options.frameRate = 60;
        host = std::make_unique<HeadlessHost>(
            options,
            [this, objects](Application& app) {
                app.RegisterScene("S", [this, objects](Scene& s) {
                    for (int i = 0; i < objects; ++i)
                        things.push_back(&s.CreateObject("Thing" + std::to_string(i)));
                });
            },
            "S");
        host->Start();
    }

    void Measure(benchmark::State& state) {
        host->StepFrames(2);
        const std::size_t before = g_allocations.load();
        std::int64_t frames = 0;
        for (auto _ : state) {
            host->StepFrames(1);
            ++frames;
        }
        const auto allocations = static_cast<double>(g_allocations.load() - before);
        state.counters["allocs/frame"] = frames ? allocations / static_cast<double>(frames) : 0;
        state.counters["tweens"] = static_cast<double>(host->App().Tweens().ActiveCount());
    }

    std::unique_ptr<HeadlessHost> host;
    std::vector<GameObject*> things;
};

// Endless yoyo moves of transforms: the common case of the game's moving figures.
void FrameWithTransformTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Stage stage(count);
    for (int i = 0; i < count; ++i)
        Tween::LocalMove(stage.things[static_cast<std::size_t>(i)]->transform(),
                         {10, static_cast<float>(i), 0}, 1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::Type::InOutQuad);
    stage.Measure(state);
}
BENCHMARK(FrameWithTransformTweens)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000);

// Values driven through getter and setter lambdas (image colours, group alphas, progress bars).
void FrameWithValueTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Stage stage(0);
    std::vector<Color> colours(count);
    for (std::size_t i = 0; i < count; ++i)
        Tween::ColorTo([&colours, i] { return colours[i]; }, [&colours, i](Color c) { colours[i] = c; },
                       Color{0, 0.5f, 1, 0}, 2.0f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::Type::OutBack);
    stage.Measure(state);
}
BENCHMARK(FrameWithValueTweens)->Arg(1000);

// Sequences with a move, a joined scale and callbacks, looping.
void FrameWithSequences(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Stage stage(count);
    int calls = 0;
    for (int i = 0; i < count; ++i) {
        Transform& t = stage.things[static_cast<std::size_t>(i)]->transform();
        Sequence s = Sequence::Create();
        s.Append(Tween::LocalMoveX(t, 5, 0.5f))
            .Join(Tween::Scale(t, 2.0f, 0.25f))
            .AppendCallback([&calls] { ++calls; })
            .AppendInterval(0.25f)
            .SetLoops(-1);
    }
    stage.Measure(state);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(FrameWithSequences)->Arg(1000);

// Making short tweens every frame (they finish two frames later), as a busy interface does: the cost
// of a frame that also makes `range` tweens with a completion callback.
void FrameMakingAndFinishingTweens(benchmark::State& state) {
    const auto perFrame = static_cast<int>(state.range(0));
    Stage stage(perFrame);
    int done = 0;
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i)
            Tween::LocalMoveY(stage.things[static_cast<std::size_t>(i)]->transform(), 3, 0.02f)
                .OnComplete([&done] { ++done; });
        stage.host->StepFrames(1);
    }
    benchmark::DoNotOptimize(done);
}
BENCHMARK(FrameMakingAndFinishingTweens)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
