/*
 * Checks that the train colours are opaque and clearly apart from one another, and that numbers
 * beyond either end wrap round.
 */
#include "Content/TrainColours.h"

#include <gtest/gtest.h>

namespace Tollmere::Content {
namespace {

TEST(TrainColours, EveryNumberHasAnOpaqueColourDistinctFromTheOthersAndNumbersWrap) {
    const int count = TrainColourCount();
    ASSERT_GE(count, 6);
    for (int a = 0; a < count; ++a) {
        EXPECT_EQ(TrainColour(a).w, 1.0f);
        for (int b = a + 1; b < count; ++b) {
            EXPECT_GT(glm::length(glm::vec3(TrainColour(a)) - glm::vec3(TrainColour(b))), 0.15f)
                << a << " vs " << b;
        }
    }
    EXPECT_EQ(TrainColour(count + 3), TrainColour(3));
    // A plain remainder would leave -1 negative; it must give the last colour.
    EXPECT_EQ(TrainColour(-1), TrainColour(count - 1));
}

}  // namespace
}  // namespace Tollmere::Content
