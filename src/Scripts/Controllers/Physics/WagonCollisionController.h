#pragma once

#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Controllers {
class VehicleController;
class WagonController;
}  // namespace Tollmere::Scripts::Controllers

namespace Tollmere::Scripts::Controllers::Physics {

// On a wagon: a stop of the wagon's own train number that is still open makes the wagon board.
class WagonCollisionController : public Platform::Behaviour {
public:
    void OnCreate() override;
    void OnTriggerBegin(Platform::Collider& other) override;

private:
    Platform::Ref<WagonController> _wagonController;
    Platform::Ref<VehicleController> _vehicleController;
};

}  // namespace Tollmere::Scripts::Controllers::Physics
