#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Core/FrameClock.h"
#include "Platform/Core/Object.h"
#include "Platform/Routines/Routine.h"

namespace Tollmere::Platform {

// Runs stepped routines and one-shot delayed calls for their owning behaviours. Routines die
// with their owner and when it is deactivated; delayed calls die only with their owner.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock) : _clock(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(ObjectId owner, Routine routine);
    // Marks routines dead; a routine that is running right now is freed after it suspends.
    void StopAll(ObjectId owner);
    void Stop(RoutineHandle handle);
    void Invoke(ObjectId owner, std::function<void()> call, double seconds);
    // Forgets everything of an owner that is going away: its routines and its delayed calls.
    void ForgetOwner(ObjectId owner);

    // Step 4 of the frame: due routines resume, then due delayed calls run.
    void ResumeDue();
    void RunDueCalls();

    std::size_t RunningCount() const;
    std::size_t PendingCallCount() const;

    // Routines and delayed calls started since the scheduler began: tells a frame that started
    // something from one that only carried on what was running.
    std::uint64_t StartedCount() const { return _started; }

private:
    struct Entry {
        ObjectId owner;
        RoutineHandle handle;
        Routine::Handle coroutine;
        bool dead = false;
        bool running = false;
    };
    struct DelayedCall {
        ObjectId owner;
        std::function<void()> call;
        double start = 0.0;
        double seconds = 0.0;
        std::uint64_t startFrame = 0;
        bool dead = false;
    };

    void Resume(Entry& entry);
    bool IsDue(const WaitState& wait) const;
    void FreeFinished();

    const FrameClock& _clock;
    std::vector<std::unique_ptr<Entry>> _entries;
    std::vector<std::unique_ptr<DelayedCall>> _calls;
    std::uint64_t _nextId = 1;
    int _resumeDepth = 0;
    std::uint64_t _started = 0;
};

}  // namespace Tollmere::Platform
