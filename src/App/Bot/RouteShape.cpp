#include "App/Bot/RouteShape.h"

#include <algorithm>
#include <cmath>

namespace Tollmere::App {

namespace {

// Shorter than any gap the drawing leaves between two waypoints; such a gap has no direction.
constexpr float kLeastSegment = 1e-4f;

}  // namespace

float SharpestTurnDegrees(const std::vector<glm::vec2>& waypoints) {
    float sharpest = 0.0f;
    bool haveDirection = false;
    glm::vec2 direction{0.0f};
    for (std::size_t i = 1; i < waypoints.size(); ++i) {
        const glm::vec2 segment = waypoints[i] - waypoints[i - 1];
        const float length = glm::length(segment);
        if (length < kLeastSegment) {
            continue;
        }
        const glm::vec2 next = segment / length;
        if (haveDirection) {
            const float cosine = std::clamp(glm::dot(direction, next), -1.0f, 1.0f);
            sharpest = std::max(sharpest, glm::degrees(std::acos(cosine)));
        }
        direction = next;
        haveDirection = true;
    }
    return sharpest;
}

}  // namespace Tollmere::App
