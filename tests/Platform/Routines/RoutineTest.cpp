/*
 * Checks routines, which are coroutines owned by a Behaviour, and its delayed calls, counting in
 * whole frames. A Worker notes the frame number as its routines reach their steps, and a test
 * compares that list with the frame it started in. RunFrames drives the scheduler, while
 * RunningCount and PendingCallCount show whether something was left behind. The timings rest on 60
 * frames a second, so 0.5 s is 30 frames.
 */
#include "Platform/Routines/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <vector>

#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Routines/Behaviour.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

struct Worker : Behaviour {
    std::vector<std::uint64_t> steps;  // frame of each step
    int delayedCalls = 0;

    // The same frame count that Frame() gives the tests, which is why steps can be compared with
    // it directly.
    std::uint64_t Now() const { return Engine().Clock().frame; }

    // Leaves one entry when it starts and one when the wait is over, so a single entry means that
    // it is still waiting.
    Routine Waits(double seconds) {
        steps.push_back(Now());
        co_await WaitSeconds{seconds};
        steps.push_back(Now());
    }
    // Notes a step only after the wait, so its one entry marks the end of the wait.
    Routine WaitsReal(double seconds) {
        co_await WaitRealSeconds{seconds};
        steps.push_back(Now());
    }
    // Counts across workers, so a test can still read it once its worker is gone.
    static inline int stepsOfAllWorkers = 0;

    // Notes its step before it waits, so the first entry falls in the starting frame: a count of 3
    // gives entries in frames n, n + 1 and n + 2.
    Routine EveryFrame(int count) {
        for (int i = 0; i < count; ++i) {
            ++stepsOfAllWorkers;
            steps.push_back(Now());
            co_await NextFrame{};
        }
    }
    // The co_return makes this a coroutine although it never waits.
    Routine EndsAtOnce() {
        steps.push_back(Now());
        co_return;
    }
    Routine StopsEverythingThenGoesOn() {
        steps.push_back(Now());
        co_await NextFrame{};
        StopAllRoutines();  // from inside a running routine, itself included
        // Still reached: a routine that stops itself runs on to its next co_await and is not
        // resumed from there.
        steps.push_back(Now());
        co_await NextFrame{};
        steps.push_back(Now());  // never reached
    }
};

class RoutineTest : public Testing::EngineFixture {
protected:
    Worker& MakeWorker() {
        Worker* worker = nullptr;
        Build([&](Scene& scene) { worker = &scene.CreateObject("worker").AddComponent<Worker>(); });
        return *worker;
    }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitAndAHalfSecondWaitResumesThirtyFramesLater) {
    Worker& worker = MakeWorker();
    RunFrames(2);
    const std::uint64_t started = Frame();
    worker.StartRoutine(worker.Waits(0.5));
    // StartRoutine runs the body up to its first wait before it returns, so the entry is there
    // without a frame having run.
    EXPECT_EQ(worker.steps, (std::vector<std::uint64_t>{started}));
    RunFrames(29);
    EXPECT_EQ(worker.steps.size(), 1u);
    RunFrames(1);
    EXPECT_EQ(worker.steps, (std::vector<std::uint64_t>{started, started + 30}));
}

TEST_F(RoutineTest, ARoutineThatNeverWaitsRunsOnceAndIsGoneAtOnce) {
    Worker& worker = MakeWorker();
    const RoutineHandle handle = worker.StartRoutine(worker.EndsAtOnce());
    // The handle is true although the routine has already ended, so a true handle does not mean
    // that something is running.
    EXPECT_TRUE(handle);
    EXPECT_EQ(worker.steps.size(), 1u);
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0u);
    worker.StopRoutine(handle);  // stopping a finished routine is harmless
    RunFrames(2);
    EXPECT_EQ(worker.steps.size(), 1u);
}

