#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

class PhysicsWorld;
struct BodyEntry;

// A body that owns the colliders at or below its object down to the next body. Dynamic bodies
// are simulated and write their pose back to their transform after each step; kinematic
// bodies follow their transform (or MovePosition / MoveRotation) and push dynamic ones.
//
// Settings are changed through setters (SetKinematic, SetUseGravity, SetMass, SetVelocity),
// before or after activation; they take effect at once, and are refused (a failed check, no
// change) while the world is locked (see PhysicsWorld::IsLocked). The body's origin is its object's
// origin, which is also the centre the body turns about.
class RigidBody : public Component {
public:
    ~RigidBody() override;

    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);
    bool UsesGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    float Mass() const { return _mass; }
    // A mass that is not positive is refused with a log line.
    void SetMass(float mass);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    // The body lands exactly on the target at the next physics step, and the object's
    // transform then reads the target.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // A velocity change away from the centre: full strength at the centre, falling linearly to
    // nothing at the radius and beyond. The direction is taken from a point upwardsModifier
    // below the centre, so a positive modifier lifts. Only dynamic bodies in the world react.
    void AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnHierarchyChanged() override;

private:
    friend class PhysicsWorld;

    // Checked before a setter changes anything, so that a refused call leaves the body whole.
    bool WorldAllows(const char* what) const;

    bool _isKinematic = false;
    bool _useGravity = true;
    float _mass = 1.0f;
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    std::optional<glm::vec3> _targetPosition;
    std::optional<glm::quat> _targetRotation;
    PhysicsWorld* _world = nullptr;
    BodyEntry* _entry = nullptr;
};

}  // namespace Tollmere::Platform
