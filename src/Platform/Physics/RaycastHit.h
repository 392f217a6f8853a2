#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace Tollmere::Platform {

class Collider;

inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

// What a ray cast found. The collider pointer is valid for the call that produced it only.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace Tollmere::Platform
