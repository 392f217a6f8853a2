#include "Platform/Routines/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

namespace {
// Owners are behaviours; one being destroyed gets no further step, like every other hook.
bool OwnerIsGone(ObjectId owner) {
    // The owner is looked up by id each time because it may have gone since the start. The cast is
    // unchecked, so ids passed to Start and Invoke must belong to components.
    Object* object = Object::Lookup(owner);
    return object == nullptr || static_cast<Component*>(object)->IsDestroying();
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) {
        if (entry->coroutine) {
            entry->coroutine.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    ++_started;
    // Release takes the frame out of the Routine, whose destructor would otherwise destroy it on
    // return; from here the entry owns it.
    Routine::Handle coroutine = routine.Release();
    // An empty routine returns a handle with id 0, which tests false, though it still adds to the
    // started count.
    if (!coroutine) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->owner = owner;
    entry->handle = RoutineHandle{_nextId++};
    entry->coroutine = coroutine;
    Entry& reference = *entry;
    const RoutineHandle handle = reference.handle;
    _entries.push_back(std::move(entry));
    // Runs at once up to its first wait, inside whatever call started it; a routine that ends
    // without waiting is freed in there, so its handle is read before.
    Resume(reference);
    return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    ++_resumeDepth;
    entry.coroutine.resume();
    --_resumeDepth;
    entry.running = false;
    // A routine that threw has ended at its final suspension; it never resumes again, and what
    // it threw goes on to whoever resumed it (in a frame, the frame guard).
    if (std::exception_ptr failure = std::exchange(entry.coroutine.promise().failure, nullptr)) {
        entry.dead = true;
        if (_resumeDepth == 0) {
            FreeFinished();
        }
        std::rethrow_exception(failure);
    }
    WaitState& wait = entry.coroutine.promise().wait;
    wait.start = wait.kind == WaitKind::RealSeconds ? _clock.unscaledTime : _clock.time;
    wait.startFrame = _clock.frame;
    if (entry.coroutine.done()) {
        entry.dead = true;
    }
    if (_resumeDepth == 0) {
        FreeFinished();
    }
}

// A routine that stops its own owner's routines keeps running to its next suspension, then is not
// resumed again.
void RoutineScheduler::StopAll(ObjectId owner) {
    for (auto& entry : _entries) {
        if (entry->owner == owner) {
            entry->dead = true;
        }
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : _entries) {
        // Real ids start at 1, so an empty handle matches nothing.
        if (entry->handle.id == handle.id) {
            entry->dead = true;
        }
    }
}

void RoutineScheduler::Invoke(ObjectId owner, std::function<void()> call, double seconds) {
    ++_started;
    auto delayed = std::make_unique<DelayedCall>();
    delayed->owner = owner;
    delayed->call = std::move(call);
    delayed->start = _clock.time;
    delayed->seconds = seconds;
    delayed->startFrame = _clock.frame;
    _calls.push_back(std::move(delayed));
}

void RoutineScheduler::ForgetOwner(ObjectId owner) {
    StopAll(owner);
    for (auto& call : _calls) {
        if (call->owner == owner) {
            call->dead = true;
        }
    }
    // During a resume the marks are enough; the outermost level does the sweep.
    if (_resumeDepth == 0) {
        FreeFinished();
    }
}

bool RoutineScheduler::IsDue(const WaitState& wait) const {
    // A routine that suspends in frame 10 is not considered before frame 11, even for a
    // zero-second wait.
    if (_clock.frame <= wait.startFrame) {
        return false;  // never twice in one frame
    }
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return WaitIsOver(_clock.time, wait.start, wait.seconds);
        case WaitKind::RealSeconds:
            return WaitIsOver(_clock.unscaledTime, wait.start, wait.seconds);
        case WaitKind::Until:
            // An empty predicate counts as met, since calling an empty std::function would throw.
            return !wait.predicate || wait.predicate();
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // Routines started by a resumed routine join the list but wait for the next frame.
    const std::size_t count = _entries.size();
    ++_resumeDepth;
    try {
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *_entries[i];
            if (entry.dead || entry.running || !entry.coroutine || entry.coroutine.done()) {
                continue;
            }
            if (OwnerIsGone(entry.owner)) {
                entry.dead = true;
                continue;
            }
            if (IsDue(entry.coroutine.promise().wait)) {
                Resume(entry);
            }
        }
    } catch (...) {
        --_resumeDepth;
        FreeFinished();
        throw;
    }
    --_resumeDepth;
    FreeFinished();
}

void RoutineScheduler::RunDueCalls() {
    // Calls added by a running call land beyond this count and wait for a later frame.
    const std::size_t count = _calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        DelayedCall& call = *_calls[i];
        if (call.dead) {
            continue;
        }
        if (OwnerIsGone(call.owner)) {
            call.dead = true;
            continue;
        }
        if (_clock.frame > call.startFrame && WaitIsOver(_clock.time, call.start, call.seconds)) {
            // Marked before running, so the entry is already spent if the call leads back into the
            // scheduler.
            call.dead = true;
            // The call may invoke again or destroy its owner; it is moved out first.
            std::function<void()> run = std::move(call.call);
            run();
        }
    }
    std::erase_if(_calls, [](const auto& call) { return call->dead; });
}

void RoutineScheduler::FreeFinished() {
    // A frame is freed only once it is suspended, never while it runs.
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& entry) {
        if (!entry->dead || entry->running) {
            return false;
        }
        if (entry->coroutine) {
            entry->coroutine.destroy();
        }
        return true;
    });
}

// Stopped routines drop out of this count at once, even while their frames await freeing.
std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& entry) { return !entry->dead; }));
}

std::size_t RoutineScheduler::PendingCallCount() const {
    return static_cast<std::size_t>(
        std::count_if(_calls.begin(), _calls.end(), [](const auto& call) { return !call->dead; }));
}

}  // namespace Tollmere::Platform
