// The process time of whole window frames at 540x960, offscreen: one game frame (1/60 s) and
// its drawing, finished. Two screens: the busiest shipped level with its trains running, and the
// main screen with the station at its busiest (every upgrade bought). Run with
// SDL_VIDEODRIVER=offscreen when there is no display; the time counts every thread of the
// process, a software rasteriser's included.
#include <benchmark/benchmark.h>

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

namespace {

using namespace Tollmere;
using namespace Tollmere::Platform;

constexpr glm::ivec2 kSize{540, 960};

struct Bench {
    std::optional<App::GlSurface> surface;
    Content::GameContent content;
    std::string error;
};

bool Open(Bench& bench) {
    App::PreferOffscreenVideoWithoutDisplay();
    App::GlWindowSettings settings;
    settings.size = kSize;
    settings.hidden = true;
    settings.vsync = false;
    bench.surface = App::OpenGlSurface(settings, bench.error);
    if (!bench.surface || !bench.surface->renderer->SetTarget(kSize, true)) {
        return false;
    }
    App::ApplyDrawableSize(kSize);
    return Content::LoadGameContent(TOLLMERE_SOURCE_CONTENT_DIR, bench.content).empty();
}

std::unique_ptr<App::GameSession> StartSession(const Content::GameContent& content) {
    App::SessionOptions options;
    options.persistentStore = false;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.manualClockStart = 1'767'268'800.0;
    options.content = content;
    return std::make_unique<App::GameSession>(options);
}

void RunFrames(benchmark::State& state, App::GameSession& session, GlRenderer& renderer) {
    for (auto _ : state) {
        session.RunFrames(1);
        renderer.Draw(session.GetEngine().ActiveScene());
        GlRenderer::WaitUntilDrawn();
    }
}

void BM_FrameOfTheBusiestLevel(benchmark::State& state) {
    Bench bench;
    if (!Open(bench)) {
        state.SkipWithError(bench.error.empty() ? "no GL surface or no content" : bench.error.c_str());
        return;
    }
    // The level the drawing benchmark finds busiest: the most meshes.
    constexpr int kBusiest = 21;
    auto session = StartSession(bench.content);
    session->RunFrames(3);
    session->Store().SetInt("currentLevel", kBusiest);
    Scripts::Signals::CoreGameSignals::Instance()->OnLevelLoad.Raise(2);
    session->RunFrames(30);
    RunFrames(state, *session, *bench.surface->renderer);
    state.counters["meshes"] = static_cast<double>(bench.surface->renderer->LastReport().meshes);
}
BENCHMARK(BM_FrameOfTheBusiestLevel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_FrameOfTheMainScreenOnAFirstStart(benchmark::State& state) {
    Bench bench;
    if (!Open(bench)) {
        state.SkipWithError(bench.error.empty() ? "no GL surface or no content" : bench.error.c_str());
        return;
    }
    auto session = StartSession(bench.content);
    session->RunFrames(120);
    RunFrames(state, *session, *bench.surface->renderer);
    state.counters["meshes"] = static_cast<double>(bench.surface->renderer->LastReport().meshes);
}
BENCHMARK(BM_FrameOfTheMainScreenOnAFirstStart)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_FrameOfTheMainScreenAtItsBusiest(benchmark::State& state) {
    Bench bench;
    if (!Open(bench)) {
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
    RunFrames(state, *session, *bench.surface->renderer);
    state.counters["meshes"] = static_cast<double>(bench.surface->renderer->LastReport().meshes);
    state.counters["texts"] = static_cast<double>(bench.surface->renderer->LastReport().texts);
}
BENCHMARK(BM_FrameOfTheMainScreenAtItsBusiest)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
