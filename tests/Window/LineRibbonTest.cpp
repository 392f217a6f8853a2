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

// A bend of two legs, 1 and 2 long: sleepers keep their spacing along the whole line, round the
// corner, and lie across it the track's width long; the rails run either side of the middle.
TEST(LineRibbon, ATrackHasSleepersEvenlyAlongItAndTwoRailsEitherSideOfTheLine) {
    TrackTriangles track;
    AppendTrack({{0, 0, 0}, {0, 0, 1}, {2, 0, 1}}, 0.4f, 0.03f, 0.25f, track);
    ASSERT_EQ(track.sleepers.size() % 6, 0u);
    EXPECT_EQ(track.sleepers.size() / 6, 12u) << "3 units of line, a sleeper every quarter";
    std::vector<glm::vec3> centres;
    for (std::size_t i = 0; i < track.sleepers.size(); i += 6) {
        const glm::vec3 a = track.sleepers[i], c = track.sleepers[i + 2];
        centres.push_back((a + c) * 0.5f);
        EXPECT_FLOAT_EQ(a.y, 0.03f);
        EXPECT_NEAR(glm::distance(track.sleepers[i], track.sleepers[i + 1]), 0.4f, 1e-5f)
            << "across the line";
    }
    EXPECT_NEAR(centres.front().z, 0.125f, 1e-5f);
    EXPECT_NEAR(centres.back().x, 1.875f, 1e-5f);
    // Along the line from the start, each is a quarter on from the one before.
    const auto along = [](glm::vec3 p) { return p.x > 1e-4f ? 1.0f + p.x : p.z; };
    for (std::size_t i = 1; i < centres.size(); ++i) {
        EXPECT_NEAR(along(centres[i]) - along(centres[i - 1]), 0.25f, 1e-4f) << "sleeper " << i;
    }

    ASSERT_EQ(track.rails.size(), 2u * 12u) << "two rails of two segments";
    for (std::size_t i = 0; i < 12; ++i) {  // the first leg runs along z at x = 0
        const glm::vec3& point = track.rails[i];
        if (point.z < 0.5f) {
            EXPECT_GT(point.y, 0.03f) << "rails lie on the sleepers";
            EXPECT_NEAR(std::abs(point.x), 0.12f, 0.035f) << "a rail either side, its width a sixth";
        }
    }
}

}  // namespace
}  // namespace Tollmere::Platform
