#include "Scripts/Controllers/Physics/VehicleCollisionController.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/RigidBody.h"
#include "Scripts/Controllers/EndStopController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/HapticManager.h"
#include "Scripts/Signals/LevelSignals.h"

namespace Tollmere::Scripts::Controllers::Physics {

using Platform::SceneObject;
using Platform::Transform;

namespace {

void RaiseFailedMove(const Platform::Engine& engine) {
    if (Signals::LevelSignals* level = Signals::LevelSignals::Instance(engine)) {
        level->OnFailedMove.Raise();
    }
}

// With the trigger flag off, the piece collides with things instead of only reporting overlaps.
void MakeSolid(SceneObject& piece) {
    if (Platform::BoxCollider* box = piece.GetComponent<Platform::BoxCollider>()) {
        box->SetTrigger(false);
    }
}

}  // namespace

VehicleController* VehicleCollisionController::GetVehicle() {
    // Looked up again at each contact that needs it.
    _vehicleController = GetSceneObject().GetComponent<VehicleController>();
    return _vehicleController.Get();
}

void VehicleCollisionController::OnTriggerBegin(Platform::Collider& other) {
    // The rule changes bodies (a crash breaks trains apart, the last arrival stops every wagon),
    // which the physics world takes only once this hook has returned: the rule runs then,
    // before the next hook is called.
    Engine().Physics().WhenUnlocked([this, &other] { ApplyContactRule(other); });
}

void VehicleCollisionController::ApplyContactRule(Platform::Collider& other) {
    SceneObject& touched = other.GetSceneObject();
    if (touched.CompareTag("EndStop")) {
        if (EndStopController* endStop = touched.GetComponent<EndStopController>()) {
            Arrive(*endStop);
            return;
        }
    }
    VehicleController* vehicle = nullptr;
    if (touched.CompareTag("Obstacle")) {
        if ((vehicle = GetVehicle())) {
            vehicle->Crash(false, false, nullptr);
        }
    } else if (touched.CompareTag("Player")) {
        if ((vehicle = GetVehicle())) {
            vehicle->Crash(true, false, nullptr);
        }
    } else if (touched.CompareTag("Wagon")) {
        if ((vehicle = GetVehicle())) {
            vehicle->Crash(true, true, &touched.GetTransform());
        }
    }
}

// Leaving the own end stop clears only _isStopped. _hasArrived stays set, so driving back in does
// not deliver a second time.
void VehicleCollisionController::OnTriggerEnd(Platform::Collider& other) {
    SceneObject& touched = other.GetSceneObject();
    if (!touched.CompareTag("EndStop")) {
        return;
    }
    const EndStopController* endStop = touched.GetComponent<EndStopController>();
    const VehicleController* vehicle = GetVehicle();
    if (endStop && vehicle && endStop->stopID == vehicle->trainID) {
        _isStopped = false;
    }
}

void VehicleCollisionController::Arrive(EndStopController& endStop) {
    // Only the train's own end stop counts: another train's end stop it grazes on the way in
    // must not keep it from arriving at its own.
    VehicleController* vehicle = GetVehicle();
    if (!vehicle || vehicle->trainID != endStop.stopID) {
        return;
    }
    // A route may brush the end stop and end on it later: the train arrives, and its passengers
    // are delivered, once per attempt.
    if (_isStopped || _hasArrived) {
        return;
    }
    _isStopped = true;
    _hasArrived = true;
    // Passengers still jumping aboard are seated first, so the wagons hand over all they took.
    vehicle->CompleteSeating();
    endStop.PlaceThePassengers(vehicle->CollectPassengers());
}

void VehicleCollisionController::Crash(Transform* locomotive,
                                       const std::vector<Platform::Ref<Transform>>& wagons, bool isVehicle) {
    if (_isCrashed) {
        return;
    }
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance(Engine())) {
        haptics->PlayWarningHaptic();
    }
    RaiseFailedMove(Engine());
    // The explosion centre is the point one unit from the origin in the train's facing.
    const glm::vec3 facing = GetTransform().Forward();
    if (locomotive) {
        BreakOffLocomotive(*locomotive, isVehicle ? kLocomotiveMass : kObstacleCrashLocomotiveMass, facing);
    }
    const glm::vec3 locomotivePosition = locomotive ? locomotive->Position() : GetTransform().Position();
    for (const Platform::Ref<Transform>& ref : wagons) {
        if (Transform* wagon = ref.Get()) {
            BreakOffWagon(*wagon, kWagonMass, explosionForce, locomotivePosition);
        }
    }
    _isCrashed = true;
}

void VehicleCollisionController::WagonCrash(Transform* locomotive,
                                            const std::vector<Platform::Ref<Transform>>& wagons,
                                            Transform* crashedWagon, glm::vec3 impactPosition) {
    if (_isCrashed) {
        return;
    }
    RaiseFailedMove(Engine());
    const Transform* firstWagon = wagons.empty() ? nullptr : wagons.front().Get();
    if (locomotive) {
        const glm::vec3 centre = firstWagon ? firstWagon->Position() : impactPosition;
        BreakOffLocomotive(*locomotive, kLocomotiveMass, centre);
    }
    const glm::vec3 locomotivePosition = locomotive ? locomotive->Position() : GetTransform().Position();
    for (const Platform::Ref<Transform>& ref : wagons) {
        Transform* wagon = ref.Get();
        if (!wagon) {
            continue;
        }
        if (wagon == crashedWagon) {
            BreakOffWagon(*wagon, kStruckWagonMass, explosionForce + kStruckWagonExtraForce, impactPosition);
        } else {
            BreakOffWagon(*wagon, kWagonMass, explosionForce, locomotivePosition);
        }
    }
    _isCrashed = true;
}

// The train drives on the root's rigid body, so the locomotive needs one of its own before physics
// can throw it.
void VehicleCollisionController::BreakOffLocomotive(Transform& locomotive, float mass,
                                                    glm::vec3 explosionCentre) {
    SceneObject& piece = locomotive.GetSceneObject();
    Platform::RigidBody& body = piece.AddComponent<Platform::RigidBody>();
    body.SetKinematic(false);
    body.SetUseGravity(true);
    body.SetMass(mass);
    body.SetVelocity(glm::vec3(0.0f));
    MakeSolid(piece);
    body.AddExplosionForce(explosionForce, explosionCentre, explosionRadius, upwardsModifier);
}

// The body added in VehicleController::Init is reused here; a wagon without one is left as it is.
void VehicleCollisionController::BreakOffWagon(Transform& wagon, float mass, float force,
                                               glm::vec3 explosionCentre) {
    SceneObject& piece = wagon.GetSceneObject();
    Platform::RigidBody* body = piece.GetComponent<Platform::RigidBody>();
    if (!body) {
        return;
    }
    body->SetVelocity(glm::vec3(0.0f));
    body->SetUseGravity(true);
    body->SetMass(mass);
    MakeSolid(piece);
    body->AddExplosionForce(force, explosionCentre, explosionRadius, upwardsModifier);
}

}  // namespace Tollmere::Scripts::Controllers::Physics
