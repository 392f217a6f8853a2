/*
 * Plays one level over and over in a game session of its own and times its frames one by one. The
 * constructor brings the session to the main screen; each attempt then opens the level, draws the
 * solution's routes if there is one, and runs frames until every train moves. The timing loop runs
 * one frame per iteration and starts a new attempt as soon as a train stops. The list of trains is
 * refilled whenever the level opens, and both the drawing and the running check read it, so
 * opening comes first.
 */
#include "Support/LevelRun.h"

#include "App/Bot/RouteDrawing.h"
#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Routines/RoutineScheduler.h"
#include "Platform/Tween/TweenService.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/AllocationCounter.h"
#include "Support/ThreadCpuClock.h"

namespace Tollmere::Bench {

namespace {
constexpr int kMainScreen = 1;
constexpr int kLevelScene = 2;
}  // namespace

using Scripts::Controllers::VehicleController;

LevelRun::LevelRun(Content::GameContent content, int levelIndex, std::optional<App::LevelSolution> solution)
    : _levelIndex(levelIndex), _solution(std::move(solution)) {
    App::SessionOptions options;
    options.persistentStore = false;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.manualClockStart = 1'767'268'800.0;
    options.content = std::move(content);
    _session = std::make_unique<App::GameSession>(std::move(options));
    // Bounded, so that a session that never reaches the main screen cannot hang the program.
    for (int i = 0; i < 600 && _session->GetEngine().Scenes().ActiveSceneIndex() != kMainScreen; ++i) {
        _session->RunFrames(1);
    }
}

LevelRun::~LevelRun() = default;

std::optional<Content::GameContent> LevelRun::ShippedContent() {
    Content::GameContent content;
    if (!Content::LoadGameContent(TOLLMERE_SOURCE_CONTENT_DIR, content).empty()) {
        return std::nullopt;
    }
    return content;
}

// Returns the number of frames the level took to come up, 1 to 60, or -1 if it did not.
int LevelRun::OpenLevel() {
    // Emptied first, so that after a failed opening AllRunning answers false and does not look at
    // the last attempt's trains.
    _trains.clear();
    // Remembered to tell the new level's manager from the old one, which may still be found in the
    // first frames after the load is raised.
    const Platform::Ref<Scripts::Managers::LevelManager> previous(
        Scripts::Managers::LevelManager::Instance(_session->GetEngine()));
    // Stored before the load signal, so that the index is in place when loading begins.
    _session->Store().SetInt("currentLevel", _levelIndex);
    Scripts::Signals::CoreGameSignals::Instance(_session->GetEngine())->OnLevelLoad.Raise(kLevelScene);
    for (int frames = 1; frames <= 60; ++frames) {
        _session->RunFrames(1);
        const auto* referee = Scripts::Managers::LevelManager::Instance(_session->GetEngine());
        if (!referee || referee == previous.Get()) {
            continue;
        }
        const std::vector<VehicleController*> trains =
            _session->GetEngine().ActiveScene()->FindComponents<VehicleController>();
        // Trains can be found before their wagons are there; the wait goes on until the first
        // train has some.
        if (!trains.empty() && !trains.front()->GetWagons().empty()) {
            _trains.assign(trains.begin(), trains.end());
            return frames;
        }
    }
    return -1;
}

// Without a solution there is nothing to draw and that counts as success. Routes are drawn one
// after another, each from its locomotive's current position; the first that does not finish ends
// the drawing with false. A route whose train number matches no train is passed over.
bool LevelRun::DrawRoutes() {
    if (!_solution) {
        return true;
    }
    for (const App::LevelSolution::Route& route : _solution->routes) {
        for (const auto& ref : _trains) {
            const VehicleController* train = ref.Get();
            if (train && train->trainID == route.train && train->GetLocomotive()) {
                if (!App::DrawRouteWithPointer(*_session, train->GetLocomotive()->Position(), route.path)
                         .finished) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool LevelRun::StartAttempt() {
    if (OpenLevel() < 0 || !DrawRoutes()) {
        return false;
    }
    for (int i = 0; i < 600 && !AllRunning(); ++i) {
        _session->RunFrames(1);
    }
    // Asked again because the loop also ends when its 600 frames run out.
    return AllRunning();
}

// Read before and after a frame: an equal sum means that the frame started no routine and made no
// tween.
std::uint64_t LevelRun::StartedCount() {
    Platform::Engine& engine = _session->GetEngine();
    return engine.Routines().StartedCount() + engine.Tweens().CreatedCount();
}

void TimeRunningFrames(benchmark::State& state, LevelRun& run) {
    // The first frames of an attempt size the engine's reused buffers for the new scene.
    constexpr int kSettlingFrames = 10;
    if (!run.StartAttempt()) {
        state.SkipWithError("the level did not load and start");
        return;
    }
    std::int64_t attempts = 1;
    int framesIntoAttempt = 0;
    std::uint64_t quietFrames = 0;
    std::uint64_t quietAllocations = 0;
    std::uint64_t eventFrames = 0;
    std::uint64_t eventAllocations = 0;
    for (auto _ : state) {
        // Restarting takes many frames, but none of them enters the reported time, which is only
        // what SetIterationTime is given.
        if (!run.AllRunning()) {
            ++attempts;
            framesIntoAttempt = 0;
            if (!run.StartAttempt()) {
                state.SkipWithError("the level did not start again");
                break;
            }
        }
        const std::uint64_t startedBefore = run.StartedCount();
        const std::uint64_t allocationsBefore = AllocationCount();
        const double start = ThreadCpuSeconds();
        run.RunFrame();
        state.SetIterationTime(ThreadCpuSeconds() - start);
        const std::uint64_t allocations = AllocationCount() - allocationsBefore;
        // Settling frames are still timed but stay out of the allocation figures: frames 1 to 10
        // of each attempt are skipped and frame 11 is the first counted.
        if (++framesIntoAttempt <= kSettlingFrames) {
            continue;
        }
        if (run.StartedCount() == startedBefore) {
            quietAllocations += allocations;
            ++quietFrames;
        } else {
            eventAllocations += allocations;
            ++eventFrames;
        }
    }
    const auto mean = [](std::uint64_t total, std::uint64_t count) {
        return count ? static_cast<double>(total) / static_cast<double>(count) : 0.0;
    };
    state.counters["trains"] = static_cast<double>(run.TrainCount());
    state.counters["attempts"] = static_cast<double>(attempts);
    state.counters["allocations"] = mean(quietAllocations, quietFrames);
    state.counters["eventAllocations"] = mean(eventAllocations, eventFrames);
    // A share, not a count: 5 event frames beside 95 quiet ones give 0.05.
    state.counters["eventFrames"] = mean(eventFrames, quietFrames + eventFrames);
}

// A train that no longer exists counts as stopped, and so does an empty list, so a level that
// failed to open never passes as running.
bool LevelRun::AllRunning() const {
    for (const auto& ref : _trains) {
        const VehicleController* train = ref.Get();
        if (!train || !train->IsMoving()) {
            return false;
        }
    }
    return !_trains.empty();
}

}  // namespace Tollmere::Bench
