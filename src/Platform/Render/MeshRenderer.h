#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

// `Disc` is a flat round face lying in the object's x-z plane and facing up, for marks painted
// on a surface: a cylinder's sides and underside would cost a software rasteriser four times
// the triangles for nothing seen. `Shadow` is a soft dark disc lying the same way, opaque at its
// centre and fading to nothing at its rim; it is always blended and is drawn a little way along
// the scene's light, as the shadow of what stands over it would fall. Both ignore `size.y`.
enum class MeshShape { Box, Cylinder, Capsule, Sphere, Shadow, Disc };

// A further shape drawn with a renderer, in its object's local space: moved by `offset`, turned
// by `rotation`, scaled by `size`.
struct MeshPart {
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec4 colour{1.0f};
};

// One procedural shape drawn at its object's transform: scaled by `size`, shifted by `offset`
// in the object's local space, lit, in `colour`; then its `parts`, so that a piece of several
// shapes is one component that is shown, hidden and moved as one. The label (a train's number,
// say) is drawn on top of the first shape, facing the camera. Cylinders and capsules stand
// along local +Y.
class MeshRenderer final : public Component {
public:
    bool enabled = true;
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 colour{1.0f};
    std::vector<MeshPart> parts;
    std::string label;
    // A label that gives way moves up the screen, clear of every label that does not, where the
    // two would overlap: a moving piece's number never hides the number of the place it is on.
    bool labelGivesWay = false;
};

// Whether a shape is blended over what is behind it rather than drawn opaque: a shadow always,
// anything else when its colour lets some through.
inline bool IsBlended(MeshShape shape, glm::vec4 colour) {
    return shape == MeshShape::Shadow || colour.w < 0.999f;
}

}  // namespace Tollmere::Platform
