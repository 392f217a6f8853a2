/*
 * Drives a train's route drawing through simulated pointer input and checks what comes out:
 * waypoints, look points, the drawn line, raised signals and haptics. A test builds a scene, runs
 * one frame so that the path copies the level's drawable area, then presses and drags. The path
 * pulls the finger into that area, lays waypoints half a unit apart and hands the finished route
 * to the vehicle. Routes given in advance skip the finger and are handed over by time. Signals and
 * haptics are counted from the start of the test, so expected counts include earlier steps.
 */
#include <gtest/gtest.h>

#include "Platform/Core/SceneObject.h"
#include "Platform/Render/LineRenderer.h"
#include "Scripts/Controllers/EndStopController.h"
#include "Scripts/Controllers/PathController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Objects/LevelClampsData.h"
#include "Support/CaseNames.h"
#include "TrackFixture.h"

namespace Tollmere::Testing {
namespace {

using Platform::HapticPreset;
using Platform::SceneObject;
using Scripts::Controllers::PathController;

class PathControllerTest : public TrackFixture {
protected:
    // The parts are filled inside the build callback and copied out afterwards. No frame is run
    // here, so first-frame work, such as copying the clamp data, is still to come when the train
    // is returned.
    TrainParts BuildOneTrain(const LevelShape& level = {}, const TrainShape& train = {}) {
        TrainParts parts;
        Build([&](Platform::Scene& scene) {
            TrainBuilder builder(scene);
            builder.Services();
            builder.Level(level);
            parts = builder.Train(train);
        });
        return parts;
    }

    // Copies the positions by value, so a test can go on comparing them after the path has changed
    // or dropped its waypoints.
    static std::vector<glm::vec3> WayPointPositions(const PathController& path) {
        std::vector<glm::vec3> positions;
        for (const auto& point : *path.wayPointList) {
            positions.push_back(point->GetTransform().Position());
        }
        return positions;
    }
};

// The tolerance holds per axis, so the accepted region is a box and the true distance may be
// somewhat larger than the tolerance.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PathControllerTest, ClampKeepsPointsInsideTheRectangleOrTheDisc) {
    struct Case {
        const char* name;
        bool circular;
        glm::vec3 hit;
        glm::vec3 expected;
    };
    // The limits 3 and 6 give x from -3 to 3 and z from -6 to 4: the far edge lies 2 short of the
    // given 6. The disc has radius 5 around x 0, z -0.5. Its rim case is a 3-4-5 triangle: (3,
    // 3.5) is 3 across and 4 up from the centre, so exactly 5 away and left unchanged.
    const Case cases[] = {
        {"rectangle, beyond both far edges", false, {5.0f, -0.5f, 7.0f}, {3.0f, -0.5f, 4.0f}},
        {"rectangle, beyond both near edges", false, {-4.0f, -0.5f, -8.0f}, {-3.0f, -0.5f, -6.0f}},
        {"rectangle, inside", false, {1.0f, -0.5f, 2.0f}, {1.0f, -0.5f, 2.0f}},
        {"disc, far beyond the top", true, {0.0f, -0.5f, 9.5f}, {0.0f, -0.5f, 4.5f}},
        {"disc, exactly on the rim", true, {3.0f, -0.5f, 3.5f}, {3.0f, -0.5f, 3.5f}},
        {"disc, beyond the right", true, {6.0f, -0.5f, -0.5f}, {5.0f, -0.5f, -0.5f}},
    };
    LevelShape level;
    level.clampData = {3.0f, 0.0f, 6.0f};
    level.planeRadius = 5.0f;
    const TrainParts train = BuildOneTrain(level);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One train serves all six cases. The flag is switched on the level itself, and the path
        // sees it once InitClampData has copied it again.
        train.root->Parent()->GetComponent<Scripts::Objects::LevelClampsData>()->circularPlane = c.circular;
        // The clamp data is copied on the train's first frame.
        train.path->InitClampData();
        EXPECT_EQ(train.path->ClampSpawnPosition(c.hit), c.expected);
    }
}

TEST_F(PathControllerTest, ClampDataIsTakenFromTheLevelOnTheFirstFrame) {
    LevelShape level;
    level.clampData = {3.0f, 0.0f, 6.0f};
    const TrainParts train = BuildOneTrain(level);
    // With limits still at zero the x range shrinks to 0 and the far z edge becomes 0 - 2 = -2,
    // which is where the hit at z 7 ends up.
    EXPECT_EQ(train.path->ClampSpawnPosition({5.0f, -0.5f, 7.0f}), glm::vec3(0.0f, -0.5f, -2.0f))
        << "before the first frame there is no drawable area yet";
    RunFrames(1);
    EXPECT_EQ(train.path->ClampSpawnPosition({5.0f, -0.5f, 7.0f}), glm::vec3(3.0f, -0.5f, 4.0f));
}

