/*
 * Checks that window points and touch fractions, both measured from the top left, become drawable
 * pixels measured from the bottom left.
 */
#include "App/Window/WindowCoordinates.h"

#include <gtest/gtest.h>

namespace Tollmere::App {
namespace {

struct MappingCase {
    glm::vec2 windowPoint;
    glm::ivec2 windowSize;
    glm::ivec2 drawableSize;
    glm::vec2 expected;
};

TEST(WindowCoordinates, WindowPointsBecomeBottomLeftDrawablePixels) {
    const MappingCase cases[] = {
        {{0, 0}, {540, 960}, {540, 960}, {0, 960}},           // top left
        {{540, 960}, {540, 960}, {540, 960}, {540, 0}},       // bottom right
        {{100, 200}, {540, 960}, {1080, 1920}, {200, 1520}},  // high DPI: twice the pixels
        {{10, 10}, {0, 0}, {0, 0}, {0, 0}},                   // minimised: finite, not NaN
    };
    for (const MappingCase& c : cases) {
        // In the high DPI case the scale is 1080 / 540 = 2, so y is 1920 - 2 * 200 = 1520.
        const glm::vec2 pixels = WindowPointToEnginePixels(c.windowPoint, c.windowSize, c.drawableSize);
        EXPECT_FLOAT_EQ(pixels.x, c.expected.x) << c.windowPoint.x << "," << c.windowPoint.y;
        EXPECT_FLOAT_EQ(pixels.y, c.expected.y) << c.windowPoint.x << "," << c.windowPoint.y;
    }
}

TEST(WindowCoordinates, TouchFractionsBecomeBottomLeftDrawablePixels) {
    const glm::vec2 pixels = TouchToEnginePixels({0.5f, 0.25f}, {1080, 1920});
    EXPECT_FLOAT_EQ(pixels.x, 540.0f);
    // A quarter of the way down is 480 pixels, which leaves 1920 - 480 = 1440 from the bottom.
    EXPECT_FLOAT_EQ(pixels.y, 1440.0f);
}

}  // namespace
}  // namespace Tollmere::App