TEST_F(RoutineTest, ZeroWaitsAndNextFrameResumeInTheNextFrameNeverTwiceInOne) {
    Worker& worker = MakeWorker();
    worker.StartRoutine(worker.Waits(0.0));
    worker.StartRoutine(worker.EveryFrame(3));
    const std::uint64_t started = Frame();
    RunFrames(3);
    // Both routines note the starting frame and both the next one, since a wait of zero lasts one
    // frame just as NextFrame does; the fifth entry is the third step of EveryFrame.
    EXPECT_EQ(worker.steps,
              (std::vector<std::uint64_t>{started, started, started + 1, started + 1, started + 2}));
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    Worker& worker = MakeWorker();
    worker.StartRoutine(worker.Waits(0.1));
    worker.StartRoutine(worker.WaitsReal(0.1));
    // Set right after both starts: the scaled wait has used up none of its 0.1 s and needs all 6
    // frames once time runs again.
    GetEngine().Clock().SetTimeScale(0.0f);
    RunFrames(60);
    EXPECT_EQ(worker.steps.size(), 2u) << "the scaled wait's first step and the real-time wait's end";
    GetEngine().Clock().SetTimeScale(1.0f);
    RunFrames(6);
    EXPECT_EQ(worker.steps.size(), 3u);
}

TEST_F(RoutineTest, StopAllRoutinesLeavesDelayedCallsAloneAlsoFromInsideARoutine) {
    Worker& worker = MakeWorker();
    // Due at frame 30, long after the routines were stopped in the first frame, so the 40 frames
    // show that the call outlives them.
    worker.Invoke([&worker] { ++worker.delayedCalls; }, 0.5f);
    // The order of the two starts matters: the stopper resumes first and cuts off the second step
    // of EveryFrame, which leaves 2 + 1 entries.
    worker.StartRoutine(worker.StopsEverythingThenGoesOn());
    worker.StartRoutine(worker.EveryFrame(100));
    RunFrames(40);
    EXPECT_EQ(worker.delayedCalls, 1);
    // Both ran to their first wait; next frame the stopper resumed first and stopped both.
    EXPECT_EQ(worker.steps.size(), 3u);
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, NothingRunsAfterItsOwnerIsDestroyedAndDeactivationEndsRoutinesButNotCalls) {
    Worker& doomed = MakeWorker();
    int calls = 0;
    doomed.StartRoutine(doomed.EveryFrame(100));
    doomed.Invoke([&calls] { ++calls; }, 0.1f);
    GetEngine().Destroy(doomed.GetSceneObject());
    // The call would be due after 6 frames, so a count of 0 after 20 means that it was dropped and
    // is not merely late.
    RunFrames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0u);
    EXPECT_EQ(GetEngine().Routines().PendingCallCount(), 0u);

    Worker& hidden = MakeWorker();
    hidden.StartRoutine(hidden.EveryFrame(100));
    hidden.Invoke([&calls] { ++calls; }, 0.1f);
    // Hiding ends the routine, which keeps the one entry from its start, while the call still
    // fires within the 10 frames.
    hidden.GetSceneObject().SetActive(false);
    RunFrames(10);
    EXPECT_EQ(hidden.steps.size(), 1u);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, AnOwnerDestroyedEarlierInTheFrameRunsNoRoutineStepOrDelayedCall) {
    Worker& worker = MakeWorker();
    int calls = 0;
    worker.StartRoutine(worker.EveryFrame(100));
    worker.Invoke([&calls] { ++calls; }, 0.0f);
    // The worker may be gone after the frame, so the shared counter is read instead of steps; only
    // its change counts, because other tests add to it as well.
    const int stepsBefore = Worker::stepsOfAllWorkers;
    // Between the behaviours' pass and the routines: the destroy is requested, not yet done.
    GetEngine().duringFrame = [&] { GetEngine().Destroy(worker.GetSceneObject()); };
    RunFrames(1);
    // Cleared because the callback refers to a local of this test and a later frame would call it
    // again.
    GetEngine().duringFrame = nullptr;
    EXPECT_EQ(Worker::stepsOfAllWorkers, stepsBefore);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Tollmere::Platform