// A board twice `halfWidth` wide: the first waypoint lands on its left corner and a drag far to
// the right lands on its right corner, so the candidate lies exactly 2 x halfWidth away.
struct SpacingCase {
    const char* name;
    float halfWidth;
    std::size_t expectedWayPoints;
};

// GoogleTest finds this overload through the namespace of the parameter type and uses it to print
// the parameter, so it has to stay in the same namespace as the struct.
void PrintTo(const SpacingCase& c, std::ostream* out) {
    *out << c.name;
}

class PathSpacingTest : public PathControllerTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(PathSpacingTest, DrawnWaypointsAreAtLeastTheSpacingApart) {
    const SpacingCase c = GetParam();
    LevelShape level;
    // The far edge is 2.25 - 2 = 0.25. Both the press and the drag are at z 3, beyond it, so both
    // clamp to z 0.25 and the two points differ in x alone.
    level.clampData = {c.halfWidth, 0.0f, 2.25f};
    TrainShape shape;
    // The train stands outside the small area in x and z, so the first waypoint is clamped to the
    // corner instead of lying under the train.
    shape.position = {-4.0f, 0.5f, 3.0f};
    const TrainParts train = BuildOneTrain(level, shape);
    RunFrames(1);
    Drag(shape.position, {{4.0f, 0.0f, 3.0f}}, false);

    const std::vector<glm::vec3> placed = WayPointPositions(*train.path);
    // This must stop the test on a mismatch, because front and back are undefined on an empty
    // vector.
    ASSERT_EQ(placed.size(), c.expectedWayPoints);
    EXPECT_EQ(placed.front(), glm::vec3(-c.halfWidth, -0.5f, 0.25f));
    EXPECT_EQ(placed.back().x, c.expectedWayPoints == 2 ? c.halfWidth : -c.halfWidth);
}

// 2 x 0.25 = 0.5 is accepted and 2 x 0.245 = 0.49 is refused, which pins the comparison as "at
// least" the spacing, with the limit itself included.
INSTANTIATE_TEST_SUITE_P(ExactlyTheSpacingAndJustUnder, PathSpacingTest,
                         ::testing::Values(SpacingCase{"ExactlyTheSpacing", 0.25f, 2u},
                                           SpacingCase{"JustUnderTheSpacing", 0.245f, 1u}),
                         Testing::kNameOfCase);

