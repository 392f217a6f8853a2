/*
 * Answers ray casts and sphere overlaps, and maps Bullet objects back to collider entries. Both
 * queries first sync poses, so they see transforms changed since the last step, though not
 * kinematic targets still waiting for one. The ray cast then goes through Bullet's broadphase and
 * needs fresh bounds, while the sphere test walks the collider registry itself. Resolve is the
 * shared way from a Bullet object and child index to an entry, and contact collection relies on it
 * too.
 */
#include <algorithm>

#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/PhysicsEntries.h"
#include "Platform/Physics/PhysicsWorld.h"

namespace Tollmere::Platform {

namespace {

// The layer selects one bit, so layer 3 is tested against mask value 8. It must lie between 0 and
// 31, since a wider shift is undefined.
bool OnLayer(const Collider& collider, std::uint32_t layerMask) {
    return (layerMask & (1u << static_cast<unsigned>(collider.GetSceneObject().Layer()))) != 0;
}

// The nearest hit on a layer in the mask. Hits on other layers hand back the current closest
// fraction, so Bullet keeps looking behind them.
struct LayerRayCallback : btCollisionWorld::RayResultCallback {
    std::uint32_t layerMask = AllLayers;
    ColliderEntry* entry = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child's index here. A static box has no shape info, and
        // Resolve ignores the -1 for it.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* candidate = PhysicsWorld::Resolve(result.m_collisionObject, child);
        if (!candidate || !OnLayer(*candidate->collider, layerMask)) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        entry = candidate;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

}  // namespace

// Returns null for an object whose user index is none of the roles, and for a child index outside
// the body's list. The index is usable directly because the child lists keep the same order as the
// compounds.
ColliderEntry* PhysicsWorld::Resolve(const btCollisionObject* object, int childIndex) {
    if (!object) {
        return nullptr;
    }
    switch (static_cast<ObjectRole>(object->getUserIndex())) {
        case ObjectRole::StaticCollider:
            return static_cast<ColliderEntry*>(object->getUserPointer());
        case ObjectRole::BodySolids:
        case ObjectRole::BodyTriggers: {
            auto* body = static_cast<BodyEntry*>(object->getUserPointer());
            const auto& children = static_cast<ObjectRole>(object->getUserIndex()) == ObjectRole::BodySolids
                                       ? body->solidChildren
                                       : body->triggerChildren;
            if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= children.size()) {
                return nullptr;
            }
            return children[static_cast<std::size_t>(childIndex)];
        }
    }
    return nullptr;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& hit) {
    // Far enough for any board, near enough for single precision.
    constexpr float kLongestRay = 1.0e5f;
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN. The hit is left untouched on every false return.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) {
        return false;
    }
    // An infinite maxDistance becomes a ray of 100000 units.
    const float distance = std::min(maxDistance, kLongestRay);
    const glm::vec3 unit = direction / length;
    SyncPoses(false, true);
    RefreshStaleBounds();
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * distance);
    LayerRayCallback callback;
    callback.layerMask = layerMask;
    callback.m_collisionFilterGroup = FilterGroup::Query;
    // Triggers are reported as well as solids, since their masks also hold Query; the caller can
    // leave them out only by layer.
    callback.m_collisionFilterMask = -1;
    _world->rayTest(from, to, callback);
    if (!callback.entry) {
        return false;
    }
    // The fraction refers to the clamped ray: 0.25 of a 20 unit ray is 5 units.
    hit.distance = callback.m_closestHitFraction * distance;
    hit.point = origin + unit * hit.distance;
    hit.normal = ToGlm(callback.normal);
    hit.collider = callback.entry->collider;
    return true;
}

// Results come in registry order, not by distance, and the search stops as soon as the buffer is
// full. A radius of zero tests the point itself.
int PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, std::span<Collider*> buffer,
                                std::uint32_t layerMask) {
    if (buffer.empty() || !(radius >= 0.0f)) {
        return 0;
    }
    // Tested here against each box rather than through Bullet's broadphase, whose queries
    // allocate; bounds are left for the next ray cast or step to refresh.
    SyncPoses(false, false);
    const btVector3 point = ToBullet(centre);
    const float radiusSquared = radius * radius;
    int count = 0;
    for (const auto& owned : _colliders) {
        const ColliderEntry& entry = *owned;
        if (!OnLayer(*entry.collider, layerMask)) {
            continue;
        }
        btTransform pose;
        if (entry.staticObject) {
            pose = entry.staticObject->getWorldTransform();
        } else if (entry.body) {
            // The stored pose is relative to the body, so it is composed with the body's pose.
            // That works for triggers too, because the trigger object shares the body's pose.
            pose = entry.body->rigidBody->getWorldTransform() * ToBullet(entry.position, entry.rotation);
        } else {
            continue;
        }
        const glm::vec3 local = ToGlm(pose.invXform(point));
        // The nearest point of the box, in the box's own frame. With half extents of 0.5, a local
        // point at x 0.8 clamps to 0.5; the offset of 0.3 squares to 0.09, so a radius of 0.4
        // (0.16) touches.
        const glm::vec3 closest = glm::clamp(local, -entry.halfExtents, entry.halfExtents);
        const glm::vec3 offset = local - closest;
        if (glm::dot(offset, offset) <= radiusSquared) {
            buffer[static_cast<std::size_t>(count++)] = entry.collider;
            if (static_cast<std::size_t>(count) == buffer.size()) {
                break;
            }
        }
    }
    return count;
}

}  // namespace Tollmere::Platform
