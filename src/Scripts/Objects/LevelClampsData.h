#pragma once

#include <glm/glm.hpp>

#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Objects {

// On a level's root: the drawable area of the board (a rectangle, or a disc when
// circularPlane is set), and the level's own camera, handed to the camera shake on activation.
class LevelClampsData : public Platform::Behaviour {
public:
    // x: half-width along world x; z: bounds world z to [-z, z - 2]; y is not used.
    glm::vec3 clampData{0.0f};
    bool circularPlane = false;
    float planeRadius = 5.0f;

    void OnActivate() override;
};

}  // namespace Tollmere::Scripts::Objects
