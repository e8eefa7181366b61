/*
 * Measures how long Formatter takes to turn numbers and times into text. Each benchmark starts its
 * own headless host before the timed loop, so start-up is not counted, and hands each result to
 * DoNotOptimize so the compiler cannot drop the work.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "platform/host/HeadlessHost.h"
#include "shell/Formatter.h"

using Utilities::CSTimeProperty;
using Utilities::Formatter;

namespace {

// The formatter as the game calls it: inside a run, separators and unit texts from its localization.
struct RunningGame {
    // The one scene is registered with an empty builder, so the host has something to start
    // without any content.
    Platform::HeadlessHost host{
        {}, [](Platform::Application& app) { app.RegisterScene("S", [](Platform::Scene&) {}); }, "S"};
    RunningGame() { host.Start(); }
};

// Balances as the bank display sees them over a game: small change up to late-game magnitudes.
constexpr std::array<double, 8> kBalances{0, 999.996, 1234, 999999, 12345678.9, 2.5e15, 3.21e42, 1e69};

// Cycles through the fixed balances, so the result averages over small and huge values.
void BM_FormatNumberWithMultiplier(benchmark::State& state) {
    std::size_t i = 0;
    RunningGame game;
    for (auto _ : state) {
        std::string text = Formatter::FormatNumberWithMultiplier(kBalances[i++ % kBalances.size()]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatNumberWithMultiplier);

void BM_FormatNumberWithMultiplierRisingBalance(benchmark::State& state) {
    double coins = 1;
    RunningGame game;
    for (auto _ : state) {
        // Each pass formats a new magnitude. The restart comes after about 2,200 steps, well
        // before a double would overflow to infinity.
        coins = coins < 1e300 ? coins * 1.37 : 1;
        std::string text = Formatter::FormatNumberWithMultiplier(coins);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatNumberWithMultiplierRisingBalance);

void BM_FormatNumberWithSpaces(benchmark::State& state) {
    RunningGame game;
    for (auto _ : state) {
        std::string text = Formatter::FormatNumberWithSpaces(1234567.4);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatNumberWithSpaces);

void BM_FormatSecondsToHours(benchmark::State& state) {
    double seconds = 0;
    RunningGame game;
    for (auto _ : state) {
        // Climbs past 90000 seconds, which is 25 hours, before restarting, so the hours reach two
        // digits.
        seconds = seconds < 90000 ? seconds + 7.3 : 0;
        std::string text = Formatter::FormatSecondsToHours(seconds);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_FormatSecondsToHours);

void BM_TimeFormat(benchmark::State& state) {
    const CSTimeProperty all = CSTimeProperty::Hour | CSTimeProperty::Minutes | CSTimeProperty::Seconds;
    float timer = 0;
    RunningGame game;
    for (auto _ : state) {
        // Whole seconds up to this limit are exact in a float.
        timer = timer < 90000 ? timer + 1 : 0;
        std::string text = Formatter::TimeFormat(timer, all);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_TimeFormat);

}  // namespace

BENCHMARK_MAIN();
