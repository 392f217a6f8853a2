#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btBoxShape;

namespace Tollmere::Platform {

class Collider;
class SceneObject;

struct ColliderPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
};

// The collider's box centre and rotation in the unscaled frame of its body's object (or of the
// world when body is null), and its half extents after the object's lossy scale. Composed from
// local transforms below the body only, so a body that moves leaves its children's poses
// bit-identical and their compound untouched.
ColliderPose ComputeColliderPose(const Collider& collider, const SceneObject* body);

// Sum of the change counts of the object's transform and of every ancestor's. Counts only
// grow, so an unchanged stamp means no transform on the chain changed (re-parenting is
// reported separately).
std::uint64_t ChainStamp(const SceneObject& object);

// The stamp of what ComputeColliderPose reads: the change counts from the collider's object up
// to its body's (excluded), and above that only the scale counts. A body that moves leaves its
// colliders' stamps as they were, so their poses are not composed again every step.
std::uint64_t ColliderStamp(const SceneObject& owner, const SceneObject* body);

// Sets a box to the half extents, margin included; small boxes get a small margin so that the
// box keeps its size.
void ApplyHalfExtents(btBoxShape& shape, const glm::vec3& halfExtents);

}  // namespace Tollmere::Platform
