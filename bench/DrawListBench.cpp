// Gathering one frame into a draw list, as the window does every frame to learn whether the
// picture changed before it draws anything: on a still screen this is the whole of a frame's
// drawing cost. Two screens at 540x960: the busiest shipped level with its trains running, and
// the main screen with the station at its busiest. The same frame is gathered again and again,
// as on a still screen; such a gather must make no heap allocation (`allocations`, per gather).
// No GL: the list is what the renderer would paint from.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "App/GameSession.h"
#include "App/Window/WindowCoordinates.h"
#include "Content/GameContent.h"
#include "Platform/Core/Scene.h"
#include "Platform/Render/DrawList.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/AllocationCounter.h"

namespace {

using namespace Tollmere;

constexpr glm::ivec2 kSize{540, 960};

std::unique_ptr<App::GameSession> StartSession(bool& loaded) {
    App::SessionOptions options;
    options.persistentStore = false;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.manualClockStart = 1'767'268'800.0;
    loaded = Content::LoadGameContent(TOLLMERE_SOURCE_CONTENT_DIR, options.content).empty();
    auto session = std::make_unique<App::GameSession>(options);
    App::ApplyDrawableSize(kSize);
    return session;
}

void GatherAgainAndAgain(benchmark::State& state, const Platform::Scene* scene) {
    Platform::DrawList list;
    list.Build(scene, kSize);  // sizes the lists
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Bench::AllocationCount();
        list.Build(scene, kSize);
        benchmark::DoNotOptimize(list.Fingerprint());
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["things"] = static_cast<double>(list.Meshes().size() + list.Lines().size() +
                                                   list.Labels().size() + list.Interface().size());
    state.counters["allocations"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (allocations > 0) {
        state.SkipWithError("gathering a frame like the last allocated on the heap");
    }
}

void BM_GatherAFrameOfTheBusiestLevel(benchmark::State& state) {
    bool loaded = false;
    auto session = StartSession(loaded);
    if (!loaded) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    // The level the drawing benchmarks find busiest: the most meshes.
    constexpr int kBusiest = 41;
    session->RunFrames(3);
    session->Store().SetInt("currentLevel", kBusiest);
    Scripts::Signals::CoreGameSignals::Instance(session->GetEngine())->OnLevelLoad.Raise(2);
    session->RunFrames(30);
    GatherAgainAndAgain(state, session->GetEngine().ActiveScene());
}
BENCHMARK(BM_GatherAFrameOfTheBusiestLevel)->Unit(benchmark::kMicrosecond);

void BM_GatherAFrameOfTheMainScreenAtItsBusiest(benchmark::State& state) {
    bool loaded = false;
    auto session = StartSession(loaded);
    if (!loaded) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    Platform::SettingsStore& store = session->Store();
    store.SetInt("trainLevel", 99);
    store.SetInt("customerLevel", 99);
    store.SetInt("tripLevel", 99);
    store.SetInt("passengerCount", 99);
    store.SetInt("passengerCapacity", 999);
    store.SetFloat("tripPeriod", 0.2f);
    store.SetInt("highestLevel", 99);
    session->RunFrames(120);
    GatherAgainAndAgain(state, session->GetEngine().ActiveScene());
}
BENCHMARK(BM_GatherAFrameOfTheMainScreenAtItsBusiest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
