// The main screen with the busiest station the shipped price lists allow (every customer, wagon
// and trip step bought: 18 passengers a pool, six-wagon trains, 0.2 s trips), headless and
// without drawing. One frame of the running station is timed, frame after frame through whole
// cycles, and its median is reported. Outside the timed part the harness counts the heap
// allocations of every frame: a frame that starts nothing new (no walk, no move: no tween made)
// must allocate nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "App/GameSession.h"
#include "Content/GameContent.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Tween/TweenService.h"
#include "Scripts/Managers/StationManager.h"
#include "Support/AllocationCounter.h"

namespace {

using namespace Tollmere;

class BusiestStation {
public:
    BusiestStation() {
        App::SessionOptions options;
        options.persistentStore = false;
        options.recordHaptics = true;
        options.recordSdk = true;
        options.manualClockStart = 1'767'268'800.0;
        options.content.directory = TOLLMERE_SOURCE_CONTENT_DIR;
        _loaded = Content::LoadGameContent(options.content.directory, options.content).empty();
        const Content::StationDefinition station = options.content.station;
        _session = std::make_unique<App::GameSession>(std::move(options));
        Platform::SettingsStore& store = _session->Store();
        const int customerSteps = static_cast<int>(station.addCustomerPrices.size());
        const int wagonSteps = static_cast<int>(station.addWagonPrices.size());
        store.SetInt("customerLevel", customerSteps);
        store.SetInt("passengerCount", station.LargestPassengerFigure());
        store.SetInt("trainLevel", wagonSteps);
        store.SetInt("passengerCapacity", 22 + 15 * wagonSteps);
        store.SetInt("tripLevel", static_cast<int>(station.addTripPrices.size()));
        store.SetFloat("tripPeriod", Scripts::Managers::StationManager::kShortestTrip);
        for (int i = 0; i < 600 && _session->GetEngine().Scenes().ActiveSceneIndex() != 1; ++i) {
            _session->RunFrames(1);
        }
        // Two whole cycles first, so that every pooled effect and every tween slot has been used.
        _session->RunFrames(60 * 30);
    }

    bool Ready() const {
        const auto* station = Scripts::Managers::StationManager::Instance(_session->GetEngine());
        return _loaded && station && station->IsReady() && station->GetPassengerCount() == 18 &&
               station->GetTrainLevel() == 5;
    }
    App::GameSession& Session() { return *_session; }

private:
    bool _loaded = false;
    std::unique_ptr<App::GameSession> _session;
};

void BM_MainScreenFrameWithTheBusiestStation(benchmark::State& state) {
    BusiestStation station;
    if (!station.Ready()) {
        state.SkipWithError("the busiest station did not come up");
        return;
    }
    Platform::Engine& engine = station.Session().GetEngine();
    std::vector<double> microseconds;
    std::uint64_t quietFrames = 0;
    std::uint64_t quietFramesThatAllocated = 0;
    std::uint64_t quietAllocations = 0;
    for (auto _ : state) {
        const std::uint64_t tweensBefore = engine.Tweens().CreatedCount();
        const std::uint64_t allocationsBefore = Bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        engine.RunFrame(1.0 / 60.0);
        const auto end = std::chrono::steady_clock::now();
        const std::uint64_t allocations = Bench::AllocationCount() - allocationsBefore;
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        microseconds.push_back(seconds * 1e6);
        if (engine.Tweens().CreatedCount() == tweensBefore) {
            ++quietFrames;
            quietFramesThatAllocated += allocations > 0 ? 1 : 0;
            quietAllocations += allocations;
        }
    }
    std::sort(microseconds.begin(), microseconds.end());
    state.counters["median_us"] = microseconds.empty() ? 0.0 : microseconds[microseconds.size() / 2];
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["quiet_frames_allocating"] = static_cast<double>(quietFramesThatAllocated);
    state.counters["quiet_allocations"] = static_cast<double>(quietAllocations);
    if (quietFramesThatAllocated > 0) {
        state.SkipWithError("a frame that started no walk or move allocated on the heap");
    }
}
// 3600 frames: a minute of play, several whole cycles of the 0.2 s trips.
BENCHMARK(BM_MainScreenFrameWithTheBusiestStation)
    ->UseManualTime()
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
