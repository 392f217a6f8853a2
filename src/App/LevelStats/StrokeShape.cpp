/*
 * Turns finger paths into the waypoints they would lay, and judges from those, not from the raw
 * path points, whether a route doubles back.
 */
#include "App/LevelStats/StrokeShape.h"

#include <algorithm>

#include "App/Bot/RouteShape.h"

namespace Tollmere::App {

namespace {

// A point the spacing away may come out a hair short of it after the arithmetic.
constexpr float kSpacingSlack = 1e-4f;

}  // namespace

std::vector<glm::vec2> WaypointsAlong(const std::vector<glm::vec2>& path, float spacing) {
    std::vector<glm::vec2> waypoints;
    if (path.empty() || spacing <= 0.0f) {
        return waypoints;
    }
    glm::vec2 last = path.front();
    waypoints.push_back(last);
    for (std::size_t i = 1; i < path.size(); ++i) {
        // Measured straight from the last waypoint, not along the path. At spacing 1, the path
        // (0,0), (0,0.6), (0,2.5) lays nothing at the second point, then (0,1) and (0,2); the last
        // 0.5 is dropped.
        float remaining = glm::length(path[i] - last);
        while (remaining >= spacing - kSpacingSlack) {
            last += (path[i] - last) * (spacing / remaining);
            waypoints.push_back(last);
            remaining = glm::length(path[i] - last);
        }
    }
    return waypoints;
}

bool IsDrawnInOneStroke(const LevelSolution& solution, float spacing) {
    return std::none_of(solution.routes.begin(), solution.routes.end(),
                        [spacing](const LevelSolution::Route& route) {
                            return DoublesBack(WaypointsAlong(route.path, spacing));
                        });
}

}  // namespace Tollmere::App
