#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "App/Bot/LevelChecker.h"
#include "App/Bot/LevelSolution.h"
#include "App/GameSession.h"

namespace Tollmere::App {

// How forgiving a win is about timing: the largest even w (up to `most`) such that every drawn
// train of `solution`, made later or earlier by 2, 4, ... w waypoints before its first stop,
// still wins level `index` with 3 stars. Later is pairs of short strokes back and forth at the
// start of its route; earlier is making every other drawn train later instead. A shift that no
// drawing of these routes can make (a train alone among fixed traffic made earlier) is not tried. Shifts go
// in pairs because a pair of strokes adds exactly two waypoints wherever the drawing's last waypoint lies.
// `plays` counts the plays it took.
int MeasureTimingWindow(const SessionOptions& options, int index, const LevelSolution& solution, int most,
                        std::size_t& plays);

// A finger path made 2 x `pairs` waypoints later: that many pairs of strokes, each twice the
// spacing, forth along its first direction and back, before the path.
std::vector<glm::vec2> DelayedPath(const std::vector<glm::vec2>& path, int pairs, float spacing);

}  // namespace Tollmere::App
