#pragma once

#include <array>
#include <glm/glm.hpp>

#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::Content {

// Where the boxes of a level stand at the start. The builder places its colliders from these and
// the checks test them, so what is checked is what is built.

// A box turned about the vertical axis: its centre and half-sizes on the board, its height span.
struct Footprint {
    glm::vec2 centre{0.0f};
    glm::vec2 halfSize{0.5f};  // along its own x (right) and z (forward)
    float headingDegrees = 0.0f;
    float bottom = 0.0f;
    float top = 1.0f;

    std::array<glm::vec2, 4> Corners() const;
};

// The board direction a heading faces: 0 is +z, 90 is +x.
glm::vec2 HeadingDirection(float headingDegrees);

// Offset of wagon `index` (from 0, behind the locomotive) from the train's position.
glm::vec2 WagonOffset(const TrainDefinition& train, std::size_t index, const LevelSceneValues& values);

Footprint LocomotiveFootprint(const TrainDefinition& train, const LevelSceneValues& values);
Footprint WagonFootprint(const TrainDefinition& train, std::size_t index, const LevelSceneValues& values);
Footprint StopFootprint(const StopDefinition& stop, const LevelSceneValues& values);
Footprint EndStopFootprint(const EndStopDefinition& endStop, const LevelSceneValues& values);
Footprint ObstacleFootprint(const ObstacleDefinition& obstacle);

// Boxes that share volume; boxes that only touch do not overlap.
bool Overlaps(const Footprint& a, const Footprint& b);

// Inside the area a route may be drawn in, rims included.
bool InsideDrawableArea(const BoardDefinition& board, glm::vec2 point);
bool InsideGround(const BoardDefinition& board, glm::vec2 point);
bool InsideGround(const BoardDefinition& board, const Footprint& footprint);

}  // namespace Tollmere::Content
