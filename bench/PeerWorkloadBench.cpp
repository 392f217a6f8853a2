// A workload to compare with other engines running the same scene: K trains of five cars (a
// locomotive and four wagons, every car with its trigger volume) on fixed routes of waypoints half
// a unit apart, taken at one waypoint every two frames, each wagon 4 + 3i waypoints behind its
// locomotive, and 30 static trigger volumes (the K end stops and 30 - K stops), for K = 4 and 16.
// It runs through the game's own components on the level scene (PathController, VehicleController
// and WagonController move the trains), beside Bullet's bare step of the same bodies moving the
// same way. Timing and the counters are those of Bench::TimeRunningFrames.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "Content/LevelDefinition.h"
#include "Support/BareReplay.h"
#include "Support/LevelRun.h"

namespace {

using namespace Tollmere;

constexpr int kStaticTriggers = 30;
constexpr int kWagons = 4;
constexpr float kWaypointSpacing = 0.5f;
constexpr float kLaneSpacing = 1.5f;
constexpr float kRouteStart = -30.0f;
constexpr float kRouteEnd = 30.0f;

Content::LevelDefinition PeerLevel(int trains) {
    Content::LevelDefinition level;
    level.name = "Peer workload " + std::to_string(trains);
    const float halfWidth = kLaneSpacing * static_cast<float>(trains) * 0.5f + 2.0f;
    level.board.clampX = halfWidth;
    level.board.clampZ = kRouteEnd + 4.0f;
    level.board.groundCentre = {0.0f, 0.0f};
    level.board.groundSize = {2.0f * halfWidth, 2.0f * (kRouteEnd + 4.0f) + 10.0f};
    for (int i = 0; i < trains; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(trains - 1) * 0.5f) * kLaneSpacing;
        Content::TrainDefinition train;
        train.number = i + 1;
        train.position = {x, kRouteStart};
        for (int w = 0; w < kWagons; ++w) {
            train.wagons.push_back(Content::WagonDefinition{{{0.0f, 1.0f, 0.2f}, {0.0f, 1.0f, -0.2f}}});
        }
        for (float z = kRouteStart + kWaypointSpacing; z <= kRouteEnd + 1e-3f; z += kWaypointSpacing) {
            train.route.emplace_back(x, z);
        }
        level.trains.push_back(std::move(train));
        Content::EndStopDefinition endStop;
        endStop.number = i + 1;
        endStop.position = {x, kRouteEnd};
        for (int p = 0; p < 2 * kWagons; ++p) {
            endStop.places.emplace_back(0.3f * static_cast<float>(p % 4) - 0.45f, 0.4f * static_cast<float>(p / 4));
        }
        level.endStops.push_back(std::move(endStop));
    }
    // The rest of the static trigger volumes are stops between the lanes, spread along them.
    for (int s = 0; s < kStaticTriggers - trains; ++s) {
        const int lane = s % trains;
        const float x = (static_cast<float>(lane) - static_cast<float>(trains - 1) * 0.5f) * kLaneSpacing +
                        kLaneSpacing * 0.5f;
        const float z = kRouteStart + 8.0f + 3.5f * static_cast<float>(s / trains + 1) * static_cast<float>(lane % 3 + 1);
        level.stops.push_back(Content::StopDefinition{lane + 1, {x, std::min(z, kRouteEnd - 4.0f)}, 2});
    }
    return level;
}

std::unique_ptr<Bench::LevelRun> PeerRun(int trains) {
    std::optional<Content::GameContent> content = Bench::LevelRun::ShippedContent();
    if (!content || content->levels.empty()) {
        return nullptr;
    }
    Content::LevelLayout& layout = content->levels.front();
    layout.definition = PeerLevel(trains);
    layout.name = layout.definition.name;
    return std::make_unique<Bench::LevelRun>(std::move(*content), 0, std::nullopt);
}

void BM_PeerWorkloadFrame(benchmark::State& state) {
    std::unique_ptr<Bench::LevelRun> run = PeerRun(static_cast<int>(state.range(0)));
    if (!run) {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    Bench::TimeRunningFrames(state, *run);
}
BENCHMARK(BM_PeerWorkloadFrame)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

void BM_PeerWorkloadBareBulletStep(benchmark::State& state) {
    std::unique_ptr<Bench::LevelRun> run = PeerRun(static_cast<int>(state.range(0)));
    if (!run) {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    Bench::TimeBareReplay(state, *run);
}
BENCHMARK(BM_PeerWorkloadBareBulletStep)
    ->Arg(4)
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
