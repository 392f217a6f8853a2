#pragma once

#include <functional>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Signal.h"
#include "Platform/Routines/Routine.h"

namespace Tollmere::Platform {

class Log;
class SettingsStore;

// Base of the game's behaviour components: a component that can run stepped routines and
// delayed calls, and listen to signals. Routines die with the behaviour and when its object is
// deactivated; a delayed call survives StopAllRoutines and deactivation, and dies only with the
// behaviour. Subscriptions made through SubscribeTo end when the behaviour is deactivated or
// destroyed, so a listener never has to mirror its adds with removes.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    void Invoke(std::function<void()> call, float seconds);

    // The saved store and the log of this behaviour's engine.
    SettingsStore& Store() const;
    Platform::Log& Log() const;

protected:
    // Adds this behaviour's operation to the signal until ReleaseSubscriptions, deactivation or
    // destruction, whichever comes first. A behaviour being destroyed subscribes to nothing.
    template <class T, class... Args>
    void SubscribeTo(Signal<Args...>& signal, void (T::*operation)(Args...)) {
        static_assert(std::is_base_of_v<Behaviour, T>, "a behaviour subscribes its own operations");
        if (IsDestroying()) {
            return;
        }
        _subscriptions.push_back(signal.Subscribe(static_cast<T*>(this), operation));
    }

    // Takes every entry made through SubscribeTo out of its signal (signals already gone are
    // passed over).
    void ReleaseSubscriptions();

private:
    void ReleaseOnDeactivate() override;

    std::vector<SignalSubscription> _subscriptions;
};

}  // namespace Tollmere::Platform
