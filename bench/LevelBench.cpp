// The level scene of the busiest shipped level (content/levels/100.json: four trains, eight wagons,
// six stops, four end stops and a rock), headless and without drawing, its solution drawn with the
// pointer: one frame while every train runs, Bullet's bare step of the same bodies moving the same
// way for comparison, and a reload of the level scene for a new attempt up to its first frame.
//
// Frames are timed on this thread's processor time (manual time) and nothing else is: whether the
// trains still run is read between frames, and a new attempt is opened and drawn outside the
// timing. The counters are those of Bench::TimeRunningFrames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "App/Bot/LevelSolution.h"
#include "Support/BareReplay.h"
#include "Support/LevelRun.h"

namespace {

using namespace Tollmere;

constexpr int kBusiestLevelIndex = 99;  // content/levels/100.json

std::unique_ptr<Bench::LevelRun> BusiestLevel() {
    std::optional<Content::GameContent> content = Bench::LevelRun::ShippedContent();
    if (!content) {
        return nullptr;
    }
    std::string error;
    std::optional<App::LevelSolution> solution = App::ReadLevelSolution(
        std::filesystem::path(TOLLMERE_SOURCE_CONTENT_DIR) / "solutions/levels/100.json", error);
    if (!solution) {
        return nullptr;
    }
    return std::make_unique<Bench::LevelRun>(std::move(*content), kBusiestLevelIndex, std::move(solution));
}

void BM_BusiestLevelFrameWhileEveryTrainRuns(benchmark::State& state) {
    std::unique_ptr<Bench::LevelRun> run = BusiestLevel();
    if (!run) {
        state.SkipWithError("the busiest level or its solution did not load");
        return;
    }
    Bench::TimeRunningFrames(state, *run);
}
BENCHMARK(BM_BusiestLevelFrameWhileEveryTrainRuns)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_BareBulletStepOfTheSameBodies(benchmark::State& state) {
    std::unique_ptr<Bench::LevelRun> run = BusiestLevel();
    if (!run) {
        state.SkipWithError("the busiest level or its solution did not load");
        return;
    }
    Bench::TimeBareReplay(state, *run);
}
BENCHMARK(BM_BareBulletStepOfTheSameBodies)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

// A new attempt: the level scene torn down and built again, the chosen layout filled and every
// train through its first frame.
void BM_LevelReloadToFirstFrame(benchmark::State& state) {
    std::unique_ptr<Bench::LevelRun> run = BusiestLevel();
    if (!run || run->OpenLevel() < 0) {
        state.SkipWithError("the busiest level did not load");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        frames = run->OpenLevel();
        if (frames < 0) {
            state.SkipWithError("the level scene did not come back");
            break;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_LevelReloadToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
