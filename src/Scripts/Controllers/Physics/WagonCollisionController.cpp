/*
 * Lets a wagon board at a stop: OnCreate looks up the wagon's controller and its train once, and
 * OnTriggerBegin uses both to judge a touched stop.
 */
#include "Scripts/Controllers/Physics/WagonCollisionController.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/Collider.h"
#include "Scripts/Controllers/StopController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Controllers/WagonController.h"

namespace Tollmere::Scripts::Controllers::Physics {

using Platform::Transform;

// The train sits two parents up: root, holder, wagon. The lookup must come before
// VehicleController::Init detaches the wagon, after which the parents no longer lead there.
void WagonCollisionController::OnCreate() {
    _wagonController = GetSceneObject().GetComponent<WagonController>();
    const Transform* holder = GetTransform().Parent();
    const Transform* root = holder ? holder->Parent() : nullptr;
    _vehicleController = root ? root->GetSceneObject().GetComponent<VehicleController>() : nullptr;
}

void WagonCollisionController::OnTriggerBegin(Platform::Collider& other) {
    Platform::SceneObject& touched = other.GetSceneObject();
    if (!touched.CompareTag("Stop")) {
        return;
    }
    StopController* stop = touched.GetComponent<StopController>();
    const VehicleController* vehicle = _vehicleController.Get();
    WagonController* wagon = _wagonController.Get();
    // GivePassenger sets isEmpty at the first handout, so a wagon arriving after that does not
    // board here.
    if (stop && vehicle && wagon && vehicle->trainID == stop->stopID && !stop->isEmpty) {
        wagon->GetPassenger(stop);
    }
}

}  // namespace Tollmere::Scripts::Controllers::Physics
