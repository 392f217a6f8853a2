#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "App/Bot/LevelSolution.h"

namespace Tollmere::App {

// The waypoints a drawing lays along a finger path: the first where the finger starts, then
// one every `spacing` along the path, as the route drawing lays them.
std::vector<glm::vec2> WaypointsAlong(const std::vector<glm::vec2>& path, float spacing);

// Whether a person can draw every route of the solution in one stroke: the waypoints it lays
// never turn sharper than a stroke does (App/Bot/RouteShape.h).
bool IsDrawnInOneStroke(const LevelSolution& solution, float spacing);

}  // namespace Tollmere::App