TEST_F(PathControllerTest, APressAndADragLayAWaypointTrailAndLiftingHandsItOver) {
    const TrainParts train = BuildOneTrain();
    RunFrames(1);
    const std::vector<glm::vec3> drag = {
        {0.0f, 0.0f, 0.6f}, {0.0f, 0.0f, 0.9f}, {0.0f, 0.0f, 1.2f}, {1.0f, 0.0f, 1.2f}};
    Drag({0.0f, 0.5f, 0.0f}, drag, false);

    // The press frame places the first waypoint under the train; the next ones follow the
    // finger the spacing apart: 0.9 is too close to the one at 0.5, and the sideways move of a
    // unit lays two.
    const std::vector<glm::vec3> placed = WayPointPositions(*train.path);
    ASSERT_EQ(placed.size(), 5u);
    // From (0, 1.0) to the finger at (1.0, 1.2) is about 1.02 long, with direction (0.98, 0.196).
    // Steps of 0.5 along it give (0.49, 1.098) and (0.98, 1.196); the 0.02 left over is too short
    // for another waypoint.
    const glm::vec3 expected[] = {{0.0f, -0.5f, 0.0f},
                                  {0.0f, -0.5f, 0.5f},
                                  {0.0f, -0.5f, 1.0f},
                                  {0.49f, -0.5f, 1.098f},
                                  {0.98f, -0.5f, 1.196f}};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(placed[i], expected[i], 0.05f);
        // Waypoints and look points are parallel lists: index i in one belongs to index i in the
        // other, with the same x and z and a different height.
        const SceneObject& look = *(*train.path->lookReferences)[i];
        EXPECT_EQ(look.GetTransform().Position(), glm::vec3(placed[i].x, 0.5f, placed[i].z))
            << "look points stand at the train's height";
        EXPECT_EQ(look.Parent()->Name(), "Look Points");
        EXPECT_EQ((*train.path->wayPointList)[i]->Parent()->Name(), "Way Points");
    }
    const Platform::LineRenderer& line = *train.path->GetLine();
    EXPECT_TRUE(line.enabled);
    // One position for the train plus one for each of the five waypoints. Position 0 is the train,
    // so waypoint i sits at line position i + 1.
    ASSERT_EQ(line.PositionCount(), 6);
    EXPECT_EQ(line.GetPosition(0), train.root->GetTransform().Position());
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(line.GetPosition(k), placed[static_cast<std::size_t>(k - 1)]);
    }
    EXPECT_EQ(Raised("LevelSignals.OnGrabTutorial(false)"), 6) << "the press and each waypoint";
    EXPECT_EQ(Played(HapticPreset::LightImpact), 1 + 5) << "the press (soft shares light) and each waypoint";
    EXPECT_FALSE(train.vehicle->HasPath()) << "still held: the drawing goes on";

    // Lifting at the last drag position adds no waypoint, so the counts below change by the
    // handover alone.
    PointerFrame(drag.back(), false);
    EXPECT_TRUE(train.path->HasPath());
    EXPECT_FALSE(train.path->IsDrawing());
    EXPECT_TRUE(train.vehicle->HasPath());
    EXPECT_EQ(Raised("LevelSignals.OnVehicleMoved"), 1);
    EXPECT_EQ(Played(HapticPreset::LightImpact), 1 + 5 + 1) << "the end of drawing plays the soft haptic";

    // Handed over is final: a second press and drag change nothing and raise nothing.
    const std::size_t raisesBefore = raises.size();
    Drag({0.0f, 0.5f, 0.0f}, {{-2.0f, 0.0f, 0.0f}});
    EXPECT_EQ(train.path->wayPointList->size(), 5u);
    EXPECT_EQ(raises.size(), raisesBefore);
}

struct OwnEndStopCase {
    const char* name;
    float endStopZ;
    // Finger positions between the press on the train and the step onto the end stop; empty means
    // that the finger jumps there in one frame.
    std::vector<glm::vec3> beforeTheStop;
    // False where the finger reaches the end stop before a second waypoint is due: the route is
    // then handed over as it is, without a point on the stop's centre.
    bool endsOnTheStop;
};

void PrintTo(const OwnEndStopCase& c, std::ostream* out) {
    *out << c.name;
}

class PathOwnEndStopTest : public PathControllerTest, public ::testing::WithParamInterface<OwnEndStopCase> {};

// The drag is left without a lift, so a finished path here can come only from the finger meeting
// the train's own end stop.
TEST_P(PathOwnEndStopTest, ReachingTheOwnEndStopHandsTheRouteOverWhileTheFingerIsHeld) {
    const OwnEndStopCase& c = GetParam();
    TrainParts train;
    Scripts::Controllers::EndStopController* endStop = nullptr;
    Build([&](Platform::Scene& scene) {
        TrainBuilder builder(scene);
        builder.Services();
        builder.Level();
        train = builder.Train({});
        endStop = &builder.EndStop(1, {0.0f, 0.5f, c.endStopZ}, 3);
    });
    RunFrames(1);
    std::vector<glm::vec3> drag = c.beforeTheStop;
    // For a stop at z 4 the finger ends at 3.3. For a stop at z 1 it ends at 0.3, closer than the
    // 0.5 spacing to the first waypoint at 0.
    const float fingerZ = c.endStopZ - 0.7f;  // the near edge of the end stop
    drag.push_back({0.0f, 0.0f, fingerZ});
    Drag({0.0f, 0.5f, 0.0f}, drag, false);

    EXPECT_TRUE(train.path->HasPath());
    EXPECT_FALSE(train.path->IsDrawing());
    EXPECT_EQ(Raised("LevelSignals.OnVehicleMoved"), 1);
    const std::vector<glm::vec3> placed = WayPointPositions(*train.path);
    ASSERT_FALSE(placed.empty());
    if (c.endsOnTheStop) {
        EXPECT_EQ(placed.back(), endStop->GetTransform().Position()) << "at the end stop's own height";
        // Up to the finger the gap is filled: no step but the last onto the centre is longer
        // than the spacing.
        for (std::size_t i = 1; i + 1 < placed.size(); ++i) {
            EXPECT_NEAR(glm::distance(placed[i - 1], placed[i]), 0.5f, 1e-3f) << i;
        }
        // The next to last waypoint may trail the finger by up to one spacing; 0.05 is slack. With
        // the finger at 3.3, half-unit steps from 0 reach 3.0, which is 0.3 behind.
        EXPECT_NEAR(placed[placed.size() - 2].z, fingerZ, 0.55f);
    } else {
        EXPECT_EQ(placed.size(), 1u);
        EXPECT_NEAR(placed.back().z, 0.0f, 0.05f) << "nothing is added on the end stop";
    }
    const std::size_t handedOver = placed.size();
    // The finger is still down and moves 3 units sideways, far enough for several waypoints if the
    // path were still drawing.
    PointerFrame({3.0f, 0.0f, c.endStopZ}, true);
    EXPECT_EQ(train.path->wayPointList->size(), handedOver) << "dragging on adds nothing";
}

