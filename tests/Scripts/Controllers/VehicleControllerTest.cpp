/*
 * Builds trains, steps the engine frame by frame and checks what VehicleController does with a
 * route: when it starts, which wagons move, where it ends and how often it reports a stop. The
 * tests first let a route reach the train, then raise OnMoveVehicles and count stops in the raise
 * record of TrackFixture. That order matters, since a static route is handed over only after about
 * a second and the start lags the release by another 30 frames.
 */
#include <gtest/gtest.h>

#include "Platform/Core/SceneObject.h"
#include "Scripts/Controllers/PathController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "TrackFixture.h"

namespace Tollmere::Testing {
namespace {

using Platform::SceneObject;

// Points on the board straight ahead of a train at the origin, `count` of them `step` apart.
std::vector<glm::vec3> StraightRoute(int count, float step = 0.5f, float x = 0.0f) {
    // Counts from 1, so the first point lies one step ahead of the origin: StraightRoute(6) gives
    // z = 0.5, 1.0 and so on up to 3.0. The y of -0.5 is not a height the train takes; the tests
    // expect it at its own 0.5.
    std::vector<glm::vec3> points;
    for (int i = 1; i <= count; ++i) {
        points.push_back({x, -0.5f, step * static_cast<float>(i)});
    }
    return points;
}

class VehicleControllerTest : public TrackFixture {
protected:
    std::vector<TrainParts> BuildTrains(const std::vector<TrainShape>& shapes, const LevelShape& level = {}) {
        std::vector<TrainParts> trains;
        Build([&](Platform::Scene& scene) {
            TrainBuilder builder(scene);
            builder.Services();
            builder.Level(level);
            for (const TrainShape& shape : shapes) {
                trains.push_back(builder.Train(shape));
            }
        });
        return trains;
    }

    // Static routes are handed over one second after the first frame.
    void RunUntilRoutesAreHandedOver() { RunFrames(61); }

