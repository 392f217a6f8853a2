#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "App/Bot/LevelSolution.h"

namespace Tollmere::App {

// A person draws a route in one stroke and cannot double back on it: no two successive
// waypoint stretches may turn by more than this.
constexpr float kSharpestDrawableTurnDegrees = 120.0f;

// The waypoints a drawing lays along a finger path: the first where the finger starts, then
// one every `spacing` along the path, as the route drawing lays them.
std::vector<glm::vec2> WaypointsAlong(const std::vector<glm::vec2>& path, float spacing);

// The sharpest turn between successive stretches of those waypoints: how many degrees, and the
// waypoint where it turns.
struct StrokeTurn {
    float degrees = 0.0f;
    glm::vec2 at{0.0f};
};
StrokeTurn SharpestTurn(const std::vector<glm::vec2>& path, float spacing);

// Whether every route of the solution can be drawn by a person in one stroke.
bool IsDrawnInOneStroke(const LevelSolution& solution, float spacing);

}  // namespace Tollmere::App