// The generator's result becomes part of the test name, so the case names must be unique and made
// of letters and digits. The same holds for the other suites with such a lambda.
INSTANTIATE_TEST_SUITE_P(
    WaypointsBeforeTheStop, PathOwnEndStopTest,
    ::testing::Values(OwnEndStopCase{"SecondWaypointOnTheWay", 4.0f, {{0.0f, 0.0f, 1.0f}}, true},
                      OwnEndStopCase{"FastFromTheFirstWaypoint", 4.0f, {}, true},
                      OwnEndStopCase{"FirstWaypointWithinTheSpacing", 1.0f, {}, false}),
    [](const ::testing::TestParamInfo<OwnEndStopCase>& param) { return std::string(param.param.name); });

// A stroke that moves far in one frame: straight on the board, out past the rectangle's edge,
// and out past the disc's rim.
struct FastStrokeCase {
    const char* name;
    LevelShape level;
    glm::vec3 to;
    std::size_t expectedWayPoints;
};

void PrintTo(const FastStrokeCase& c, std::ostream* out) {
    *out << c.name;
}

// x is the half width, while z is the near limit and also sets the far edge at z - 2: Rectangle(2,
// 16) spans x -2 to 2 and z -16 to 14.
LevelShape Rectangle(float x, float z) {
    LevelShape level;
    level.clampData = {x, 0.0f, z};
    return level;
}

LevelShape Disc(float radius) {
    LevelShape level;
    level.circularPlane = true;
    level.planeRadius = radius;
    return level;
}

class PathFastStrokeTest : public PathControllerTest, public ::testing::WithParamInterface<FastStrokeCase> {};

TEST_P(PathFastStrokeTest, AFastStrokeIsFilledWithWaypointsTheSpacingApartInsideTheArea) {
    const FastStrokeCase& c = GetParam();
    const TrainParts train = BuildOneTrain(c.level);
    RunFrames(1);
    Drag({0.0f, 0.5f, 0.0f}, {c.to}, false);
    const std::vector<glm::vec3> placed = WayPointPositions(*train.path);
    EXPECT_EQ(placed.size(), c.expectedWayPoints);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        // Clamping leaves a point inside the area where it is, so a waypoint that comes back
        // unchanged lies inside. The small tolerance allows for rounding at the rim.
        ExpectNear(train.path->ClampSpawnPosition(placed[i]), placed[i], 1e-3f);
        if (i > 0) {
            EXPECT_NEAR(glm::distance(placed[i - 1], placed[i]), 0.5f, 1e-3f);
        }
    }
    // The route is measured against the clamped finger, since the real one may be outside the area
    // and out of the route's reach.
    const glm::vec3 finger = train.path->ClampSpawnPosition({c.to.x, -0.5f, c.to.z});
    EXPECT_LT(glm::distance(placed.back(), finger), 0.5f + 0.05f) << "the route keeps up with the finger";
}

// Straight: 3 / 0.5 = 6 steps plus the first waypoint, 7. Past the edge: the stroke to (5, 3)
// meets x = 2 at z 1.2, about 2.33 along, and slides 1.8 further; those 4.13 hold 8 steps, so 9. A
// straight line to (2, 3) would be 3.61 long and give 8. Past the rim: 1.5 / 0.5 = 3 steps, so 4.
INSTANTIATE_TEST_SUITE_P(
    Areas, PathFastStrokeTest,
    ::testing::Values(FastStrokeCase{"StraightOnTheBoard", Rectangle(8.0f, 16.0f), {0.0f, 0.0f, 3.0f}, 7u},
                      // Out past x = 2 the stroke slides along the edge up to (2, 3).
                      FastStrokeCase{"OutPastTheEdge", Rectangle(2.0f, 16.0f), {5.0f, 0.0f, 3.0f}, 9u},
                      // The rim of a disc of radius 2 around (0, -0.5) is at z = 1.5.
                      FastStrokeCase{"OutPastTheRim", Disc(2.0f), {0.0f, 0.0f, 4.0f}, 4u}),
    [](const ::testing::TestParamInfo<FastStrokeCase>& param) { return std::string(param.param.name); });

