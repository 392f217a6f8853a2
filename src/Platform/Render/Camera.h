#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Render/Ray.h"

namespace Tollmere::Platform {

class Scene;
class SceneObject;

// A perspective camera at its object's world pose (scale is ignored).
//
// Handedness, decided here once for the whole engine: the camera looks along its local +Z with
// local +Y up and local +X to the right of the screen. View space therefore keeps the world's
// axes as they are (x right, y up, z = depth in front of the camera), which is a left-handed
// frame; the projection is glm's left-handed one with depth mapped to [-1, 1]. No other part of
// the engine flips an axis. A camera pitched down about +X sees the board with +X to the right
// and +Z towards the top of the screen.
//
// Screen points are pixels with (0, 0) at the bottom left, sized by the engine (Engine::ScreenWidth).
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool isMain = false;
    glm::vec4 backgroundColour{0.55f, 0.74f, 0.86f, 1.0f};

    // The first active camera flagged main in the active scene, in pre-order over its roots;
    // looked up on every call, so switching layouts switches cameras. Null when there is none.
    static Camera* Main(const Scene& scene);
    // The same among a scene's active objects as Scene::ActiveObjects gives them, without
    // gathering them again (a frame's drawing already has).
    static Camera* Main(const std::vector<SceneObject*>& activeObjects);

    // screen.xy in pixels, screen.z the depth: the distance in front of the camera along its
    // forward axis (not along the ray).
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // The inverse: pixels and depth. A point behind the camera has a negative depth.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // From the near plane through the screen point, with a unit direction.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;

private:
    // Half-extents of the view at depth 1: x covers the width, y the height.
    glm::vec2 HalfExtentAtUnitDepth() const;
};

}  // namespace Tollmere::Platform
