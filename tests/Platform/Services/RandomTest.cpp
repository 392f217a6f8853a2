/*
 * Checks the seeded generator: the numbers it gives, their bounds and spread, and carrying its
 * state over to another generator. Seeds are fixed, so a tolerance that holds once holds in each
 * run. The two kinds of Range differ at the top: the integer one leaves its upper bound out, the
 * float one may return it.
 */
#include "Platform/Services/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace Tollmere::Platform {
namespace {

// The numbers a seed gives are part of what makes a run repeatable: a change here changes every
// recorded run, so these are pinned.
TEST(RandomTest, ASeedGivesTheSameNumbersEverywhere) {
    Random random(20240701);
    std::vector<int> integers;
    for (int index = 0; index < 8; ++index) {
        integers.push_back(random.Range(0, 100));
    }
    std::vector<float> floats;
    // Drawn from the same generator after the integers, so these values also depend on how much of
    // the sequence the eight integers used up.
    for (int index = 0; index < 4; ++index) {
        floats.push_back(random.Range(-1.0f, 1.0f));
    }
    EXPECT_EQ(integers, (std::vector<int>{1, 44, 16, 95, 60, 28, 64, 94}));
    // Written exactly (hexadecimal floats), since the last bit matters.
    EXPECT_EQ(floats, (std::vector<float>{0x1.7ee5d8p-1f, -0x1.7a0648p-1f, 0x1.30a5f2p-4f, -0x1.16b69ap-3f}));
    EXPECT_EQ(random.Seed(), 20240701u);

    Random again(20240701);
    Random other(20240702);
    int differences = 0;
    for (int index = 0; index < 8; ++index) {
        const int value = again.Range(0, 100);
        EXPECT_EQ(value, integers[index]);
        // Two sequences may agree by chance now and then, so only more than half of the eight
        // draws have to differ.
        differences += value != other.Range(0, 100) ? 1 : 0;
    }
    EXPECT_GT(differences, 4);
}

TEST(RandomTest, IntegersCoverTheirRangeEvenlyAndStayInIt) {
    struct Case {
        int minInclusive;
        int maxExclusive;
    };
    // The third case has a single possible value, 7. The last has two, 2147483645 and 2147483646,
    // right below the largest int.
    for (const Case range : {Case{0, 3}, Case{-5, 2}, Case{7, 8},
                             Case{std::numeric_limits<int>::max() - 2, std::numeric_limits<int>::max()}}) {
        SCOPED_TRACE(testing::Message() << range.minInclusive << ".." << range.maxExclusive);
        Random random(99);
        const int span = range.maxExclusive - range.minInclusive;
        std::vector<int> counts(static_cast<std::size_t>(span), 0);
        // Scales with the span, so each value is expected 3000 times: a span of 3 means 9000
        // draws. The spread by chance is about 45 there, well inside the 300 allowed.
        const int draws = 3000 * span;
        for (int index = 0; index < draws; ++index) {
            const int value = random.Range(range.minInclusive, range.maxExclusive);
            ASSERT_GE(value, range.minInclusive);
            ASSERT_LT(value, range.maxExclusive);
            ++counts[static_cast<std::size_t>(value - range.minInclusive)];
        }
        for (int count : counts) {
            EXPECT_NEAR(count, 3000, 300);
        }
    }
}

TEST(RandomTest, TheWholeIntRangeAndEmptyRangesAreSafe) {
    Random random(5);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int index = 0; index < 100; ++index) {
        // The width of this range is 4294967295, more than an int can hold.
        const int value = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        sawNegative = sawNegative || value < 0;
        sawPositive = sawPositive || value > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
    EXPECT_EQ(random.Range(4, 4), 4);
    // An empty or reversed range gives its first bound.
    EXPECT_EQ(random.Range(4, -10), 4);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(2.5f, -1.0f), 2.5f);
}

TEST(RandomTest, FloatsStayWithinBothBoundsAndSpreadAcrossThem) {
    struct Case {
        float minInclusive;
        float maxInclusive;
    };
    // Near 1000 neighbouring floats lie about 0.00006 apart, so rounding in the scaling could step
    // over a bound there.
    for (const Case range :
         {Case{0.0f, 1.0f}, Case{-3.5f, 10.25f}, Case{1000.0f, 1001.0f}, Case{0.1f, 0.3f}}) {
        SCOPED_TRACE(testing::Message() << range.minInclusive << ".." << range.maxInclusive);
        Random random(1234);
        std::array<int, 4> quarters{};
        for (int index = 0; index < 20000; ++index) {
            const float value = random.Range(range.minInclusive, range.maxInclusive);
            ASSERT_GE(value, range.minInclusive);
            ASSERT_LE(value, range.maxInclusive);
            const float position = (value - range.minInclusive) / (range.maxInclusive - range.minInclusive);
            // A value equal to the upper bound has position 1 and would land in a fifth quarter,
            // so it is counted in the last.
            ++quarters[std::min<std::size_t>(3, static_cast<std::size_t>(position * 4))];
        }
        for (int count : quarters) {
            EXPECT_NEAR(count, 5000, 400);
        }
    }
}

// A run carried on in another process must go on with the very numbers the first would have
// drawn; text that is not a state leaves the generator where it was.
TEST(RandomTest, ARestoredStateGoesOnWithTheSameNumbersAndAWrongOneChangesNothing) {
    Random first(7);
    // Takes the state well away from its seed, so that restoring the seed alone would not pass.
    for (int index = 0; index < 1000; ++index) {
        first.Next();
    }
    // Another seed, so that agreement can come only from the restored state.
    Random carried(99);
    ASSERT_TRUE(carried.Restore(first.State()));
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(carried.Next(), first.Next());
    }
    const std::string state = carried.State();
    // The last two hold a whole valid state with something added, so a reader that stored values
    // while still parsing would show up in the final comparison.
    for (const std::string& wrong :
         {std::string(), std::string("12 34"), state + " 5", std::string("x") + state}) {
        EXPECT_FALSE(carried.Restore(wrong)) << wrong.substr(0, 20);
    }
    EXPECT_EQ(carried.Next(), first.Next());
}

}  // namespace
}  // namespace Tollmere::Platform
