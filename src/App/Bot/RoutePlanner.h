#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::App {

// The ways worth trying for one train, as board points [x, z] from its start into its end stop,
// best first: the shortest way through the stops of its number to its end stop around the
// obstacles and inside the drawable area (at the waypoint spacing), then the next best order of
// the stops, then detours through other parts of the board. Empty when the train cannot reach
// its end stop at all. With places to `avoid`, only the shortest way that keeps away from them
// as far as it can.
std::vector<std::vector<glm::vec2>> PlanRouteWays(const Content::LevelDefinition& level,
                                                  const Content::LevelSceneValues& values, int train,
                                                  const std::vector<glm::vec2>& avoid = {});

// What a finger draws for `way`: first `waitWaypoints` waypoints back and forth just ahead of
// the start (a wait, so that another train passes first), then the way itself at half the
// waypoint spacing, so that the drawing places a waypoint wherever the spacing allows.
std::vector<glm::vec2> FingerPathOf(const std::vector<glm::vec2>& way, int waitWaypoints, float spacing);

}  // namespace Tollmere::App
