// Cost of one tween step with many tweens running: 1,000 objects, each moving its local position
// over a duration long enough that none ends during the measurement.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Scene.h"
#include "Platform/Services/Clock.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Services/Log.h"
#include "Platform/Services/PublisherSdk.h"
#include "Platform/Services/Random.h"
#include "Platform/Store/SettingsStore.h"
#include "Platform/Tween/TweenService.h"
#include "Platform/Tween/Tweens.h"

namespace {

using namespace Tollmere::Platform;

struct BenchEngine {
    Log log;
    std::unique_ptr<SettingsStore> store = SettingsStore::InMemory(log);
    ManualClock clock{1'700'000'000.0};
    Random random{1};
    NoHaptics haptics;
    RecordingPublisherSdk sdk;
    std::unique_ptr<Engine> engine;

    BenchEngine() {
        EngineServices services;
        services.log = &log;
        services.store = store.get();
        services.clock = &clock;
        services.random = &random;
        services.haptics = &haptics;
        services.sdk = &sdk;
        engine = std::make_unique<Engine>(std::move(services));
        engine->Scenes().Register(0, [](Scene&) {});
        engine->Scenes().LoadImmediately(0);
    }
};

void BM_TweenUpdate(benchmark::State& state) {
    BenchEngine bench;
    Engine& engine = *bench.engine;
    const auto count = static_cast<int>(state.range(0));
    {
        BuildScope scope(engine);
        for (int index = 0; index < count; ++index) {
            SceneObject& object = engine.ActiveScene()->CreateObject("mover" + std::to_string(index));
            Tweens::LocalMove(object.GetTransform(), {static_cast<float>(index), 1.0f, 2.0f}, 1.0e6f);
        }
    }
    engine.RunFrame();  // the tweens start counting in the frame after their creation
    TweenService& tweens = engine.Tweens();
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    if (Tweens::ActiveCount() != static_cast<std::size_t>(count)) {
        state.SkipWithError("tweens ended during the measurement");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
