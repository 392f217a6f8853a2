/*
 * Chooses where a level's camera stands and tells where world points land on the design screen. A
 * camera given by the level is used as it is, without a framing test. Otherwise LevelCameraPose
 * searches for a distance, trying each candidate with Fits, which relies on the same projection
 * that other code can call.
 */
#include "Content/LevelCamera.h"

#include <cmath>

#include "Platform/Core/EngineContext.h"

namespace Tollmere::Content {

namespace {

constexpr float kWidth = static_cast<float>(Platform::EngineContext::kDefaultScreenWidth);
constexpr float kHeight = static_cast<float>(Platform::EngineContext::kDefaultScreenHeight);
// The framed ground keeps this share of the screen free at its edges.
constexpr float kFramingMargin = 0.06f;
constexpr float kNearestDepth = 0.5f;

glm::quat LookRotation(glm::vec3 direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

// All eight points must pass. With a margin of 0.06 the limit is 0.94 of the way from the centre
// to an edge, so on a width of 1080 x must lie between 32.4 and 1047.6.
bool Fits(const CameraPose& camera, const glm::vec3 (&points)[8]) {
    for (const glm::vec3& point : points) {
        const glm::vec3 screen = ProjectOnDesignScreen(camera, point);
        if (screen.z < kNearestDepth) {
            return false;
        }
        const glm::vec2 normalised{screen.x / kWidth * 2.0f - 1.0f, screen.y / kHeight * 2.0f - 1.0f};
        if (std::abs(normalised.x) > 1.0f - kFramingMargin ||
            std::abs(normalised.y) > 1.0f - kFramingMargin) {
            return false;
        }
    }
    return true;
}

}  // namespace

glm::vec3 ProjectOnDesignScreen(const CameraPose& camera, glm::vec3 world) {
    const glm::vec3 local = glm::inverse(camera.rotation) * (world - camera.position);
    // Keeps the divisions below finite for a point level with the camera. The returned depth is
    // the untouched one, and callers must check it, since points behind the camera project
    // mirrored.
    const float depth = std::abs(local.z) < 1e-6f ? (local.z < 0.0f ? -1e-6f : 1e-6f) : local.z;
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f) * depth;
    const float halfWidth = halfHeight * kWidth / kHeight;
    return {(local.x / halfWidth + 1.0f) * 0.5f * kWidth, (local.y / halfHeight + 1.0f) * 0.5f * kHeight,
            local.z};
}

bool IsOnDesignScreen(const CameraPose& camera, glm::vec3 world) {
    const glm::vec3 screen = ProjectOnDesignScreen(camera, world);
    return screen.z > 0.0f && screen.x >= 0.0f && screen.x <= kWidth && screen.y >= 0.0f &&
           screen.y <= kHeight;
}

CameraPose LevelCameraPose(const LevelDefinition& level, const LevelSceneValues& values) {
    CameraPose pose;
    if (level.camera.given) {
        pose.position = level.camera.position;
        pose.fieldOfView = level.camera.fieldOfView;
        pose.rotation = level.camera.lookAt ? LookRotation(*level.camera.lookAt - level.camera.position)
                                            : glm::quat(glm::radians(level.camera.rotationDegrees));
        return pose;
    }
    pose.fieldOfView = values.cameraFieldOfView;
    pose.rotation = glm::quat(glm::radians(glm::vec3(values.cameraPitch, 0.0f, 0.0f)));
    const glm::vec2 centre = level.board.groundCentre;
    const glm::vec2 half = level.board.groundSize * 0.5f;
    // The ground's corners, and the same one unit up, where the trains' roofs are.
    glm::vec3 points[8];
    // The bits of i pick the corner: 5 is binary 101, giving +x, -z and height 1.
    for (int i = 0; i < 8; ++i) {
        const float x = centre.x + ((i & 1) ? half.x : -half.x);
        const float z = centre.y + ((i & 2) ? half.y : -half.y);
        points[i] = {x, (i & 4) ? 1.0f : 0.0f, z};
    }
    const glm::vec3 target{centre.x, 0.0f, centre.y};
    const glm::vec3 forward = pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Backing off along the view line only shrinks the ground on screen, so the nearest
    // distance that fits is found by halving.
    float near = 0.1f;
    float far = 10000.0f;
    // `far` moves only to distances that fit and `near` only to ones that do not, so sixty
    // halvings close in on the boundary.
    for (int i = 0; i < 60; ++i) {
        const float middle = 0.5f * (near + far);
        pose.position = target - forward * middle;
        (Fits(pose, points) ? far : near) = middle;
    }
    // The last distance tried may have failed, so the pose is set again from `far`.
    pose.position = target - forward * far;
    return pose;
}

}  // namespace Tollmere::Content
