// The save store with a realistic save of about 200 records: one SaveState (the change plus a write of
// the whole map), with and without flushing to the disk, the encoding alone, and the first load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/io/File.h"
#include "platform/io/SaveFormat.h"
#include "platform/time/Clock.h"
#include "shell/GameSaveStore.h"

namespace {

using Platform::DateTime;
using Platform::RecordReader;
using Platform::RecordWriter;
using Platform::TimeSpan;

// Values are stored by name, so the keys in Write and Read have to stay the same; the record types
// below follow the same pattern.
struct WorkerStats {
    static constexpr const char* TypeName = "Bench.WorkerStats";
    std::int32_t level = 1;
    double balance = 0;
    bool bought = false;
    void Write(RecordWriter& w) const {
        w.Write("level", level);
        w.Write("balance", balance);
        w.Write("bought", bought);
    }
    void Read(const RecordReader& r) {
        r.Read("level", level);
        r.Read("balance", balance);
        r.Read("bought", bought);
    }
};

struct Booster {
    static constexpr const char* TypeName = "Bench.Booster";
    std::int32_t type = 0;
    DateTime startUtc;
    DateTime endUtc;
    float multiplier = 2;
    TimeSpan reload;
    void Write(RecordWriter& w) const {
        w.Write("type", type);
        w.Write("startUtc", startUtc);
        w.Write("endUtc", endUtc);
        w.Write("multiplier", multiplier);
        w.Write("reload", reload);
    }
    void Read(const RecordReader& r) {
        r.Read("type", type);
        r.Read("startUtc", startUtc);
        r.Read("endUtc", endUtc);
        r.Read("multiplier", multiplier);
        r.Read("reload", reload);
    }
};

struct Quest {
    static constexpr const char* TypeName = "Bench.Quest";
    std::string id;
    std::int32_t progress = 0;
    bool collected = false;
    // A map inside a record, so the encoder also meets nested containers.
    std::map<std::string, std::int32_t> counters;
    void Write(RecordWriter& w) const {
        w.Write("id", id);
        w.Write("progress", progress);
        w.Write("collected", collected);
        w.Write("counters", counters);
    }
    void Read(const RecordReader& r) {
        r.Read("id", id);
        r.Read("progress", progress);
        r.Read("collected", collected);
        r.Read("counters", counters);
    }
};

struct Manager {
    static constexpr const char* TypeName = "Bench.Manager";
    std::vector<std::int32_t> owned;
    std::int32_t hired = -1;
    void Write(RecordWriter& w) const {
        w.Write("owned", owned);
        w.Write("hired", hired);
    }
    void Read(const RecordReader& r) {
        r.Read("owned", owned);
        r.Read("hired", hired);
    }
};

// A fixed moment instead of the current time, so the stored dates are the same on every run.
const DateTime kNow = DateTime::FromCivil(2026, 1, 1, 12, 0, 0);

// About 200 records of the kinds the game stores.
void FillRealisticSave(Game::GameSaveStore& store) {
    // Each SaveState below writes the whole map, so flushing every one would make the setup slow.
    // SaveStateBench picks its own mode after this. The calls use 199 different ids: 60 for the
    // floors, 40 boosters, 30 managers, 60 quest tiers and 9 single records.
    store.SetDurableChangeWrites(false);
    for (int i = 0; i < 30; ++i) {
        const std::string id = "floor_" + std::to_string(i);
        // Floor 3, for example, gets level 22, balance 3e12 and bought set; floors 20 to 29 are
        // stored as not bought.
        store.SaveState(id, WorkerStats{i * 7 + 1, 1e12 * i, i < 20});
        store.SaveState("LastClick" + id, kNow - TimeSpan::FromMinutes(i));
    }
    store.SaveState("elevator", WorkerStats{120, 5e15, true});
    store.SaveState("MainLevelCoins", 1.234e18);
    store.SaveState("Gems", 250.0);
    for (int i = 0; i < 40; ++i)
        store.SaveState("booster_" + std::to_string(i),
                        Booster{i % 6, kNow, kNow + TimeSpan::FromMinutes(30), 2.0f, TimeSpan::FromHours(4)});
    for (int i = 0; i < 30; ++i)
        store.SaveState("managers_" + std::to_string(i), Manager{{1, 4, 9}, 4});
    // All 20 timers go into one record, as do the 10 active quests below, so the save has a few
    // large values among many small ones.
    std::map<std::string, Booster> timers;
    for (int i = 0; i < 20; ++i)
        timers["timer_" + std::to_string(i)] = Booster{i, kNow, kNow, 1, {}};
    store.SaveState("Timers", timers);
    std::vector<Quest> active;
    for (int i = 0; i < 10; ++i)
        active.push_back({"quest_" + std::to_string(i), i, false, {{"EarnMoney", 100 * i}}});
    store.SaveState("ActiveQuests", active);
    for (int i = 0; i < 60; ++i)
        store.SaveState("quest_tier_" + std::to_string(i),
                        Quest{"tier_" + std::to_string(i), i, i % 2 == 0, {}});
    store.SaveState("MainSceneLevelManager", WorkerStats{12, 3400.5, true});
    store.SaveState("MainSceneLastCollectedDaily", kNow);
    store.SaveState("Tutorial", 7);
    store.SaveState("SoundSettings", std::map<std::string, bool>{{"music", true}, {"sounds", false}});
}

// A filled store in a temporary folder named after the process id, so benchmark processes running
// at the same time do not share a file. Fixtures within one process use the same path one after
// another, each removing the folder when it goes.
struct Fixture {
    Fixture() {
        folder = std::filesystem::temp_directory_path() / ("tycoon-bench-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        path = (folder / "save.data").string();
        store = std::make_unique<Game::GameSaveStore>(path, clock);
        FillRealisticSave(*store);
        coins = std::make_shared<double>(0);
    }
    ~Fixture() {
        // Members are destroyed only after this body, so without the reset the store would still
        // exist while its folder is deleted.
        store.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::string path;
    // Declared before the store, so it is constructed first and destroyed after it.
    Platform::ManualClock clock;
    std::unique_ptr<Game::GameSaveStore> store;
    std::shared_ptr<double> coins;
};

// Reports the median and the 99th percentile of the per-call times, in microseconds.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    // With no samples, size() - 1 would wrap around and the indexing would read outside the
    // vector.
    if (micros.empty())
        return;
    // Sorts the caller's vector in place, so the order of the calls is lost. With 300 samples the
    // median is taken at index 150, the upper of the two middle ones, and the 99th percentile at
    // index 297.
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void SaveStateBench(benchmark::State& state, bool durable) {
    Fixture f;
    // Has to come after the fixture is built, because filling it switches durable writes off.
    f.store->SetDurableChangeWrites(durable);
    std::vector<double> micros;
    double coins = 0;
    for (auto _ : state) {
        // Each call is timed separately because the framework reports totals and averages, from
        // which no percentiles can be taken.
        const auto start = std::chrono::steady_clock::now();
        // The amount grows by 1.5 each time, so no call stores the value already there. The id
        // exists since the fill, so the record is replaced and the number of records stays
        // constant.
        f.store->SaveState("MainLevelCoins", coins += 1.5);
        // The clock is read before push_back runs, so growth of the vector stays out of the
        // samples, though not out of the framework's own time.
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["records"] = static_cast<double>(f.store->Ids().size());
    // Read after the loop, so it gives the size left by the last write; this overload throws if
    // the file does not exist.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(f.path));
    ReportPercentiles(state, micros);
}

void BM_SaveState(benchmark::State& state) {
    SaveStateBench(state, false);
}
void BM_SaveStateDurable(benchmark::State& state) {
    SaveStateBench(state, true);
}

void BM_EncodeOnly(benchmark::State& state) {
    Fixture f;
    Game::GameSaveStore reloaded(f.path, f.clock);
    // Encode the tree a write builds, without the file.
    const auto bytes = Platform::File::ReadAll(f.path, 1 << 24).bytes;
    // Decoded once outside the loop, so only Encode is timed. The dereference needs a successful
    // decode, which rests on the fixture having written a complete save to this path.
    const auto root = *Platform::SaveFormat::Decode(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::SaveFormat::Encode(root));
}

void BM_Load(benchmark::State& state) {
    Fixture f;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A new store on the same file in each iteration, so nothing held in memory by the
        // previous one shortens the load. It is destroyed at the end of the loop body, after the
        // sample was taken, so teardown is missing from the percentiles.
        Game::GameSaveStore store(f.path, f.clock);
        // Asking for a record inside the timed span also counts any loading put off until the
        // first query.
        benchmark::DoNotOptimize(store.HasState("MainLevelCoins"));
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ReportPercentiles(state, micros);
}

}  // namespace

// Real time is used where files are involved, since CPU time leaves out the waiting for the disk;
// encoding alone does no input or output and keeps the default.
BENCHMARK(BM_SaveState)->UseRealTime()->Unit(benchmark::kMicrosecond);
// The fixed count bounds the number of flushes and still gives the 99th percentile 300 samples to
// work with.
BENCHMARK(BM_SaveStateDurable)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->UseRealTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
