#pragma once

#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "Platform/Physics/RaycastHit.h"

namespace Tollmere::Platform {

// Queries over the current engine's physics world: shorthands for the front end and tests.
class Physics {
public:
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        std::uint32_t layerMask, RaycastHit& hit);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit) {
        return Raycast(origin, direction, maxDistance, AllLayers, hit);
    }
    // Writes at most buffer.size() colliders and returns how many it wrote.
    static int OverlapSphere(const glm::vec3& centre, float radius, std::span<Collider*> buffer,
                             std::uint32_t layerMask = AllLayers);
    static glm::vec3 Gravity();
};

}  // namespace Tollmere::Platform
