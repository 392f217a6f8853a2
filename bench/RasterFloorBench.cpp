// The rasteriser's own floor at the window's size with the game's settings (offscreen target of
// colour and depth, no multisampling, the game's blending and its own interface pass): a clear of
// the whole screen, a clear and one flat full-screen layer, a clear and one textured full-screen
// layer, and clears scissored to 5, 10 and 30 % of the screen, as a partial frame paints. Each
// iteration is one frame, finished by the driver. Run with SDL_VIDEODRIVER=offscreen when there is
// no display; the time counts every thread of the process.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Support/RasterFloor.h"

namespace {

using Tollmere::Bench::RasterFloor;

constexpr glm::ivec2 kSize{540, 960};

std::unique_ptr<RasterFloor> OpenFloor(benchmark::State& state) {
    std::string error;
    std::unique_ptr<RasterFloor> floor = RasterFloor::Open(kSize, error);
    if (!floor) {
        state.SkipWithError(error.empty() ? "no GL surface" : error.c_str());
    }
    return floor;
}

void BM_Floor(benchmark::State& state, RasterFloor::Case which) {
    std::unique_ptr<RasterFloor> floor = OpenFloor(state);
    if (!floor) {
        return;
    }
    floor->Draw(which);
    for (auto _ : state) {
        floor->Draw(which);
    }
}
BENCHMARK_CAPTURE(BM_Floor, Clear, RasterFloor::Case::Clear)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Floor, ClearAndFlatQuad, RasterFloor::Case::FlatQuad)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Floor, ClearAndTexturedQuad, RasterFloor::Case::TexturedQuad)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_ScissoredClear(benchmark::State& state) {
    std::unique_ptr<RasterFloor> floor = OpenFloor(state);
    if (!floor) {
        return;
    }
    const float share = static_cast<float>(state.range(0)) / 100.0f;
    floor->DrawScissoredClear(share);
    for (auto _ : state) {
        floor->DrawScissoredClear(share);
    }
}
BENCHMARK(BM_ScissoredClear)
    ->ArgName("percent")
    ->Arg(5)
    ->Arg(10)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
