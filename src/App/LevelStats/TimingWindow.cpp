#include "App/LevelStats/TimingWindow.h"

#include <algorithm>
#include <optional>

namespace Tollmere::App {

namespace {

constexpr float kSamePoint = 0.01f;

bool Same(glm::vec2 a, glm::vec2 b) {
    return glm::length(a - b) <= kSamePoint;
}

// `solution` with train `train` shifted by `pairs` stroke pairs (later when positive); empty when
// no drawing makes that shift.
std::optional<LevelSolution> Shifted(const LevelSolution& solution, int train, int pairs, float spacing) {
    LevelSolution shifted = solution;
    LevelSolution::Route* own = nullptr;
    for (LevelSolution::Route& route : shifted.routes) {
        own = route.train == train ? &route : own;
    }
    if (!own || own->path.empty()) {
        return std::nullopt;
    }
    if (pairs > 0) {
        own->path = DelayedPath(own->path, pairs, spacing);
        return shifted;
    }
    // Earlier: every other drawn train later instead.
    if (shifted.routes.size() < 2) {
        return std::nullopt;
    }
    for (LevelSolution::Route& route : shifted.routes) {
        if (route.train != train) {
            route.path = DelayedPath(route.path, -pairs, spacing);
        }
    }
    return shifted;
}

}  // namespace

std::vector<glm::vec2> DelayedPath(const std::vector<glm::vec2>& path, int pairs, float spacing) {
    if (path.empty() || pairs <= 0) {
        return path;
    }
    glm::vec2 ahead{0.0f, 1.0f};
    for (const glm::vec2 point : path) {
        if (!Same(point, path.front())) {
            ahead = glm::normalize(point - path.front());
            break;
        }
    }
    // Strokes twice the spacing long, from half a spacing behind the start: wherever the last
    // waypoint lies within half a spacing of the start, each stroke places exactly one waypoint
    // and each pair leaves the last one where it was, so the rest of the route is laid as before.
    const glm::vec2 back = path.front() - ahead * (spacing * 0.5f);
    const glm::vec2 forth = back + ahead * (spacing * 2.0f);
    std::vector<glm::vec2> delayed{path.front(), back};
    for (int i = 0; i < pairs; ++i) {
        delayed.push_back(forth);
        delayed.push_back(back);
    }
    delayed.insert(delayed.end(), path.begin(), path.end());
    return delayed;
}

int MeasureTimingWindow(const SessionOptions& options, int index, const LevelSolution& solution, int most,
                        std::size_t& plays) {
    const float spacing = options.content.game.levelScene.spaceBetweenWayPoints;
    int window = most;
    for (const LevelSolution::Route& route : solution.routes) {
        for (const int sign : {1, -1}) {
            for (int waypoints = 2; waypoints <= window; waypoints += 2) {
                const std::optional<LevelSolution> shifted =
                    Shifted(solution, route.train, sign * waypoints / 2, spacing);
                if (!shifted) {
                    break;
                }
                ++plays;
                if (!PlayLevel(options, index, *shifted).WonWithThreeStars()) {
                    window = waypoints - 2;
                    break;
                }
            }
        }
    }
    return window;
}

}  // namespace Tollmere::App
