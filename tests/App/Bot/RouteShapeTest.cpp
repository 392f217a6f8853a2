/*
 * Runs a table of waypoint lists through the two measures of a route's shape, the sharpest turn in
 * degrees and whether the route doubles back. Both get the same list, so the rows also bracket the
 * limit between them: a turn of 120 degrees does not double back, one of 150 does.
 */
#include "App/Bot/RouteShape.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

namespace Tollmere::App {
namespace {

TEST(RouteShape, TheSharpestTurnIsTheLargestAngleBetweenTwoSuccessiveSegments) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> waypoints;
        // The change of direction, not the inside angle: (0, 0.5) followed by (0.4331, -0.25) has
        // a cosine of -0.5, hence 120.
        float degrees;
        bool doublesBack;
    };
    const Case cases[] = {
        {"no waypoint", {}, 0.0f, false},
        {"one segment", {{0, 0}, {0, 0.5f}}, 0.0f, false},
        {"straight on", {{0, 0}, {0, 0.5f}, {0, 1}, {0, 1.5f}}, 0.0f, false},
        {"a right angle after a gentle bend",
         {{0, 0}, {0, 0.5f}, {0.35f, 0.85f}, {0.85f, 0.85f}},
         45.0f,
         false},
        {"a corner of 120 degrees is still a stroke", {{0, 0}, {0, 0.5f}, {0.4331f, 0.25f}}, 120.0f, false},
        {"back and forth", {{0, 0}, {0, 0.5f}, {0, 0}, {0, 0.5f}}, 180.0f, true},
        {"a hairpin sharper than 120 degrees", {{0, 0}, {0, 0.5f}, {0.25f, 0.067f}}, 150.0f, true},
        // A waypoint laid twice on one spot has no direction: the turn is measured across it.
        {"a repeated waypoint", {{0, 0}, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, 90.0f, false},
    };
    for (const Case& c : cases) {
        // The tolerance absorbs rounded coordinates such as 0.4331.
        EXPECT_NEAR(SharpestTurnDegrees(c.waypoints), c.degrees, 0.1f) << c.what;
        EXPECT_EQ(DoublesBack(c.waypoints), c.doublesBack) << c.what;
    }
}

}  // namespace
}  // namespace Tollmere::App
