/*
 * Composes a collider's box pose relative to its body, sums change counts to show when that pose
 * is out of date, and sizes Bullet boxes. The stamp must cover whatever the pose reads: whole
 * transforms below the body, and scale alone from the body upwards.
 */
#include "Platform/Physics/PhysicsPose.h"

#include <algorithm>

#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/PhysicsEntries.h"

namespace Tollmere::Platform {

ColliderPose ComputeColliderPose(const Collider& collider, const SceneObject* body) {
    const SceneObject& owner = collider.GetSceneObject();
    ColliderPose pose;
    glm::vec3 position = collider.LocalCenter();
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    // A non-null body must be the owner or one of its ancestors, or the walk would run past the
    // root.
    for (const SceneObject* object = &owner; object != body; object = object->Parent()) {
        const Transform& transform = object->GetTransform();
        // Scale, then rotation, then offset: unrotated, a point at 3 under scale 2 and position 1
        // lands at 7.
        position =
            transform.LocalPosition() + transform.LocalRotation() * (transform.LocalScale() * position);
        rotation = transform.LocalRotation() * rotation;
    }
    // The body's own frame is unscaled in Bullet; its scale stretches the offsets below it.
    pose.position = body ? body->GetTransform().LossyScale() * position : position;
    pose.rotation = rotation;
    pose.halfExtents = glm::abs(collider.LocalSize() * owner.GetTransform().LossyScale()) * 0.5f;
    return pose;
}

std::uint64_t ChainStamp(const SceneObject& object) {
    // With no body above, every transform on the chain counts in full.
    return ColliderStamp(object, nullptr);
}

std::uint64_t ColliderStamp(const SceneObject& owner, const SceneObject* body) {
    std::uint64_t stamp = 0;
    const SceneObject* current = &owner;
    for (; current && current != body; current = current->Parent()) {
        stamp += current->GetTransform().ChangeCount();
    }
    // Starts at the body itself; without a body, current is already null here.
    for (; current; current = current->Parent()) {
        stamp += current->GetTransform().ScaleChangeCount();
    }
    return stamp;
}

void ApplyHalfExtents(btBoxShape& shape, const glm::vec3& halfExtents) {
    constexpr float kSmallest = 1e-4f;
    const glm::vec3 half = glm::max(halfExtents, glm::vec3(kSmallest));
    // A smallest half extent of 0.1 gives a margin of 0.025 and, along that axis, an inner half
    // extent of 0.075.
    const float margin = std::min(CONVEX_DISTANCE_MARGIN, 0.25f * std::min({half.x, half.y, half.z}));
    // Set before the dimensions, because btBoxShape::setMargin adjusts the ones already stored.
    shape.setMargin(margin);
    shape.setImplicitShapeDimensions(ToBullet(half - glm::vec3(margin)));
}

}  // namespace Tollmere::Platform
