#include "Platform/Render/GL/LineRibbon.h"

#include <algorithm>

namespace Tollmere::Platform {

namespace {

constexpr float kSamePointSquared = 1e-10f;
// A miter reaches at most this many half-widths from its corner.
constexpr float kLongestMiter = 4.0f;
// Rails: each this share of the track's width, their centres this share out from the middle.
constexpr float kRailWidth = 1.0f / 6.0f;
constexpr float kRailCentre = 0.3f;
// Sleepers: this share of their spacing thick; rails this far above them.
constexpr float kSleeperThickness = 0.35f;
constexpr float kRailRise = 0.004f;

// The unit vector to the left of a direction in the x-z plane, as seen from above.
glm::vec3 SideOf(glm::vec3 from, glm::vec3 to) {
    // The two points must differ in x-z, or normalising would divide by zero; the filter in
    // AppendRibbon ensures it.
    const glm::vec2 direction = glm::normalize(glm::vec2(to.x - from.x, to.z - from.z));
    return {-direction.y, 0.0f, direction.x};
}

std::vector<glm::vec3> DistinctOnTheBoard(const std::vector<glm::vec3>& points) {
    std::vector<glm::vec3> kept;
    kept.reserve(points.size());
    for (const glm::vec3& point : points) {
        if (kept.empty()) {
            kept.push_back(point);
            continue;
        }
        const glm::vec2 step(point.x - kept.back().x, point.z - kept.back().z);
        if (glm::dot(step, step) > kSamePointSquared) {
            kept.push_back(point);
        }
    }
    return kept;
}

// For each point, the sideways step that keeps a strip's edge one unit from the line on both
// segments that meet there (the miter).
std::vector<glm::vec3> MiterSides(const std::vector<glm::vec3>& kept) {
    std::vector<glm::vec3> sides(kept.size());
    sides.front() = SideOf(kept[0], kept[1]);
    sides.back() = SideOf(kept[kept.size() - 2], kept.back());
    for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
        const glm::vec3 before = SideOf(kept[i - 1], kept[i]);
        const glm::vec3 after = SideOf(kept[i], kept[i + 1]);
        const glm::vec3 sum = before + after;
        if (glm::dot(sum, sum) < 1e-6f) {
            sides[i] = before;  // the line turns straight back
            continue;
        }
        const glm::vec3 miter = glm::normalize(sum);
        sides[i] = miter * std::min(1.0f / std::max(glm::dot(miter, before), 1e-3f), kLongestMiter);
    }
    return sides;
}

// A strip between the lateral distances `left` and `right` from the line (left of it is
// positive).
void AppendStrip(const std::vector<glm::vec3>& kept, const std::vector<glm::vec3>& sides, float left,
                 float right, float lift, std::vector<glm::vec3>& triangles) {
    const glm::vec3 up(0.0f, lift, 0.0f);
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        const glm::vec3 leftA = kept[i] + sides[i] * left + up;
        const glm::vec3 rightA = kept[i] + sides[i] * right + up;
        const glm::vec3 leftB = kept[i + 1] + sides[i + 1] * left + up;
        const glm::vec3 rightB = kept[i + 1] + sides[i + 1] * right + up;
        triangles.insert(triangles.end(), {leftA, rightA, rightB, leftA, rightB, leftB});
    }
}

}  // namespace

void AppendRibbon(const std::vector<glm::vec3>& points, float width, float lift,
                  std::vector<glm::vec3>& triangles) {
    const std::vector<glm::vec3> kept = DistinctOnTheBoard(points);
    if (kept.size() < 2 || width <= 0.0f) {
        return;
    }
    const float halfWidth = width * 0.5f;
    AppendStrip(kept, MiterSides(kept), halfWidth, -halfWidth, lift, triangles);
}

void AppendTrack(const std::vector<glm::vec3>& points, float width, float lift, float sleeperSpacing,
                 TrackTriangles& track) {
    const std::vector<glm::vec3> kept = DistinctOnTheBoard(points);
    if (kept.size() < 2 || width <= 0.0f) {
        return;
    }
    const std::vector<glm::vec3> sides = MiterSides(kept);
    for (const float centre : {kRailCentre * width, -kRailCentre * width}) {
        const float half = kRailWidth * width * 0.5f;
        AppendStrip(kept, sides, centre + half, centre - half, lift + kRailRise, track.rails);
    }
    if (sleeperSpacing <= 0.0f) {
        return;
    }
    // Sleepers at even steps along the whole line, the first half a step in; a step carries
    // over from one segment to the next, so they keep their spacing round the corners.
    const glm::vec3 up(0.0f, lift, 0.0f);
    const float halfLength = width * 0.5f;
    const float halfThickness = sleeperSpacing * kSleeperThickness * 0.5f;
    float toNext = sleeperSpacing * 0.5f;
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        const glm::vec3 from = kept[i];
        const glm::vec3 to = kept[i + 1];
        const glm::vec3 along = glm::normalize(glm::vec3(to.x - from.x, 0.0f, to.z - from.z));
        const glm::vec3 side = SideOf(from, to);
        const float length = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
        float at = toNext;
        for (; at <= length; at += sleeperSpacing) {
            const glm::vec3 centre = from + (to - from) * (at / length) + up;
            const glm::vec3 a = centre + side * halfLength - along * halfThickness;
            const glm::vec3 b = centre - side * halfLength - along * halfThickness;
            const glm::vec3 c = centre - side * halfLength + along * halfThickness;
            const glm::vec3 d = centre + side * halfLength + along * halfThickness;
            track.sleepers.insert(track.sleepers.end(), {a, b, c, a, c, d});
        }
        toNext = at - length;
    }
}

}  // namespace Tollmere::Platform