TEST_F(PathControllerTest, AnotherTrainsEndStopIsDrawnOverLikeTheBoard) {
    TrainParts train;
    Build([&](Platform::Scene& scene) {
        TrainBuilder builder(scene);
        builder.Services();
        builder.Level();
        train = builder.Train({});
        builder.EndStop(2, {0.0f, 0.5f, 2.0f}, 3);
    });
    RunFrames(1);
    Drag({0.0f, 0.5f, 0.0f}, {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 3.0f}}, false);

    // The finger is still held, and passing over a stop with another number has not ended the
    // route.
    EXPECT_FALSE(train.path->HasPath());
    const std::vector<glm::vec3> placed = WayPointPositions(*train.path);
    // Half-unit steps from z 0 to 3 make seven waypoints, so index 4 is the one at z 2, on the
    // foreign stop.
    ASSERT_EQ(placed.size(), 7u);
    // The ray meets the end stop's top, a little off the board point under the finger.
    ExpectNear(placed[4], {0.0f, -0.5f, 2.0f}, 0.15f);
    // The height is exact even though the ray hit something taller: waypoints keep to the board's
    // height.
    EXPECT_EQ(placed[4].y, -0.5f);
}

TEST_F(PathControllerTest, APressOffTheBoardPlacesNothingAndLiftingThenKeepsTheDrawingOpen) {
    LevelShape level;
    // A ground 8 wide does not reach the train at x 6, so neither the press nor the drag beside it
    // meets the board.
    level.groundSize = {8.0f, 8.0f};
    TrainShape shape;
    shape.position = {6.0f, 0.5f, 0.0f};
    const TrainParts train = BuildOneTrain(level, shape);
    RunFrames(1);
    Drag(shape.position, {{6.0f, 0.0f, 2.0f}});
    EXPECT_TRUE(train.path->wayPointList->empty());
    EXPECT_TRUE(train.path->IsDrawing()) << "lifting before any waypoint leaves the train drawing";
    EXPECT_FALSE(train.path->HasPath());

    // The next hold anywhere on the board goes on drawing this train's route.
    Drag({1.0f, 0.0f, 1.0f}, {{1.0f, 0.0f, 2.0f}});
    EXPECT_EQ(train.path->wayPointList->size(), 3u);
    EXPECT_TRUE(train.path->HasPath());
}

TEST_F(PathControllerTest, AStaticRouteIsLaidOutAsDesignedAndHandedOverOneSecondAfterTheFirstFrame) {
    LevelShape level;
    // The area is x -1 to 1 and z -3 to 1, so the third point (5, 9) is far outside it, and the
    // first two are 0.1 apart.
    level.clampData = {1.0f, 0.0f, 3.0f};
    TrainShape shape;
    // Outside the drawable area and closer together than the spacing.
    shape.staticPath = {{0.0f, 0.5f, 0.2f}, {0.0f, 0.5f, 0.3f}, {5.0f, 0.5f, 9.0f}};
    const TrainParts train = BuildOneTrain(level, shape);
    RunFrames(1);

    const std::vector<glm::vec3> placed = WayPointPositions(*train.path);
    // Exact equality shows that a static route is not clamped, not thinned out by the spacing and
    // not lowered to the board's height.
    EXPECT_EQ(placed, shape.staticPath);
    EXPECT_EQ(Raised("LevelSignals.OnGrabTutorial(false)"), 3);
    EXPECT_EQ(Played(HapticPreset::LightImpact), 3);
    const Platform::LineRenderer& line = *train.path->GetLine();
    EXPECT_TRUE(line.enabled);
    ASSERT_EQ(line.PositionCount(), 4);
    EXPECT_EQ(line.GetPosition(0), shape.position);
    EXPECT_EQ(line.GetPosition(3), shape.staticPath[2]);

    RunFrames(59);
    EXPECT_FALSE(train.vehicle->HasPath());
    RunFrames(1);
    EXPECT_TRUE(train.vehicle->HasPath()) << "60 frames = 1 s after the first frame";
    EXPECT_EQ(Raised("LevelSignals.OnVehicleMoved"), 1);
}

