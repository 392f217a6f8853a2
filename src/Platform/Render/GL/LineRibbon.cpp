/*
 * Drops repeated points, works out one sideways offset per remaining point, then joins
 * neighbouring points with two triangles per segment. Both segments at a corner use the same
 * offset, so their edges meet without a gap.
 */
#include "Platform/Render/GL/LineRibbon.h"

#include <algorithm>

namespace Tollmere::Platform {

namespace {

// Compared with a squared length, so points closer than 0.00001 in x-z count as one.
constexpr float kSamePointSquared = 1e-10f;

// The unit vector to the left of a direction in the x-z plane, as seen from above.
glm::vec3 SideOf(glm::vec3 from, glm::vec3 to) {
    // The two points must differ in x-z, or normalising would divide by zero; the filter in
    // AppendRibbon ensures it.
    const glm::vec2 direction = glm::normalize(glm::vec2(to.x - from.x, to.z - from.z));
    return {-direction.y, 0.0f, direction.x};
}

}  // namespace

void AppendRibbon(const std::vector<glm::vec3>& points, float width, float lift,
                  std::vector<glm::vec3>& triangles) {
    std::vector<glm::vec3> kept;
    kept.reserve(points.size());
    for (const glm::vec3& point : points) {
        if (kept.empty()) {
            kept.push_back(point);
            continue;
        }
        // Measured from the last point kept, so tiny steps add up until one is kept.
        const glm::vec2 step(point.x - kept.back().x, point.z - kept.back().z);
        if (glm::dot(step, step) > kSamePointSquared) {
            kept.push_back(point);
        }
    }
    if (kept.size() < 2 || width <= 0.0f) {
        return;
    }

    const float halfWidth = width * 0.5f;
    std::vector<glm::vec3> offsets(kept.size());
    offsets.front() = SideOf(kept[0], kept[1]) * halfWidth;
    offsets.back() = SideOf(kept[kept.size() - 2], kept.back()) * halfWidth;
    for (std::size_t i = 1; i + 1 < kept.size(); ++i) {
        const glm::vec3 before = SideOf(kept[i - 1], kept[i]);
        const glm::vec3 after = SideOf(kept[i], kept[i + 1]);
        const glm::vec3 sum = before + after;
        if (glm::dot(sum, sum) < 1e-6f) {
            offsets[i] = before * halfWidth;  // the line turns straight back
            continue;
        }
        const glm::vec3 miter = glm::normalize(sum);
        // Dividing by the cosine of half the turn keeps the width even: at a right angle, width 2
        // gives 1 / 0.707 = 1.41. The cap takes over once the cosine falls below 0.25.
        const float length = std::min(halfWidth / std::max(glm::dot(miter, before), 1e-3f), 2.0f * width);
        offsets[i] = miter * length;
    }

    const glm::vec3 up(0.0f, lift, 0.0f);
    for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
        const glm::vec3 leftA = kept[i] + offsets[i] + up;
        const glm::vec3 rightA = kept[i] - offsets[i] + up;
        const glm::vec3 leftB = kept[i + 1] + offsets[i + 1] + up;
        const glm::vec3 rightB = kept[i + 1] - offsets[i + 1] + up;
        triangles.insert(triangles.end(), {leftA, rightA, rightB, leftA, rightB, leftB});
    }
}

}  // namespace Tollmere::Platform
