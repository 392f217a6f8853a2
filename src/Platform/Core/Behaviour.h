#pragma once

#include <functional>

#include "Platform/Core/Component.h"
#include "Platform/Routines/Routine.h"

namespace Tollmere::Platform {

// Base of the game's behaviour components: a component that can run stepped routines and
// delayed calls. Routines die with the behaviour and when its object is deactivated; a delayed
// call survives StopAllRoutines and deactivation, and dies only with the behaviour.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    void Invoke(std::function<void()> call, float seconds);
};

}  // namespace Tollmere::Platform
