/*
 * Forwards each static query to the physics world of whichever engine is current at the time of
 * the call and returns its answer unchanged. No world is cached here, so results follow a change
 * of engine.
 */
#include "Platform/Physics/Physics.h"

#include "Platform/Core/Engine.h"
#include "Platform/Physics/PhysicsWorld.h"

namespace Tollmere::Platform {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit& hit) {
    return Engine::Current().Physics().Raycast(origin, direction, maxDistance, layerMask, hit);
}

int Physics::OverlapSphere(const glm::vec3& centre, float radius, std::span<Collider*> buffer,
                           std::uint32_t layerMask) {
    return Engine::Current().Physics().OverlapSphere(centre, radius, buffer, layerMask);
}

glm::vec3 Physics::Gravity() {
    return Engine::Current().Physics().Gravity();
}

}  // namespace Tollmere::Platform
