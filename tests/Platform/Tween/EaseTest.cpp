#include "Platform/Tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Tollmere::Platform {
namespace {

// The halfway values are worked out by hand from the textbook formulas, so a slip in a constant
// or a swapped branch shows here.
TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndPassesItsHalfwayValue) {
    struct Case {
        Ease ease;
        float half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},          {Ease::InSine, 0.29289322f},  {Ease::OutSine, 0.70710678f},
        {Ease::InOutSine, 0.5f},       {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},       {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},  {Ease::InOutBack, 0.5f},
        {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f}, {Ease::InElastic, -0.015625f},
        {Ease::OutElastic, 1.015625f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.ease));
        EXPECT_EQ(Evaluate(test.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(test.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Evaluate(test.ease, 0.5f), test.half, 1e-6f);
        // Outside [0, 1] the progress is held at the ends.
        EXPECT_EQ(Evaluate(test.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(test.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, OutBackOvershootsByAboutATenthAndComesBack) {
    float peak = 0.0f;
    float peakAt = 0.0f;
    for (int step = 0; step <= 1000; ++step) {
        const float t = static_cast<float>(step) / 1000.0f;
        if (Evaluate(Ease::OutBack, t) > peak) {
            peak = Evaluate(Ease::OutBack, t);
            peakAt = t;
        }
    }
    EXPECT_NEAR(peak, 1.0998f, 1e-3f);
    EXPECT_GT(peakAt, 0.5f);
    EXPECT_LT(peakAt, 0.9f);
    // InBack is its mirror: it dips below zero first.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(EaseTest, InBounceTouchesZeroBetweenItsBouncesAndStaysInRange) {
    // OutBounce lands on 1 at 1/2.75 and 2/2.75; InBounce mirrors it, so it is back on the floor at
    // 1 - those points and above it in between.
    const float landings[] = {1.0f - 2.0f / 2.75f, 1.0f - 1.0f / 2.75f};
    for (float landing : landings) {
        EXPECT_NEAR(Evaluate(Ease::InBounce, landing), 0.0f, 1e-6f);
    }
    EXPECT_GT(Evaluate(Ease::InBounce, 0.45f), 0.1f);
    EXPECT_GT(Evaluate(Ease::InBounce, 0.2f), 0.01f);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int step = 0; step <= 1000; ++step) {
        const float value = Evaluate(Ease::InBounce, static_cast<float>(step) / 1000.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    // The last stretch is the big rise to 1.
    EXPECT_GT(Evaluate(Ease::InBounce, 0.9f), 0.7f);
}

}  // namespace
}  // namespace Tollmere::Platform
