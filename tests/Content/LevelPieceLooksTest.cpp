#include "Content/LevelPieceLooks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Content/RingSpots.h"
#include "Platform/Core/SceneObject.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Content {
namespace {

using Platform::MeshPart;
using Platform::MeshShape;

TEST(RingSpots, FiguresStandClearOfTheMiddleAndOfEachOtherInRingsThatGrowOutwards) {
    constexpr float kInner = 0.6f;
    constexpr float kSpacing = 0.4f;
    for (const int count : {1, 2, 5, 9, 10, 23, 40}) {
        float farthest = 0.0f;
        for (int i = 0; i < count; ++i) {
            const glm::vec2 spot = RingSpot(i, count, kInner, kSpacing);
            EXPECT_GE(glm::length(spot), kInner - 1e-4f) << count << " figures, figure " << i;
            EXPECT_GE(glm::length(spot), farthest - 1e-4f) << "rings fill from the inside out";
            farthest = std::max(farthest, glm::length(spot));
            for (int j = 0; j < i; ++j) {
                EXPECT_GE(glm::distance(spot, RingSpot(j, count, kInner, kSpacing)), kSpacing * 0.99f)
                    << count << " figures: " << i << " and " << j << " crowd each other";
            }
        }
    }
    // Two stand left and right of the middle, where a number leaves them the most room.
    EXPECT_NEAR(RingSpot(0, 2, kInner, kSpacing).y, 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(RingSpot(1, 2, kInner, kSpacing).x), kInner, 1e-5f);
}

TEST(ObstacleLooks, ALongThinObstacleIsAWallAndAnyOtherARock) {
    struct Case {
        glm::vec3 size;
        bool wall;
    };
    const Case cases[] = {
        {{1.2f, 1.0f, 1.2f}, false}, {{3.0f, 1.0f, 3.0f}, false}, {{2.6f, 1.0f, 0.6f}, true},
        {{0.6f, 1.0f, 6.0f}, true},  {{1.9f, 1.0f, 1.0f}, false}, {{2.0f, 1.0f, 1.0f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWall(c.size), c.wall) << c.size.x << " x " << c.size.z;
    }
}

class WagonLooks : public Testing::EngineFixture {};

// A boarded passenger lands on its seat marker (the marker's local position), so the mark must
// lie right under it: then an empty seat shows its mark and a taken one its passenger.
TEST_F(WagonLooks, EachSeatHasOneMarkRightUnderWhereItsPassengerStands) {
    const LevelSceneValues values;
    const std::vector<glm::vec3> seats{{0.0f, 0.55f, 0.3f}, {0.0f, 0.55f, -0.3f}, {0.2f, 0.6f, 0.0f}};
    Build([&](Platform::Scene& scene) {
        auto& mesh = scene.CreateObject("Wagon").AddComponent<Platform::MeshRenderer>();
        DressWagon(mesh, values, values.wagonSize, values.rideHeight, {0.2f, 0.4f, 0.8f, 1.0f}, seats);
        for (const glm::vec3& seat : seats) {
            int marks = 0;
            for (const MeshPart& part : mesh.parts) {
                // A flat mark a hair above the seat, so that it shows on the wagon's floor.
                const float above = part.offset.y + values.meshDrop - seat.y;
                const bool under = std::abs(part.offset.x - seat.x) < 1e-4f &&
                                   std::abs(part.offset.z - seat.z) < 1e-4f && above > 0.0f && above < 0.02f;
                marks += under && part.shape == MeshShape::Disc ? 1 : 0;
            }
            EXPECT_EQ(marks, 1) << "the seat at z " << seat.z;
        }
    });
}

}  // namespace
}  // namespace Tollmere::Content
