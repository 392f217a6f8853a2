#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "App/Bot/LevelSolution.h"
#include "App/GameSession.h"
#include "Content/GameContent.h"
#include "Platform/Core/Object.h"

namespace Tollmere::Scripts::Controllers {
class VehicleController;
}

namespace Tollmere::Bench {

// One designed level played over and over in a headless session, as a player would open it from
// the main screen: the level scene built, the solution's routes drawn with the pointer (trains with
// fixed routes need none), and the trains on their way. The benchmarks time single frames of it
// while every train runs; everything here is the harness around those frames.
class LevelRun {
public:
    LevelRun(Content::GameContent content, int levelIndex, std::optional<App::LevelSolution> solution);
    ~LevelRun();

    // A fresh attempt, run until every train is on its way. False when it never got there.
    bool StartAttempt();
    // Opens the level scene anew and runs it until its trains have had their first frame;
    // the frames that took, or -1.
    int OpenLevel();
    // Through the trains kept at the start of the attempt: no walk over the scene.
    bool AllRunning() const;
    void RunFrame() { _session->RunFrames(1); }

    App::GameSession& Session() { return *_session; }
    std::size_t TrainCount() const { return _trains.size(); }
    // Routines, delayed calls and tweens started so far: a frame that leaves it unchanged
    // started nothing and only carried on what was running.
    std::uint64_t StartedCount();

    // The shipped content, read from the source tree.
    static std::optional<Content::GameContent> ShippedContent();

private:
    bool DrawRoutes();

    int _levelIndex;
    std::optional<App::LevelSolution> _solution;
    std::unique_ptr<App::GameSession> _session;
    std::vector<Platform::Ref<Scripts::Controllers::VehicleController>> _trains;
};

// The benchmark loop of a level: times one frame per iteration on this thread's processor time
// while every train runs, and opens a new attempt outside the timing when they stop. Counters:
// `allocations`, the mean operator new calls of a quiet running frame (one that starts no
// routine, delayed call or tween, past the first frames of its attempt); `eventAllocations`, the
// mean of the frames that did start something (a boarding, an arrival); `eventFrames`, the share
// of those; `trains` and `attempts`.
void TimeRunningFrames(benchmark::State& state, LevelRun& run);

}  // namespace Tollmere::Bench
