#pragma once

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

class PhysicsWorld;
class RigidBody;
struct ColliderEntry;

// Base of every collider. A collider belongs to the nearest active RigidBody at or above its
// object; with none it is static. Only active colliders are in the world. The layer used by
// queries is the layer of the collider's own object.
//
// Settings are changed through setters, before or after activation; they take effect at once,
// and are refused (a failed check, no change) while the world is locked (see
// PhysicsWorld::IsLocked).
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    // Switching while the collider overlaps something does not begin that pair again.
    void SetTrigger(bool isTrigger);

    // The body this collider belongs to now, or null when it is static or out of the world.
    RigidBody* AttachedRigidBody() const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnHierarchyChanged() override;

    // The box the world builds for this collider, in the object's local space (unscaled).
    virtual glm::vec3 LocalCenter() const = 0;
    virtual glm::vec3 LocalSize() const = 0;

protected:
    // Checked before a setter changes anything, so that a refused call leaves the collider whole.
    bool WorldAllows(const char* what) const;
    // A shape setting changed: the world refreshes the collider's shape before its next use.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    PhysicsWorld* _world = nullptr;
    ColliderEntry* _entry = nullptr;
};

}  // namespace Tollmere::Platform
