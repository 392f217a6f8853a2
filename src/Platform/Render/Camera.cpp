/*
 * Finds the scene's main camera and converts between screen pixels, world points, rays and
 * matrices. The conversions share the half-extent of the view at depth 1, which grows in
 * proportion to depth, and take the screen size from the engine context on every call, so a
 * resized window needs no update here. Pose comes from the transform's position and rotation only.
 */
#include "Platform/Render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"

namespace Tollmere::Platform {

namespace {
// Depths closer to zero than this are pushed out to it, so a point in the camera's own plane
// projects far off screen instead of dividing by zero.
constexpr float kSmallestDepth = 1e-6f;
glm::vec2 ScreenSizeOf(const EngineContext& engine) {
    return {static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight())};
}

// The first active main camera at or below `object`, in the order Scene::ActiveObjects lists
// them. Asked every frame: it stops at the first one and gathers no list.
Camera* MainCameraIn(const SceneObject& object) {
    // Returning here drops the whole subtree, so a camera below an inactive or dying object is not
    // found even if it is active itself.
    if (!object.ActiveSelf() || object.IsDestroying()) {
        return nullptr;
    }
    // The object's own components come before its children, which makes the search pre-order.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Camera* camera = ComponentCast<Camera>(object.GetComponentAt(i));
        if (camera && !camera->IsDestroying() && camera->isMain && camera->IsActive()) {
            return camera;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (Camera* camera = MainCameraIn(*object.GetChild(i))) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace

Camera* Camera::Main(const Scene& scene) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (Camera* camera = MainCameraIn(*scene.GetRoot(i))) {
            return camera;
        }
    }
    return nullptr;
}

Camera* Camera::Main(const std::vector<SceneObject*>& activeObjects) {
    // The list already holds active objects in order, so only the components are checked.
    for (SceneObject* object : activeObjects) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Camera* camera = ComponentCast<Camera>(object->GetComponentAt(i));
            if (camera && !camera->IsDestroying() && camera->isMain && camera->IsActive()) {
                return camera;
            }
        }
    }
    return nullptr;
}

glm::vec2 Camera::HalfExtentAtUnitDepth() const {
    // The field of view spans the full height, hence the half angle: 60 degrees gives tan(30) =
    // 0.577, and a 1920 by 1080 screen widens that to about 1.026 across.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec2 screen = ScreenSizeOf(Context());
    return {halfHeight * screen.x / screen.y, halfHeight};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const glm::vec2 size = ScreenSizeOf(Context());
    // Pixels become -1 to 1 across the screen: on a width of 1920, x = 0 gives -1, 960 gives 0 and
    // 1920 gives 1.
    const glm::vec2 normalised{screen.x / size.x * 2.0f - 1.0f, screen.y / size.y * 2.0f - 1.0f};
    const glm::vec2 extent = HalfExtentAtUnitDepth() * screen.z;
    const glm::vec3 local{normalised.x * extent.x, normalised.y * extent.y, screen.z};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const Transform& transform = GetTransform();
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    float depth = local.z;
    if (std::abs(depth) < kSmallestDepth) {
        // Keeps the sign, so a point just behind the camera's plane is still treated as behind.
        depth = depth < 0.0f ? -kSmallestDepth : kSmallestDepth;
    }
    const glm::vec2 extent = HalfExtentAtUnitDepth() * depth;
    const glm::vec2 normalised{local.x / extent.x, local.y / extent.y};
    const glm::vec2 size = ScreenSizeOf(Context());
    // Returns the true local depth, not the one pushed away from zero. For a point behind the
    // camera the negative depth also flips the sign of both normalised coordinates, so its pixels
    // are mirrored; check z before using them.
    return {(normalised.x + 1.0f) * 0.5f * size.x, (normalised.y + 1.0f) * 0.5f * size.y, local.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    // The direction comes from the point at depth 1, so a near plane at zero still gives one.
    const glm::vec3 position = GetTransform().Position();
    const glm::vec3 direction = glm::normalize(ScreenToWorldPoint({screen, 1.0f}) - position);
    const glm::vec3 forward = GetTransform().Forward();
    // The near plane is nearClip away along the forward axis, which is further along a slanted
    // ray. With nearClip 0.3 and a dot product of 0.5, the ray starts 0.6 from the camera.
    return Ray{position + direction * (nearClip / glm::dot(direction, forward)), direction};
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // Rotation is applied first, then translation, giving camera to world; the view matrix is its
    // inverse.
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const glm::vec2 screen = ScreenSizeOf(Context());
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), screen.x / screen.y, nearClip, farClip);
}

}  // namespace Tollmere::Platform
