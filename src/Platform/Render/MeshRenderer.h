#pragma once

#include <glm/glm.hpp>
#include <string>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

enum class MeshShape { Box, Cylinder, Capsule, Sphere };

// One procedural shape drawn at its object's transform: scaled by `size`, shifted by `offset`
// in the object's local space, lit, in `colour`. The label (a train's number, say) is drawn on
// top of the shape, facing the camera. Cylinders and capsules stand along local +Y.
class MeshRenderer : public Component {
public:
    bool enabled = true;
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    std::string label;
};

}  // namespace Tollmere::Platform
