// Drawing one frame of the busiest shipped level, offscreen at 540x960, after its trains have
// started to run. Run with SDL_VIDEODRIVER=offscreen when there is no display; with
// LP_NUM_THREADS=0 a software rasteriser does all its work on the calling thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "App/GameSession.h"
#include "App/Window/GlSurface.h"
#include "Content/GameContent.h"
#include "Platform/Core/Scene.h"
#include "Platform/Render/GL/GlRenderer.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Signals/CoreGameSignals.h"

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
    session->RunFrames(3);
    session->Store().SetInt("currentLevel", level);
    Scripts::Signals::CoreGameSignals::Instance(session->GetEngine())->OnLevelLoad.Raise(2);
    session->RunFrames(30);
    return session;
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
    if (!Content::LoadGameContent(TOLLMERE_SOURCE_CONTENT_DIR, content).empty()) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    // The busiest level is the one that draws the most meshes.
    int busiest = 0;
    std::size_t most = 0;
    for (int level = 0; level < static_cast<int>(content.levels.size()); ++level) {
        auto session = OpenLevel(content, level);
        renderer->Draw(session->GetEngine().ActiveScene());
        if (renderer->LastReport().meshes > most) {
            most = renderer->LastReport().meshes;
            busiest = level;
        }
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

}  // namespace

BENCHMARK_MAIN();
