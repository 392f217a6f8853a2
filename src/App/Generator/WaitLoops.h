#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "App/Bot/LevelSolution.h"

namespace Tollmere::App {

// A wait a person can draw: a loop at the start of the route, entered and left along the
// route's first direction, on the `side` to the left (+1) or right (-1), about `waypoints`
// waypoints round (at least 6, so that no stretch turns by more than a person can draw).
std::vector<glm::vec2> WithStartLoop(const std::vector<glm::vec2>& path, int waypoints, float spacing,
                                     float side);

// The solution with every wait the bot drew as strokes back and forth (LeadingWaitPairs) drawn
// as a loop of as many waypoints, and `extraWaypoints` more, instead.
LevelSolution WaitsAsLoops(const LevelSolution& solution, float spacing, float side, int extraWaypoints);

}  // namespace Tollmere::App
