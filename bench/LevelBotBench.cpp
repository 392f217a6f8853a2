// How long the level bot searches for a 3-star way through each shipped level: what a level
// designer waits for per level after an edit, and what CI spends on check-levels --bot.
#include <benchmark/benchmark.h>

#include "App/Bot/LevelBot.h"
#include "Content/GameContent.h"

namespace {

using namespace Tollmere;

const App::SessionOptions& ShippedContent() {
    static const App::SessionOptions options = [] {
        App::SessionOptions loaded;
        loaded.content.directory = TOLLMERE_SOURCE_CONTENT_DIR;
        Content::LoadGameContent(loaded.content.directory, loaded.content);
        return loaded;
    }();
    return options;
}

void BM_BotSearchesLevel(benchmark::State& state) {
    const App::SessionOptions& options = ShippedContent();
    const int index = static_cast<int>(state.range(0));
    App::LevelBotResult result;
    for (auto _ : state) {
        result = App::SolveLevel(options, index);
        benchmark::DoNotOptimize(result.plays);
    }
    state.counters["plays"] = static_cast<double>(result.plays);
    state.counters["stars"] = result.check.won ? result.check.stars : 0;
    state.SetLabel(result.check.file);
}
// Budgets (medians): no level over 2 s, the whole set under 20 s.
BENCHMARK(BM_BotSearchesLevel)
    ->DenseRange(0, 102)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_BotSearchesShippedSet(benchmark::State& state) {
    const App::SessionOptions& options = ShippedContent();
    const int count = static_cast<int>(options.content.levels.size() + options.content.fakeLevels.size());
    int threeStars = 0;
    for (auto _ : state) {
        threeStars = 0;
        for (int index = 0; index < count; ++index) {
            threeStars += App::SolveLevel(options, index).check.WonWithThreeStars() ? 1 : 0;
        }
    }
    state.counters["levels"] = count;
    state.counters["threeStars"] = threeStars;
}
BENCHMARK(BM_BotSearchesShippedSet)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
