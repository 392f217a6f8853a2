/*
 * Keeps a body's settings and velocities in its own fields and passes changes on to the physics
 * world while it belongs to one. The setters ask the world for permission, store the value, then
 * notify the world, so a value set before activation waits in the fields. Velocities are read back
 * from the world when there is one. Activation hands the body to the context's physics world, and
 * deactivation or destruction takes it out.
 */
#include "Platform/Physics/RigidBody.h"

#include <string>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

RigidBody::~RigidBody() {
    // Reached with a world only outside the lifecycle; the colliders then just leave it.
    if (_world) {
        _world->RemoveBody(*this, false);
    }
}

void RigidBody::SetKinematic(bool isKinematic) {
    // Setting the value it already has returns before the world is asked, so that is not a refused
    // change even while the world is locked.
    if (_isKinematic == isKinematic || !WorldAllows("RigidBody::SetKinematic")) {
        return;
    }
    _isKinematic = isKinematic;
    if (_world) {
        _world->OnBodySettingsChanged(*this);
    }
}

void RigidBody::SetUseGravity(bool useGravity) {
    if (_useGravity == useGravity || !WorldAllows("RigidBody::SetUseGravity")) {
        return;
    }
    _useGravity = useGravity;
    if (_world) {
        _world->OnBodySettingsChanged(*this);
    }
}

void RigidBody::SetMass(float mass) {
    if (!WorldAllows("RigidBody::SetMass")) {
        return;
    }
    // Written as a negated comparison so that NaN is refused along with zero and negative masses.
    if (!(mass > 0.0f)) {
        GetSceneObject().GetScene().Context().GetLog().Write(
            "Rigid body on \"" + GetSceneObject().Name() + "\" was given mass " + std::to_string(mass) +
            "; a mass must be positive, it stays " + std::to_string(_mass) + ".");
        return;
    }
    _mass = mass;
    if (_world) {
        _world->OnBodySettingsChanged(*this);
    }
}

glm::vec3 RigidBody::Velocity() const {
    return _world ? _world->BodyVelocity(*this) : _velocity;
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    if (!WorldAllows("RigidBody::SetVelocity")) {
        return;
    }
    // Both velocity fields must be current when the world applies them, so the angular one is
    // first refreshed from the world; otherwise a stale stored spin would go along with the new
    // velocity.
    _velocity = velocity;
    _angularVelocity = AngularVelocity();
    if (_world) {
        _world->ApplyVelocities(*this);
    }
}

glm::vec3 RigidBody::AngularVelocity() const {
    return _world ? _world->BodyAngularVelocity(*this) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (!WorldAllows("RigidBody::SetAngularVelocity")) {
        return;
    }
    _velocity = Velocity();
    _angularVelocity = angularVelocity;
    if (_world) {
        _world->ApplyVelocities(*this);
    }
}

void RigidBody::MovePosition(const glm::vec3& position) {
    // Only records the target, so it needs no permission from the world; a second call before the
    // target is used replaces the first.
    _targetPosition = position;
}

void RigidBody::MoveRotation(const glm::quat& rotation) {
    _targetRotation = glm::normalize(rotation);
}

void RigidBody::AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier) {
    if (!_world || _isKinematic || !(radius > 0.0f)) {
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    const float distance = glm::length(position - centre);
    if (distance >= radius) {
        return;
    }
    // With force 10, radius 4 and distance 1 the strength is 10 * (1 - 0.25) = 7.5. It is added
    // straight to the velocity, so mass plays no part.
    const float strength = force * (1.0f - distance / radius);
    const glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A body right at the shifted centre has no direction to normalise, so it is thrown straight
    // up.
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    SetVelocity(Velocity() + direction * strength);
}

bool RigidBody::WorldAllows(const char* what) const {
    // A body outside any world may be changed freely.
    return !_world || _world->MayChange(what);
}

void RigidBody::OnActivate() {
    GetSceneObject().GetScene().Context().Physics().AddBody(*this);
}

void RigidBody::OnDeactivate() {
    if (_world) {
        _world->RemoveBody(*this);
    }
}

void RigidBody::OnHierarchyChanged() {
    if (_world) {
        _world->OnBodyHierarchyChanged(*this);
    }
}

}  // namespace Tollmere::Platform
