#include "Platform/Routines/Behaviour.h"

#include "Platform/Core/EngineContext.h"
#include "Platform/Routines/RoutineScheduler.h"

namespace Tollmere::Platform {

Behaviour::~Behaviour() {
    ReleaseSubscriptions();
    if (HasOwner()) {
        Context().Routines().ForgetOwner(Id());
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (IsDestroying()) {
        return {};
    }
    return Context().Routines().Start(Id(), std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Context().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    Context().Routines().StopAll(Id());
}

void Behaviour::Invoke(std::function<void()> call, float seconds) {
    if (IsDestroying()) {
        return;
    }
    Context().Routines().Invoke(Id(), std::move(call), seconds);
}

SettingsStore& Behaviour::Store() const {
    return Context().Store();
}

Log& Behaviour::Log() const {
    return Context().GetLog();
}

void Behaviour::ReleaseSubscriptions() {
    // Swapped out first: a remove never calls back, but the list must not change under the loop.
    std::vector<SignalSubscription> subscriptions;
    subscriptions.swap(_subscriptions);
    // Last first, so that an operation subscribed twice comes out in the order Remove expects.
    for (auto it = subscriptions.rbegin(); it != subscriptions.rend(); ++it) {
        if (std::shared_ptr<const void> alive = it->signalLife.lock()) {
            it->remove(it->signal, it->listener, it->operation);
        }
    }
}

void Behaviour::ReleaseOnDeactivate() {
    // Routines end with their owner's activity; delayed calls do not.
    if (HasOwner()) {
        Context().Routines().StopAll(Id());
    }
    ReleaseSubscriptions();
}

}  // namespace Tollmere::Platform
