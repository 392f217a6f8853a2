#pragma once

// The world's private records of its components' Bullet objects. Only the physics sources
// include this file.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tollmere::Platform {

class Collider;
class RigidBody;
struct BodyEntry;

// Collision filter groups. Every object gets an explicit group and mask: Bullet's defaults
// would keep kinematic bodies from pairing with each other.
namespace FilterGroup {
inline constexpr int StaticSolid = 1 << 0;
inline constexpr int StaticTrigger = 1 << 1;
inline constexpr int DynamicSolid = 1 << 2;
inline constexpr int KinematicSolid = 1 << 3;
inline constexpr int BodyTrigger = 1 << 4;
inline constexpr int Query = 1 << 5;

// Symmetric: a pair forms when each side's mask holds the other's group. Static with static
// never pairs, and solid kinematic or static with solid kinematic or static has no event, so
// those pairs are not formed at all.
inline constexpr int StaticSolidMask = DynamicSolid | BodyTrigger | Query;
inline constexpr int StaticTriggerMask = DynamicSolid | KinematicSolid | BodyTrigger | Query;
inline constexpr int DynamicSolidMask =
    StaticSolid | StaticTrigger | DynamicSolid | KinematicSolid | BodyTrigger | Query;
inline constexpr int KinematicSolidMask = StaticTrigger | DynamicSolid | BodyTrigger | Query;
inline constexpr int BodyTriggerMask =
    StaticSolid | StaticTrigger | DynamicSolid | KinematicSolid | BodyTrigger | Query;
}  // namespace FilterGroup

// What a Bullet object's user index says it is; its user pointer is the matching entry.
enum class ObjectRole : int { StaticCollider = 1, BodySolids = 2, BodyTriggers = 3 };

struct ColliderEntry {
    Collider* collider = nullptr;
    // Given by the world as the collider joins it; orders the collider's contact pairs.
    std::uint64_t serial = 0;
    std::unique_ptr<btBoxShape> shape;
    // Exactly one placement: a static object of its own, or a child of a body's compound.
    std::unique_ptr<btCollisionObject> staticObject;
    BodyEntry* body = nullptr;
    bool inTriggerCompound = false;
    int childIndex = -1;
    std::size_t registryIndex = 0;

    // Pose as last given to Bullet: in the body's frame, or in the world when static.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
    std::uint64_t stamp = 0;
    bool dirty = true;
};

struct BodyEntry {
    RigidBody* body = nullptr;
    std::unique_ptr<btCompoundShape> solids;
    std::unique_ptr<btCompoundShape> triggers;
    std::unique_ptr<btRigidBody> rigidBody;
    // Triggers ride on an object of their own without contact response, posed with the body.
    std::unique_ptr<btCollisionObject> triggerObject;
    std::vector<ColliderEntry*> solidChildren;
    std::vector<ColliderEntry*> triggerChildren;
    bool triggerObjectInWorld = false;
    bool kinematicInWorld = false;
    bool rigidBodyInWorld = false;
    std::size_t registryIndex = 0;

    // The object's world pose as last copied in or written back.
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::uint64_t stamp = 0;
    bool dirty = true;
};

inline btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace Tollmere::Platform
