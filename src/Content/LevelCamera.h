#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::Content {

struct CameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 50.0f;
};

// The level's camera: the file's own, or one pitched down over the ground's centre and backed
// off until the whole ground fits the portrait screen.
CameraPose LevelCameraPose(const LevelDefinition& level, const LevelSceneValues& values);

// A world point on the portrait design screen (1080 x 1920): pixels from the bottom left, and the
// depth in front of the camera. The same projection as the engine's camera.
glm::vec3 ProjectOnDesignScreen(const CameraPose& camera, glm::vec3 world);
bool IsOnDesignScreen(const CameraPose& camera, glm::vec3 world);

}  // namespace Tollmere::Content
