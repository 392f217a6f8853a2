/*
 * Checks the triangles AppendRibbon produces for a line of points: six vertices for each segment
 * that has extent on the board. The tests go from a straight line to a mitred corner and then to
 * repeated, missing and reversing points. Each call gets an empty vector, so its size counts that
 * call's vertices alone.
 */
#include "Platform/Render/GL/LineRibbon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Tollmere::Platform {
namespace {

TEST(LineRibbon, AStraightLineIsOneFlatQuadOfTheWidthAboveThePoints) {
    std::vector<glm::vec3> triangles;
    AppendRibbon({{0, 0, 0}, {0, 0, 4}}, 0.5f, 0.03f, triangles);
    ASSERT_EQ(triangles.size(), 6u);
    for (const glm::vec3& point : triangles) {
        EXPECT_FLOAT_EQ(point.y, 0.03f);
        EXPECT_FLOAT_EQ(std::abs(point.x), 0.25f);
    }
}

TEST(LineRibbon, ACornerIsMitredSoBothEdgesKeepTheWidth) {
    std::vector<glm::vec3> triangles;
    AppendRibbon({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}, 1.0f, 0.0f, triangles);
    ASSERT_EQ(triangles.size(), 12u);
    // The corner's two ribbon points lie sqrt(2) half-widths from the corner, on the diagonal.
    bool foundInner = false, foundOuter = false;
    for (const glm::vec3& point : triangles) {
        const glm::vec3 fromCorner = point - glm::vec3(0, 0, 2);
        // With a width of 1 the distance is about 0.707. Vertices at the line's two ends are about
        // 2.06 away, so only the mitre points can match.
        if (std::abs(glm::length(fromCorner) - std::sqrt(2.0f) * 0.5f) < 1e-4f) {
            (fromCorner.x > 0 ? foundInner : foundOuter) = true;
        }
    }
    EXPECT_TRUE(foundInner);
    EXPECT_TRUE(foundOuter);
}

TEST(LineRibbon, RepeatedAndTooFewPointsDrawNothingBroken) {
    struct Case {
        std::vector<glm::vec3> points;
        std::size_t expectedVertices;
    };
    const Case cases[] = {
        {{}, 0},
        {{{1, 0, 1}}, 0},
        {{{1, 0, 1}, {1, 0, 1}}, 0},
        {{{1, 0, 1}, {1, 5, 1}}, 0},  // straight up: no extent on the board
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {1, 0, 1}}, 12},
        // Turning straight back must not give an infinite miter.
        {{{0, 0, 0}, {0, 0, 1}, {0, 0, 0}}, 12},
    };
    for (const Case& c : cases) {
        std::vector<glm::vec3> triangles;
        AppendRibbon(c.points, 0.2f, 0.0f, triangles);
        EXPECT_EQ(triangles.size(), c.expectedVertices) << c.points.size() << " points";
        for (const glm::vec3& point : triangles) {
            EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.z));
            // The furthest input point is about 1.41 from the origin and the half width is 0.1, so
            // 2 leaves room for a normal mitre but catches a runaway one.
            EXPECT_LE(glm::length(glm::vec2(point.x, point.z)), 2.0f);
        }
    }
}

}  // namespace
}  // namespace Tollmere::Platform