// The press and lift take two frames and 60 more follow, which is past the one-second handover.
// The press must neither start a drawing nor add a point to the line.
TEST_F(PathControllerTest, APressOnAStaticRouteTrainBeforeItsHandoverLeavesItsLineAlone) {
    TrainShape shape;
    shape.staticPath = {{0.0f, 0.5f, 1.0f}, {0.0f, 0.5f, 1.5f}, {0.0f, 0.5f, 2.0f}};
    const TrainParts train = BuildOneTrain({}, shape);
    RunFrames(1);
    PointerFrame(shape.position, true);
    PointerFrame(shape.position, false);
    RunFrames(60);
    ASSERT_TRUE(train.vehicle->HasPath());
    const Platform::LineRenderer& line = *train.path->GetLine();
    EXPECT_TRUE(line.enabled);
    ASSERT_EQ(line.PositionCount(), 4) << "the train and its three points";
    EXPECT_EQ(line.GetPosition(0), shape.position);
    EXPECT_EQ(line.GetPosition(3), shape.staticPath[2]);
    EXPECT_FALSE(train.path->IsDrawing());
}

TEST_F(PathControllerTest, TheGrabHintPulsesFromScaleOneUntilTheTrainHasItsRoute) {
    const TrainParts train = BuildOneTrain();
    RunFrames(1);
    Platform::Transform& hint = train.grabHint->GetTransform();

    Level().OnGrabTutorial.Raise(true);
    EXPECT_TRUE(train.grabHint->ActiveSelf());
    RunFrames(60);
    EXPECT_NEAR(hint.LocalScale().x, 1.3f, 1e-4f) << "one second up";
    // Frame 90 is half-way through the way down, so the scale has to lie strictly between the two
    // ends.
    RunFrames(30);
    const float midway = hint.LocalScale().x;
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 1.3f) << "and back down, yoyo";

    // Prompting again restarts the pulse from scale 1; the old pulse is gone.
    Level().OnGrabTutorial.Raise(true);
    // Read without running a frame: raising the prompt resets the scale at once. A pulse that had
    // kept running would be 2.5 s old at the next check and not at its peak.
    EXPECT_EQ(hint.LocalScale(), glm::vec3(1.0f));
    RunFrames(60);
    EXPECT_NEAR(hint.LocalScale().x, 1.3f, 1e-4f);

    Level().OnGrabTutorial.Raise(false);
    EXPECT_FALSE(train.grabHint->ActiveSelf());

    Drag({0.0f, 0.5f, 0.0f}, {{0.0f, 0.0f, 1.0f}});
    ASSERT_TRUE(train.path->HasPath());
    Level().OnGrabTutorial.Raise(true);
    EXPECT_FALSE(train.grabHint->ActiveSelf()) << "a train with its route shows no hint";
}

TEST_F(PathControllerTest, AfterTheRunTheRouteObjectsAreGoneAndTheLineStays) {
    const TrainParts train = BuildOneTrain();
    RunFrames(1);
    Drag({0.0f, 0.5f, 0.0f}, {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}});
    ASSERT_EQ(train.path->wayPointList->size(), 5u);
    // The line's positions are saved before the run, to show that removing the waypoints does not
    // shorten or move it.
    const std::vector<glm::vec3> lineBefore = train.path->GetLine()->Positions();

    Level().OnMoveVehicles.Raise();
    for (int frame = 0; frame < 120 && Raised("LevelSignals.OnVehicleStopped") == 0; ++frame) {
        RunFrames(1);
    }
    ASSERT_EQ(Raised("LevelSignals.OnVehicleStopped"), 1);
    RunFrames(1);

    // Both the lists and the parents' children are checked, because clearing a list alone would
    // leave the objects in the scene.
    EXPECT_TRUE(train.path->wayPointList->empty());
    EXPECT_TRUE(train.path->lookReferences->empty());
    EXPECT_EQ(train.path->GetWayPointParent()->ChildCount(), 0u);
    EXPECT_EQ(train.path->GetLookPointParent()->ChildCount(), 0u);
    EXPECT_TRUE(train.path->GetLine()->enabled);
    EXPECT_EQ(train.path->GetLine()->Positions(), lineBefore);
    EXPECT_TRUE(train.path->HasPath()) << "no second route";
}

}  // namespace
}  // namespace Tollmere::Testing