    // Runs frames until the train stops, calling `each` after every frame; false if it never stops.
    template <class Each>
    bool RunUntilStopped(int limit, Each&& each) {
        // Counts from the stops already raised, so an earlier stop does not end the wait. `each`
        // runs before the check and thus also sees the frame in which the train stops.
        const int stopsBefore = Raised("LevelSignals.OnVehicleStopped");
        for (int frame = 0; frame < limit; ++frame) {
            RunFrames(1);
            each();
            if (Raised("LevelSignals.OnVehicleStopped") > stopsBefore) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(VehicleControllerTest, OnlyTheFirstOfThreeWagonsFollowsASixWaypointRouteAtTheTrainsHeight) {
    TrainShape shape;
    shape.wagons = 3;
    shape.wagonHeight = 0.3f;  // built higher than the root; moved at the root's height
    shape.staticPath = StraightRoute(6);
    const TrainParts train = BuildTrains({shape})[0];
    RunUntilRoutesAreHandedOver();
    ASSERT_EQ(train.vehicle->GetWagons().size(), 3u);
    for (const auto& wagon : train.wagons) {
        EXPECT_EQ(wagon->Parent(), nullptr) << "wagons are detached on the first frame";
    }
    // Taken after the wagons are detached and before the release, so that any later difference is
    // movement of the wagon itself and not of a parent.
    std::vector<glm::vec3> standing;
    for (const auto& wagon : train.wagons) {
        standing.push_back(wagon->GetTransform().Position());
    }

    Level().OnMoveVehicles.Raise();
    std::vector<glm::vec3> firstWagonVisits;
    int lastIndex = 0;
    const bool stopped = RunUntilStopped(200, [&] {
        const int index = train.vehicle->CurrentWayPoint();
        // The index is compared only while the train moves, so whatever it becomes at the stop is
        // left out.
        if (train.vehicle->IsMoving()) {
            EXPECT_LE(index - lastIndex, 1) << "one waypoint per frame at most";
            lastIndex = index;
        }
        const glm::vec3 now = train.wagons[0]->GetTransform().Position();
        // Keeps one entry per place: the wait before the start and frames without a move add
        // nothing, so the list reads as the sequence of waypoints visited.
        if (now != standing[0] && (firstWagonVisits.empty() || firstWagonVisits.back() != now)) {
            firstWagonVisits.push_back(now);
        }
    });
    ASSERT_TRUE(stopped);
    EXPECT_EQ(Raised("LevelSignals.OnVehicleStopped"), 1);
    EXPECT_EQ(train.root->GetTransform().Position(), glm::vec3(0.0f, 0.5f, 3.0f));

    const std::vector<glm::vec3> expectedVisits = {{0.0f, 0.5f, 0.5f}, {0.0f, 0.5f, 1.0f}};
    EXPECT_EQ(firstWagonVisits, expectedVisits) << "waypoints 0 and 1, at the root's height";
    EXPECT_EQ(train.wagons[1]->GetTransform().Position(), standing[1]);
    EXPECT_EQ(train.wagons[2]->GetTransform().Position(), standing[2]);

    RunFrames(30);
    EXPECT_EQ(train.wagons[0]->GetTransform().Position(), expectedVisits.back())
        << "wagons stay where they stopped";
    EXPECT_EQ(Raised("LevelSignals.OnVehicleStopped"), 1);
}

TEST_F(VehicleControllerTest, ASingleWaypointRouteRunsToItAndStops) {
    TrainShape shape;
    shape.staticPath = {{1.0f, -0.5f, 2.0f}};
    const TrainParts train = BuildTrains({shape})[0];
    RunUntilRoutesAreHandedOver();
    Level().OnMoveVehicles.Raise();
    // Of the 60 frames, 30 go to the delay before the start, which leaves 30 for the move itself.
    ASSERT_TRUE(RunUntilStopped(60, [] {}));
    EXPECT_EQ(train.root->GetTransform().Position(), glm::vec3(1.0f, 0.5f, 2.0f));
    EXPECT_FALSE(train.vehicle->IsMoving());
    EXPECT_EQ(train.vehicle->CurrentWayPoint(), 0);
    EXPECT_TRUE(train.path->wayPointList->empty());
}

TEST_F(VehicleControllerTest, EveryTrainStartsHalfASecondAfterTheReleaseWhateverItsRoute) {
    TrainShape shortRoute;
    shortRoute.staticPath = StraightRoute(2, 0.5f, -3.0f);
    shortRoute.position = {-3.0f, 0.5f, 0.0f};
    TrainShape longRoute;
    longRoute.trainID = 2;
    longRoute.position = {3.0f, 0.5f, 0.0f};
    longRoute.staticPath = StraightRoute(12, 0.5f, 3.0f);
    const std::vector<TrainParts> trains = BuildTrains({shortRoute, longRoute});
    RunUntilRoutesAreHandedOver();
    // Both raises come before the release, one for each route handed over, so OnVehicleMoved does
    // not mean that a train is in motion.
    EXPECT_EQ(Raised("LevelSignals.OnVehicleMoved"), 2);

    Level().OnMoveVehicles.Raise();
    RunFrames(29);
    for (const TrainParts& train : trains) {
        EXPECT_FALSE(train.vehicle->IsMoving());
        EXPECT_EQ(train.root->GetTransform().Position().z, 0.0f);
    }
    RunFrames(1);
    for (const TrainParts& train : trains) {
        EXPECT_TRUE(train.vehicle->IsMoving()) << "30 frames = 0.5 s";
    }
}

TEST_F(VehicleControllerTest, ARouteWithoutWaypointsStopsTheTrainAtOnceWhenItRuns) {
    // A train beside the board: the press places nothing, and the pointer then reaches the
    // train's own end stop before any waypoint.
    LevelShape level;
    level.groundSize = {8.0f, 8.0f};
    TrainParts train;
    Build([&](Platform::Scene& scene) {
        TrainBuilder builder(scene);
        builder.Services();
        builder.Level(level);
        TrainShape shape;
        shape.position = {6.0f, 0.5f, 0.0f};
        train = builder.Train(shape);
        builder.EndStop(1, {2.0f, 0.5f, 2.0f}, 3);
    });
    RunFrames(1);
    // The pointer stays down: reaching the end stop completes the route here, not lifting the
    // finger.
    Drag({6.0f, 0.5f, 0.0f}, {{2.0f, 0.0f, 2.0f}}, false);
    ASSERT_TRUE(train.vehicle->HasPath());
    EXPECT_TRUE(train.path->wayPointList->empty());
    EXPECT_EQ(Raised("LevelSignals.OnVehicleMoved"), 1) << "the first route counts even when empty";

    Level().OnMoveVehicles.Raise();
    // 30 frames of delay plus the one in which the empty route ends; the further 30 below show
    // that the stop is not raised again.
    RunFrames(31);
    EXPECT_EQ(Raised("LevelSignals.OnVehicleStopped"), 1);
    EXPECT_FALSE(train.vehicle->IsMoving());
    RunFrames(30);
    EXPECT_EQ(Raised("LevelSignals.OnVehicleStopped"), 1);
    EXPECT_EQ(train.root->GetTransform().Position(), glm::vec3(6.0f, 0.5f, 0.0f));
}

}  // namespace
}  // namespace Tollmere::Testing
