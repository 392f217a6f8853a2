#include "App/Generator/WaitLoops.h"

#include <algorithm>
#include <cmath>

#include "App/LevelStats/TimingWindow.h"

namespace Tollmere::App {

namespace {

// Smaller loops come out as squares and sharper, once the drawing lays them at the spacing.
constexpr int kLeastLoopWaypoints = 6;
constexpr float kTwoPi = 6.28318531f;
// The finger goes round in steps of half the spacing, as it draws the rest of a route.
constexpr float kFingerStepOfSpacing = 0.5f;

glm::vec2 FirstDirection(const std::vector<glm::vec2>& path) {
    for (const glm::vec2 point : path) {
        if (glm::length(point - path.front()) > 0.01f) {
            return glm::normalize(point - path.front());
        }
    }
    return {0.0f, 1.0f};
}

}  // namespace

std::vector<glm::vec2> WithStartLoop(const std::vector<glm::vec2>& path, int waypoints, float spacing,
                                     float side) {
    if (path.empty()) {
        return path;
    }
    const int round = std::max(waypoints, kLeastLoopWaypoints);
    const float radius = static_cast<float>(round) * spacing / kTwoPi;
    const glm::vec2 ahead = FirstDirection(path);
    const glm::vec2 left{-ahead.y, ahead.x};
    const glm::vec2 start = path.front();
    const glm::vec2 centre = start + left * (radius * side);
    const int steps = static_cast<int>(std::ceil(kTwoPi * radius / (spacing * kFingerStepOfSpacing)));
    std::vector<glm::vec2> looped{start};
    for (int s = 1; s <= steps; ++s) {
        // From the start round the centre, leaving the start along `ahead`.
        const float angle = kTwoPi * static_cast<float>(s) / static_cast<float>(steps);
        const glm::vec2 fromCentre = -left * side;
        const glm::vec2 along = ahead;
        looped.push_back(centre + (fromCentre * std::cos(angle) + along * std::sin(angle)) * radius);
    }
    looped.insert(looped.end(), path.begin() + 1, path.end());
    return looped;
}

LevelSolution WaitsAsLoops(const LevelSolution& solution, float spacing, float side, int extraWaypoints) {
    LevelSolution looped = solution;
    for (LevelSolution::Route& route : looped.routes) {
        const int pairs = LeadingWaitPairs(route.path);
        if (pairs == 0) {
            continue;
        }
        std::vector<glm::vec2> straight{route.path.front()};
        straight.insert(straight.end(), route.path.begin() + 1 + 2 * pairs, route.path.end());
        route.path = WithStartLoop(straight, 2 * pairs + extraWaypoints, spacing, side);
    }
    return looped;
}

}  // namespace Tollmere::App
