// The process time of whole window frames at 540x960, offscreen: one game frame (1/60 s) and
// its drawing, finished. Two screens: the busiest shipped level with its trains running, and the
// main screen with the station at its busiest (every upgrade bought). Run with
// SDL_VIDEODRIVER=offscreen when there is no display; the time counts every thread of the
// process, a software rasteriser's included. Each screen runs twice: painting only what changed
// (whole:0, as the game draws on a software rasteriser) and painting every frame whole (whole:1,
// the cost of a frame in which everything changed).
//
// Each case is reported beside its floor, measured in the same run on the same context
// (Support/RasterFloor.h): a whole frame beside a clear and one textured full-screen layer, a
// partial frame beside a scissored clear of the share it painted. `floor_ms` is that floor and
// `x_floor` the frame's process time over it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/GameSession.h"
#include "App/Window/GlSurface.h"
#include "App/Window/WindowCoordinates.h"
#include "Content/GameContent.h"
#include "Platform/Core/Scene.h"
#include "Platform/Render/GL/GlRenderer.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/AllocationCounter.h"
#include "Support/RasterFloor.h"

namespace {

using namespace Tollmere;
using namespace Tollmere::Platform;

constexpr glm::ivec2 kSize{540, 960};

struct Bench {
    std::optional<App::GlSurface> surface;
    Content::GameContent content;
    std::string error;
};

// whole:0 paints what changed, as the game does on a software rasteriser; whole:1 (`wholeFrames`)
// paints every frame whole, as a frame in which everything changed (a new scene,
// a moved camera) is painted.
bool Open(Bench& bench, bool wholeFrames = false) {
    App::PreferOffscreenVideoWithoutDisplay();
    App::GlWindowSettings settings;
    settings.size = kSize;
    settings.hidden = true;
    settings.vsync = false;
    bench.surface = App::OpenGlSurface(settings, bench.error);
    if (!bench.surface) {
        return false;
    }
    if (wholeFrames) {
        bench.surface->renderer->SetPartialRedraw(false);
    }
    if (!bench.surface->renderer->SetTarget(kSize, true)) {
        return false;
    }
    return Content::LoadGameContent(TOLLMERE_SOURCE_CONTENT_DIR, bench.content).empty();
}

std::unique_ptr<App::GameSession> StartSession(const Content::GameContent& content) {
    App::SessionOptions options;
    options.persistentStore = false;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.manualClockStart = 1'767'268'800.0;
    options.content = content;
    auto session = std::make_unique<App::GameSession>(options);
    // The interface is laid out for the screen it is drawn into, not the engine's default one.
    App::ApplyDrawableSize(session->GetEngine(), kSize);
    return session;
}

// Frames drawn before the timing starts: the first one is painted whole (there is no picture to
// keep yet) and the first few have the driver compile its code for each new combination of
// state, neither of which is the frame the case names.
constexpr int kWarmFrames = 10;

void RunFrames(benchmark::State& state, App::GameSession& session, GlRenderer& renderer, bool wholeFrames) {
    using Tollmere::Bench::RasterFloor;
    for (int frame = 0; frame < kWarmFrames; ++frame) {
        session.RunFrames(1);
        renderer.Draw(session.GetEngine().ActiveScene());
        GlRenderer::WaitUntilDrawn();
    }
    double painted = 0.0;
    double regions = 0.0;
    double turnSeconds = 0.0;
    double drawSeconds = 0.0;
    std::uint64_t drawAllocations = 0;
    const double start = RasterFloor::ProcessSeconds();
    for (auto _ : state) {
        const double turnStart = RasterFloor::ProcessSeconds();
        session.RunFrames(1);
        const double drawStart = RasterFloor::ProcessSeconds();
        const std::uint64_t before = Tollmere::Bench::AllocationCount();
        renderer.Draw(session.GetEngine().ActiveScene());
        drawAllocations += Tollmere::Bench::AllocationCount() - before;
        drawSeconds += RasterFloor::ProcessSeconds() - drawStart;
        turnSeconds += drawStart - turnStart;
        GlRenderer::WaitUntilDrawn();
        painted += renderer.LastPaintedShare();
        regions +=
            renderer.LastPaintedWhole() ? 1.0 : static_cast<double>(renderer.LastPaintedRegions().size());
    }
    const double elapsed = RasterFloor::ProcessSeconds() - start;
    const double frames = std::max(1.0, static_cast<double>(state.iterations()));
    // How much of the screen a frame painted again, 0 to 1, in how many regions, and the heap
    // allocations of its drawing through operator new (a driver's own malloc is not counted),
    // all on average.
    state.counters["painted"] = painted / frames;
    state.counters["regions"] = regions / frames;
    state.counters["draw_allocations"] = static_cast<double>(drawAllocations) / frames;
    // Where a frame's time goes: the game's turn, the renderer's gathering and handing the
    // frame to the driver, and the rest, the driver finishing it (rasterising, mostly).
    state.counters["turn_ms"] = turnSeconds / frames * 1e3;
    state.counters["draw_ms"] = drawSeconds / frames * 1e3;
    state.counters["finish_ms"] = (elapsed - turnSeconds - drawSeconds) / frames * 1e3;

    std::string error;
    std::unique_ptr<Tollmere::Bench::RasterFloor> floor =
        Tollmere::Bench::RasterFloor::InCurrentContext(kSize, error);
    if (!floor) {
        state.SkipWithError(error.c_str());
        return;
    }
    const double floorSeconds = wholeFrames
                                    ? floor->SecondsPerFrame(Tollmere::Bench::RasterFloor::Case::TexturedQuad)
                                    : floor->SecondsPerScissoredClear(static_cast<float>(painted / frames));
    state.counters["floor_ms"] = floorSeconds * 1e3;
    state.counters["x_floor"] = elapsed / frames / floorSeconds;
}

void BM_FrameOfTheBusiestLevel(benchmark::State& state) {
    Bench bench;
    if (!Open(bench, state.range(0) == 1)) {
        state.SkipWithError(bench.error.empty() ? "no GL surface or no content" : bench.error.c_str());
        return;
    }
    // The level the drawing benchmark finds busiest: the most meshes.
    constexpr int kBusiest = 41;
    auto session = StartSession(bench.content);
    session->RunFrames(3);
    session->Store().SetInt("currentLevel", kBusiest);
    Scripts::Signals::CoreGameSignals::Instance(session->GetEngine())->OnLevelLoad.Raise(2);
    session->RunFrames(30);
    RunFrames(state, *session, *bench.surface->renderer, state.range(0) == 1);
    state.counters["meshes"] = static_cast<double>(bench.surface->renderer->LastReport().meshes);
}
BENCHMARK(BM_FrameOfTheBusiestLevel)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_FrameOfTheMainScreenOnAFirstStart(benchmark::State& state) {
    Bench bench;
    if (!Open(bench, state.range(0) == 1)) {
        state.SkipWithError(bench.error.empty() ? "no GL surface or no content" : bench.error.c_str());
        return;
    }
    auto session = StartSession(bench.content);
    session->RunFrames(120);
    RunFrames(state, *session, *bench.surface->renderer, state.range(0) == 1);
    state.counters["meshes"] = static_cast<double>(bench.surface->renderer->LastReport().meshes);
}
BENCHMARK(BM_FrameOfTheMainScreenOnAFirstStart)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_FrameOfTheMainScreenAtItsBusiest(benchmark::State& state) {
    Bench bench;
    if (!Open(bench, state.range(0) == 1)) {
        state.SkipWithError(bench.error.empty() ? "no GL surface or no content" : bench.error.c_str());
        return;
    }
    auto session = StartSession(bench.content);
    // Every upgrade bought before the main screen opens: the longest trains, the most
    // passengers and the shortest trips.
    SettingsStore& store = session->Store();
    store.SetInt("trainLevel", 99);
    store.SetInt("customerLevel", 99);
    store.SetInt("tripLevel", 99);
    store.SetInt("passengerCount", 99);
    store.SetInt("passengerCapacity", 999);
    store.SetFloat("tripPeriod", 0.2f);
    store.SetInt("highestLevel", 99);
    session->RunFrames(120);
    RunFrames(state, *session, *bench.surface->renderer, state.range(0) == 1);
    state.counters["meshes"] = static_cast<double>(bench.surface->renderer->LastReport().meshes);
    state.counters["texts"] = static_cast<double>(bench.surface->renderer->LastReport().texts);
}
BENCHMARK(BM_FrameOfTheMainScreenAtItsBusiest)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
