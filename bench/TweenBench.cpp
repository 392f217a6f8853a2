// Cost of one tween step with many tweens running: 1,000 objects, each moving its local position
// over a duration long enough that none ends during the measurement.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/OfflineServices.h"
#include "Platform/Tween/TweenService.h"
#include "Platform/Tween/Tweens.h"

namespace {

using namespace Tollmere::Platform;

struct BenchEngine : OfflineServices {
    std::unique_ptr<Engine> engine = MakeEngineWithEmptyScene();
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
    if (tweens.ActiveCount() != static_cast<std::size_t>(count)) {
        state.SkipWithError("tweens ended during the measurement");
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
