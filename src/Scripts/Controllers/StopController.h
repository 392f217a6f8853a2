#pragma once

#include <vector>

#include "Platform/Core/Transform.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Controllers {

// A stop on the level board where passengers of one train number wait. It hands them out to
// the first wagon of its train that touches it, last passenger first, and reports them to the
// level once at the start.
class StopController : public Platform::Behaviour {
public:
    int stopID = 0;
    // Closed: a wagon has started boarding here; no other wagon starts, even with passengers left.
    bool isEmpty = false;
    Platform::Ref<Platform::Transform> passengerRoot;

    void OnCreate() override;
    void OnFirstFrame() override;

    // The last waiting passenger, taken off the stop, or null when none waits.
    Platform::Transform* GivePassenger();

    std::size_t WaitingCount() const { return _passengers.size(); }

private:
    Platform::Routine ReportPassengers();

    std::vector<Platform::Ref<Platform::Transform>> _passengers;
};

}  // namespace Tollmere::Scripts::Controllers
