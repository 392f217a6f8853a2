#include "App/LevelStats/StrokeShape.h"

#include <algorithm>
#include <cmath>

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
        float remaining = glm::length(path[i] - last);
        while (remaining >= spacing - kSpacingSlack) {
            last += (path[i] - last) * (spacing / remaining);
            waypoints.push_back(last);
            remaining = glm::length(path[i] - last);
        }
    }
    return waypoints;
}

StrokeTurn SharpestTurn(const std::vector<glm::vec2>& path, float spacing) {
    const std::vector<glm::vec2> waypoints = WaypointsAlong(path, spacing);
    StrokeTurn sharpest;
    for (std::size_t i = 2; i < waypoints.size(); ++i) {
        const glm::vec2 before = waypoints[i - 1] - waypoints[i - 2];
        const glm::vec2 after = waypoints[i] - waypoints[i - 1];
        const float lengths = glm::length(before) * glm::length(after);
        if (lengths <= 0.0f) {
            continue;
        }
        const float cosine = std::clamp(glm::dot(before, after) / lengths, -1.0f, 1.0f);
        const float degrees = glm::degrees(std::acos(cosine));
        if (degrees > sharpest.degrees) {
            sharpest = {degrees, waypoints[i - 1]};
        }
    }
    return sharpest;
}

bool IsDrawnInOneStroke(const LevelSolution& solution, float spacing) {
    return std::all_of(solution.routes.begin(), solution.routes.end(),
                       [spacing](const LevelSolution::Route& route) {
                           return SharpestTurn(route.path, spacing).degrees <= kSharpestDrawableTurnDegrees;
                       });
}

}  // namespace Tollmere::App
