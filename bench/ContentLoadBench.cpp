// Loading and checking the shipped content folder, as every mode does before its first frame.
#include <benchmark/benchmark.h>

#include "Content/GameContent.h"

namespace {

void BM_LoadShippedContent(benchmark::State& state) {
    for (auto _ : state) {
        Tollmere::Content::GameContent content;
        const Tollmere::Content::ContentErrors errors =
            Tollmere::Content::LoadGameContent(TOLLMERE_SOURCE_CONTENT_DIR, content);
        benchmark::DoNotOptimize(errors);
        state.PauseTiming();
        if (!errors.empty()) {
            state.SkipWithError(errors.front().ToString().c_str());
        }
        content = {};  // its destruction is not loading
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadShippedContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
