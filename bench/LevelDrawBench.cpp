// Drawing one frame of the busiest shipped level, offscreen at 540x960, after its trains have
// started to run. Run with SDL_VIDEODRIVER=offscreen when there is no display; with
// LP_NUM_THREADS=0 a software rasteriser does all its work on the calling thread.
//
// Also, without GL, gathering that frame into a draw list, as the window does every frame to
// learn whether the picture changed before it draws anything: on a still screen this is the
// whole of a frame's drawing cost. The same frame is gathered again and again, as on a still
// screen; such a gather must make no heap allocation (`allocations`, per gather).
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
#include "Platform/Render/DrawList.h"
#include "Platform/Render/GL/GlRenderer.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/AllocationCounter.h"

namespace {

using namespace Tollmere;
using namespace Tollmere::Platform;

constexpr glm::ivec2 kSize{540, 960};

std::unique_ptr<App::GameSession> OpenLevel(const Content::GameContent& content, int level) {
    App::SessionOptions options;
    options.persistentStore = false;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.manualClockStart = 1'767'268'800.0;
    options.content = content;
    auto session = std::make_unique<App::GameSession>(options);
    // The interface is laid out for the screen it is drawn into, not the engine's default one.
    App::ApplyDrawableSize(session->GetEngine(), kSize);
    session->RunFrames(3);
    session->Store().SetInt("currentLevel", level);
    Scripts::Signals::CoreGameSignals::Instance(session->GetEngine())->OnLevelLoad.Raise(2);
    session->RunFrames(30);
    return session;
}

// The busiest level is the one that draws the most meshes.
int BusiestLevelOf(const Content::GameContent& content) {
    int busiest = 0;
    std::size_t most = 0;
    Platform::DrawList frame;
    for (int level = 0; level < static_cast<int>(content.levels.size()); ++level) {
        auto session = OpenLevel(content, level);
        frame.Build(session->GetEngine().ActiveScene(), kSize);
        if (frame.Meshes().size() > most) {
            most = frame.Meshes().size();
            busiest = level;
        }
    }
    return busiest;
}

// The shipped content and its busiest level; false (the benchmark skipped) when the content does
// not load.
bool FindBusiestLevel(benchmark::State& state, Content::GameContent& content, int& busiest) {
    if (!Content::LoadGameContent(TOLLMERE_SOURCE_CONTENT_DIR, content).empty()) {
        state.SkipWithError("the shipped content does not load");
        return false;
    }
    busiest = BusiestLevelOf(content);
    return true;
}

void BM_DrawBusiestLevel(benchmark::State& state) {
    App::PreferOffscreenVideoWithoutDisplay();
    App::GlWindowSettings settings;
    settings.size = kSize;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    std::optional<App::GlSurface> surface = App::OpenGlSurface(settings, error);
    GlRenderer* const renderer = surface ? surface->renderer.get() : nullptr;
    // Every frame painted whole: the same frame again would otherwise paint nothing, and this
    // times the drawing of a frame.
    if (renderer) {
        renderer->SetPartialRedraw(false);
    }
    if (!renderer || !renderer->SetTarget(kSize, true)) {
        state.SkipWithError(error.c_str());
        return;
    }

    Content::GameContent content;
    int busiest = 0;
    if (!FindBusiestLevel(state, content, busiest)) {
        return;
    }
    auto session = OpenLevel(content, busiest);
    for (auto _ : state) {
        renderer->Draw(session->GetEngine().ActiveScene());
        GlRenderer::WaitUntilDrawn();
    }
    state.counters["level"] = busiest;
    state.counters["meshes"] = static_cast<double>(renderer->LastReport().meshes);
    state.counters["lines"] = static_cast<double>(renderer->LastReport().lines);
    session.reset();
    surface.reset();
}
BENCHMARK(BM_DrawBusiestLevel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawBusiestLevel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_GatherBusiestLevel(benchmark::State& state) {
    Content::GameContent content;
    int busiest = 0;
    if (!FindBusiestLevel(state, content, busiest)) {
        return;
    }
    auto session = OpenLevel(content, busiest);
    const Platform::Scene* scene = session->GetEngine().ActiveScene();
    Platform::DrawList frame;
    frame.Build(scene, kSize);  // sizes its lists
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        frame.Build(scene, kSize);
        benchmark::DoNotOptimize(frame.Fingerprint());
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["level"] = busiest;
    state.counters["meshes"] = static_cast<double>(frame.Meshes().size());
    state.counters["allocations"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (allocations > 0) {
        state.SkipWithError("gathering a frame like the last allocated on the heap");
    }
}
BENCHMARK(BM_GatherBusiestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
