/*
 * Checks which parts of the screen must be repainted when one frame's things are compared with
 * those of the frame before. A frame is recorded as Begin with the screen size, an Add for each
 * thing, then Finish, after which the result is either the whole screen or a list of regions.
 * Between records two such frames, and Covered tells whether a region takes in a given rectangle.
 */
#include "Platform/Render/FrameDamage.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Tollmere::Platform {
namespace {

constexpr glm::ivec2 kScreen{400, 800};

// The signature stands for how a thing looks. In the cases below, a thing that moves or changes
// gets a new one.
struct Thing {
    std::uint64_t signature;
    Rect bounds;
};

Rect At(float x, float y, float width, float height) {
    return Rect::FromPositionSize({x, y}, {width, height});
}

// Records `before`, then `after`, and leaves the damage of the second frame.
FrameDamage Between(const std::vector<Thing>& before, const std::vector<Thing>& after) {
    // One object must record both frames, because the second is judged against what the first left
    // in it. The first comes out whole, having nothing to compare with.
    FrameDamage damage;
    for (const std::vector<Thing>* frame : {&before, &after}) {
        damage.Begin(kScreen);
        for (const Thing& thing : *frame) {
            damage.Add(thing.signature, thing.bounds);
        }
        damage.Finish(false);
    }
    return damage;
}

// A single region has to hold the whole rectangle; two that cover it between them do not count.
bool Covered(const FrameDamage& damage, const Rect& bounds) {
    for (const Rect& region : damage.Regions()) {
        if (region.min.x <= bounds.min.x && region.min.y <= bounds.min.y && region.max.x >= bounds.max.x &&
            region.max.y >= bounds.max.y) {
            return true;
        }
    }
    return false;
}

TEST(FrameDamageTest, TheFirstFrameAndAskedForFramesAreWholeAndAnUnchangedFrameMarksNothing) {
    FrameDamage damage;
    for (int frame = 0; frame < 3; ++frame) {
        damage.Begin(kScreen);
        damage.Add(1, At(10, 10, 20, 20));
        damage.Add(2, At(100, 100, 20, 20));
        // Frame 0 is whole as the first, frame 1 repeats it and marks nothing, and frame 2 is
        // whole because Finish is given true.
        damage.Finish(frame == 2);
        EXPECT_EQ(damage.IsWholeScreen(), frame != 1) << "frame " << frame;
        if (frame == 1) {
            EXPECT_TRUE(damage.Regions().empty());
        }
    }
    // A new size and a forgotten frame start whole again.
    damage.Begin({kScreen.x + 1, kScreen.y});
    damage.Finish(false);
    EXPECT_TRUE(damage.IsWholeScreen());
    // The next frame has the same size and is just as empty as the last, so forgetting is the one
    // thing that can make it whole.
    damage.Forget();
    damage.Begin({kScreen.x + 1, kScreen.y});
    damage.Finish(false);
    EXPECT_TRUE(damage.IsWholeScreen());
}

TEST(FrameDamageTest, AMovedChangedAddedOrRemovedThingMarksWhereItWasAndWhereItIs) {
    // The fractions force rounding outwards: x from 10.4 to 40.4 has to become at least 10 to 41
    // to cover the thing in whole pixels.
    const Rect was = At(10.4f, 20.6f, 30, 30);
    const Rect now = At(50, 20.6f, 30, 30);
    const Rect still = At(300, 600, 50, 50);
    struct Case {
        const char* name;
        std::vector<Thing> before;
        std::vector<Thing> after;
        std::vector<Rect> marked;
    };
    const std::vector<Case> cases = {
        {"moved", {{1, was}, {9, still}}, {{2, now}, {9, still}}, {was, now}},
        {"changed in place", {{1, was}, {9, still}}, {{2, was}, {9, still}}, {was}},
        {"added", {{9, still}}, {{9, still}, {1, was}}, {was}},
        {"removed", {{9, still}, {1, was}}, {{9, still}}, {was}},
        // Two equal things are two: losing one of them is a change.
        {"one of two twins gone", {{1, was}, {1, now}, {9, still}}, {{1, was}, {9, still}}, {now}},
    };
    for (const Case& test : cases) {
        const FrameDamage damage = Between(test.before, test.after);
        ASSERT_FALSE(damage.IsWholeScreen()) << test.name;
        ASSERT_FALSE(damage.Regions().empty()) << test.name;
        for (const Rect& marked : test.marked) {
            EXPECT_TRUE(Covered(damage, marked)) << test.name;
        }
        for (const Rect& region : damage.Regions()) {
            EXPECT_FALSE(region.Overlaps(still)) << test.name << ": the still thing is painted again";
            // Whole pixels, so that a clip rectangle matches the region exactly.
            EXPECT_EQ(region.min, glm::floor(region.min)) << test.name;
            // Floor leaves a value unchanged exactly when it is whole, so it serves for the upper
            // corner too, whichever way that was rounded.
            EXPECT_EQ(region.max, glm::floor(region.max)) << test.name;
        }
    }
}

TEST(FrameDamageTest, ScatteredChangesStayInAFewRegionsThatCoverThemAll) {
    std::vector<Thing> before;
    std::vector<Thing> after;
    std::vector<Rect> marked;
    for (int i = 0; i < 12; ++i) {
        // Spots form a grid of three columns and four rows: number 5 is at (320, 210). Together
        // they cover 1200 of 320000 pixels, so joining them into regions must not end in a full
        // repaint.
        const Rect spot =
            At(static_cast<float>(20 + (i % 3) * 150), static_cast<float>(20 + (i / 3) * 190), 10, 10);
        before.push_back({static_cast<std::uint64_t>(i), spot});
        after.push_back({static_cast<std::uint64_t>(100 + i), spot});
        marked.push_back(spot);
    }
    const FrameDamage damage = Between(before, after);
    ASSERT_FALSE(damage.IsWholeScreen());
    EXPECT_LE(damage.Regions().size(), FrameDamage::kMaxRegions);
    for (const Rect& spot : marked) {
        EXPECT_TRUE(Covered(damage, spot));
    }
}

TEST(FrameDamageTest, DamageOverMostOfTheScreenOrWithoutABoundPaintsItWhole) {
    // The two bands cover 240000 of the screen's 320000 pixels, three quarters of it, and both
    // change.
    const Rect big = At(0, 0, 400, 300);
    const Rect other = At(0, 400, 400, 300);
    EXPECT_TRUE(Between({{1, big}, {2, other}}, {{3, big}, {4, other}}).IsWholeScreen());
    // Comparisons with NaN are false, so such bounds give no usable region and a full repaint is
    // the answer that misses nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(
        Between({{1, At(10, 10, 5, 5)}}, {{2, Rect{glm::vec2(nan), glm::vec2(nan)}}}).IsWholeScreen());
    // Off the screen it marks nothing.
    const FrameDamage offScreen = Between({{1, At(-100, -100, 20, 20)}}, {{2, At(-100, -100, 20, 20)}});
    // The signature did change, but the rectangle ends at -80 on both axes and no part of it
    // reaches the screen.
    EXPECT_FALSE(offScreen.IsWholeScreen());
    EXPECT_TRUE(offScreen.Regions().empty());
}

}  // namespace
}  // namespace Tollmere::Platform
