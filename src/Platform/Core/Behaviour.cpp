/*
 * Passes routine and delayed-call requests to the current engine's scheduler under this
 * behaviour's id, which is how StopAllRoutines and the destructor reach only its own.
 */
#include "Platform/Core/Behaviour.h"

#include "Platform/Core/Engine.h"
#include "Platform/Routines/RoutineScheduler.h"

namespace Tollmere::Platform {

Behaviour::~Behaviour() {
    // A behaviour may be destroyed when there is no current engine, and then no scheduler is
    // asked.
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->Routines().ForgetOwner(Id());
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Refused with an empty handle, so teardown cannot start new work.
    if (IsDestroying()) {
        return {};
    }
    return Engine::Current().Routines().Start(Id(), std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    Engine::Current().Routines().StopAll(Id());
}

void Behaviour::Invoke(std::function<void()> call, float seconds) {
    if (IsDestroying()) {
        return;
    }
    Engine::Current().Routines().Invoke(Id(), std::move(call), seconds);
}

}  // namespace Tollmere::Platform
