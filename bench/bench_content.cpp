// Loading and validating the shipped content, which start-up and `tycoon content check` do once: the whole
// folder from disk, and the in-memory texts alone (parsing and checks without the file reads).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "content/ContentLoaders.h"
#include "content/ContentSet.h"
#include "platform/io/File.h"

namespace {

const std::string kFolder = std::string(TYCOON_SOURCE_DIR) + "/content";

void BM_LoadContentFolder(benchmark::State& state) {
    for (auto _ : state) {
        auto result = Game::Content::ContentSet::Load(kFolder);
        if (!result.Ok())
            state.SkipWithError("the shipped content has faults");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LoadContentFolder)->Unit(benchmark::kMillisecond);

void BM_LoadContentTexts(benchmark::State& state) {
    std::map<std::string, std::string, std::less<>> files;
    for (const auto& loader : Game::Content::ContentLoaders::All()) {
        const std::string name(loader->FileName());
        const auto read = Platform::File::ReadAll(kFolder + "/" + name, 1 << 24);
        files[name] = std::string(read.bytes.begin(), read.bytes.end());
    }
    for (auto _ : state) {
        auto result = Game::Content::ContentSet::Load(files);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_LoadContentTexts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
