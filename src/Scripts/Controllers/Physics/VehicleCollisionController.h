#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Transform.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Controllers {
class VehicleController;
class EndStopController;
}  // namespace Tollmere::Scripts::Controllers

namespace Tollmere::Scripts::Controllers::Physics {

// On a train's root: receives the locomotive's contacts and sorts them by the other collider's
// tag: its own end stop (arrival, once per attempt), obstacles, locomotives and other trains'
// wagons (crashes). A crash hands the train's pieces to the physics engine, blown apart, once
// per train.
class VehicleCollisionController : public Platform::Behaviour {
public:
    float explosionForce = 10.0f;
    float explosionRadius = 5.0f;
    float upwardsModifier = 1.0f;

    void OnTriggerBegin(Platform::Collider& other) override;
    void OnTriggerEnd(Platform::Collider& other) override;

    void Crash(Platform::Transform* locomotive, const std::vector<Platform::Ref<Platform::Transform>>& wagons,
               bool isVehicle);
    void WagonCrash(Platform::Transform* locomotive,
                    const std::vector<Platform::Ref<Platform::Transform>>& wagons,
                    Platform::Transform* crashedWagon, glm::vec3 impactPosition);

    bool IsCrashed() const { return _isCrashed; }
    bool IsStopped() const { return _isStopped; }
    bool HasArrived() const { return _hasArrived; }

    static constexpr float kLocomotiveMass = 1.0f;
    static constexpr float kObstacleCrashLocomotiveMass = 10.0f;
    static constexpr float kWagonMass = 3.0f;
    static constexpr float kStruckWagonMass = 1.0f;
    static constexpr float kStruckWagonExtraForce = 10.0f;

private:
    VehicleController* GetVehicle();
    // What a beginning trigger contact means for the train: arrival or a crash.
    void ApplyContactRule(Platform::Collider& other);
    void Arrive(EndStopController& endStop);
    // A piece of the train becomes a solid dynamic body under gravity, at rest, then blown away.
    void BreakOffLocomotive(Platform::Transform& locomotive, float mass, glm::vec3 explosionCentre);
    void BreakOffWagon(Platform::Transform& wagon, float mass, float force, glm::vec3 explosionCentre);

    Platform::Ref<VehicleController> _vehicleController;
    bool _isCrashed = false;
    // Inside the own end stop's volume.
    bool _isStopped = false;
    bool _hasArrived = false;
};

}  // namespace Tollmere::Scripts::Controllers::Physics
