/*
 * Follows passengers from a stop into a wagon and on to an end stop. A wagon with the stop's
 * number takes passengers from the end of the queue, one by one, and closes the stop; on arrival
 * the vehicle's passengers go to the end stop, which counts them at once and lets them jump onto
 * its markers one after another. Some tests run whole trains over static or drawn routes, others
 * call the wagon or end stop directly to measure order and timing. Children of a stop are listed
 * before boarding, because boarding moves them to another parent.
 */
#include <gtest/gtest.h>

#include "Platform/Core/SceneObject.h"
#include "Scripts/Controllers/EndStopController.h"
#include "Scripts/Controllers/StopController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Controllers/WagonController.h"
#include "Scripts/Managers/LevelManager.h"
#include "TrackFixture.h"

namespace Tollmere::Testing {
namespace {

using Platform::SceneObject;
using Platform::Transform;
using Scripts::Controllers::EndStopController;
using Scripts::Controllers::StopController;
using Scripts::Controllers::WagonController;

// glm::quat takes the w part first here, so this is "no rotation" and not a turn about x.
constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Both ends are included: 0.5 to 10 gives twenty points. The 1e-4 slack keeps the last one when
// rounding in the sum puts it slightly past toZ.
std::vector<glm::vec3> StraightRoute(float fromZ, float toZ, float step = 0.5f) {
    std::vector<glm::vec3> points;
    for (float z = fromZ; z <= toZ + 1e-4f; z += step) {
        points.push_back({0.0f, -0.5f, z});
    }
    return points;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class StopsAndBoardingTest : public TrackFixture {
protected:
    // The index must be within the train's wagon count, and the wagon must carry the component;
    // neither is checked.
    WagonController& Wagon(const TrainParts& train, std::size_t index) {
        return *train.wagons[index]->GetComponent<WagonController>();
    }
    // A snapshot in child order. The pointers go on naming the same objects after they have moved
    // to another parent, which lets a test tell who was taken and who stayed.
    std::vector<SceneObject*> Children(const Transform& parent) {
        std::vector<SceneObject*> children;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            children.push_back(&parent.GetChild(i)->GetSceneObject());
        }
        return children;
    }
};

TEST_F(StopsAndBoardingTest, AStopReportsItsPassengersHalfASecondAfterItsFirstFrameAndGivesOutTheLastFirst) {
    StopController* full = nullptr;
    StopController* empty = nullptr;
    Build([&](Platform::Scene& scene) {
        TrainBuilder builder(scene);
        builder.Services();
        builder.Level();
        full = &builder.Stop(1, {0.0f, 0.5f, 0.0f}, 5);
        empty = &builder.Stop(2, {4.0f, 0.5f, 0.0f}, 0);
    });
    const std::vector<SceneObject*> waiting = Children(*full->passengerRoot);
    // The delay counts from the first frame, so 30 frames are 29 / 60 s into it, just short of 0.5
    // s. Frame 31 completes it.
    RunFrames(30);
    EXPECT_EQ(Raised("LevelSignals.OnPassengerInitialized"), 0);
    RunFrames(1);
    // All five come from the full stop; the stop with nobody waiting adds none.
    EXPECT_EQ(Raised("LevelSignals.OnPassengerInitialized"), 5) << "0.5 s after the first frame, once each";
    RunFrames(60);
    EXPECT_EQ(Raised("LevelSignals.OnPassengerInitialized"), 5);

    EXPECT_EQ(full->GivePassenger(), &waiting[4]->GetTransform());
    // Set by the first passenger given, with four still waiting. The flag therefore means "closed
    // to further wagons" and not "nobody left".
    EXPECT_TRUE(full->isEmpty);
    EXPECT_EQ(full->WaitingCount(), 4u);
    // A closed stop still gives out passengers when asked, which the wagon that closed it needs to
    // fill its other seats.
    EXPECT_EQ(full->GivePassenger(), &waiting[3]->GetTransform());

    EXPECT_EQ(empty->GivePassenger(), nullptr);
    EXPECT_FALSE(empty->isEmpty) << "giving none leaves the stop open";
}

// A train of `trainID` with two three-seat wagons runs straight through a stop of number 1
// with five waiting passengers.
class StopBoardingTest : public StopsAndBoardingTest {
protected:
    void RunThroughTheStop(int trainID) {
        Build([&](Platform::Scene& scene) {
            TrainBuilder builder(scene);
            builder.Services();
            builder.Level();
            TrainShape shape;
            shape.trainID = trainID;
            shape.wagons = 2;
            // The route starts ahead of the train, crosses the stop at z 4 and runs on to z 10, so
            // both wagons pass the stop before the train halts.
            shape.staticPath = StraightRoute(0.5f, 10.0f);
            train = builder.Train(shape);
            stop = &builder.Stop(1, {0.0f, 0.5f, 4.0f}, 5);
        });
        // Taken before the train is released; afterwards the boarded passengers are no longer
        // children of the stop.
        waiting = Children(*stop->passengerRoot);
        // The first frame plus the 60 frames until a static route is handed over; the train is
        // released after that.
        RunFrames(61);
        Level().OnMoveVehicles.Raise();
        for (int frame = 0; frame < 300 && Raised("LevelSignals.OnVehicleStopped") == 0; ++frame) {
            RunFrames(1);
        }
        // ASSERT needs a void function, so the helper passes its results on through the members
        // below instead of returning them.
        ASSERT_EQ(Raised("LevelSignals.OnVehicleStopped"), 1);
        RunFrames(30);  // the last jumps land
    }

    TrainParts train;
    StopController* stop = nullptr;
    std::vector<SceneObject*> waiting;
};

TEST_F(StopBoardingTest, TheFirstWagonTakesTheLastThreePassengersAndClosesTheStopForTheSecond) {
    RunThroughTheStop(1);
    const WagonController& first = Wagon(train, 0);
    // Waiting index 4 gets the first seat, 3 the second and 2 the third: the queue is emptied from
    // its end.
    const std::vector<Platform::Ref<Transform>> expected = {
        &waiting[4]->GetTransform(), &waiting[3]->GetTransform(), &waiting[2]->GetTransform()};
    EXPECT_EQ(first.GetPassengerList(), expected);
    EXPECT_EQ(first.CurrentPassengers(), 3);
    for (std::size_t seat = 0; seat < 3; ++seat) {
        SCOPED_TRACE(seat);
        const Transform& passenger = *expected[seat];
        EXPECT_EQ(passenger.Parent(), &train.wagons[0]->GetTransform());
        // The seat markers are the wagon's first children, so seat i is child i. Passengers are
        // added behind them, and comparing local positions keeps the wagon's own place on the
        // track out of it.
        ExpectNear(passenger.LocalPosition(),
                   train.wagons[0]->GetTransform().GetChild(seat)->LocalPosition());
        EXPECT_EQ(passenger.Rotation(), kIdentity);
    }

    EXPECT_TRUE(stop->isEmpty);
    EXPECT_EQ(stop->WaitingCount(), 2u);
    EXPECT_EQ(waiting[0]->Parent(), &stop->passengerRoot->GetSceneObject());
    // Two passengers were still waiting, so the second wagon was kept out by the closed flag and
    // not by a lack of people.
    EXPECT_FALSE(Wagon(train, 1).IsFull()) << "the second wagon passed the closed stop and took nothing";
    EXPECT_TRUE(Wagon(train, 1).GetPassengerList().empty());
    // The vehicle's list is that of its wagons together. The second is empty, so the result equals
    // the first wagon's list in the same order.
    EXPECT_EQ(train.vehicle->CollectPassengers(), expected);
}

// Everything else is as in the run before, so the differing number is the one thing that keeps the
// stop open and full.
TEST_F(StopBoardingTest, AWagonOfAnotherNumberTakesNobody) {
    RunThroughTheStop(2);
    EXPECT_FALSE(stop->isEmpty);
    EXPECT_EQ(stop->WaitingCount(), 5u);
    EXPECT_TRUE(train.vehicle->CollectPassengers().empty());
}

TEST_F(StopsAndBoardingTest, PassengersAreSeatedThreeHundredthsOfASecondApart) {
    TrainParts train;
    StopController* stop = nullptr;
    Build([&](Platform::Scene& scene) {
        TrainBuilder builder(scene);
        builder.Services();
        builder.Level();
        TrainShape shape;
        shape.wagons = 1;
        train = builder.Train(shape);
        stop = &builder.Stop(1, {4.0f, 0.5f, 0.0f}, 3);
    });
    // Steps of 0.01 s divide the 0.03 s interval evenly. At 60 frames a second the seating would
    // fall on the next frame and the interval could not be measured exactly.
    GetEngine().RunFrame(0.01);
    WagonController& wagon = Wagon(train, 0);
    // Called directly on a train that has no route, so the wagon stands still and no contact with
    // the stop plays a part.
    wagon.GetPassenger(stop);
    std::vector<double> seatedAt = {GetEngine().Clock().time};
    EXPECT_EQ(wagon.CurrentPassengers(), 1) << "the first passenger jumps at once";
    for (int frame = 0; frame < 20 && wagon.CurrentPassengers() < 3; ++frame) {
        const int before = wagon.CurrentPassengers();
        GetEngine().RunFrame(0.01);
        // One time is noted per frame in which the count rose. Two passengers seated in one frame
        // would give one entry too few, and the size check below would fail.
        if (wagon.CurrentPassengers() > before) {
            seatedAt.push_back(GetEngine().Clock().time);
        }
    }
    ASSERT_EQ(seatedAt.size(), 3u);
    EXPECT_NEAR(seatedAt[1] - seatedAt[0], 0.03, 1e-9);
    EXPECT_NEAR(seatedAt[2] - seatedAt[1], 0.03, 1e-9);

    // A wagon boards at one stop only.
    stop->isEmpty = false;
    wagon.GetPassenger(stop);
    EXPECT_EQ(wagon.GetPassengerList().size(), 3u);
}

// Delivery onto an end stop's place markers.
struct DeliveryCase {
    const char* name;
    int markers;
    int passengers;
    // The marker each passenger lands on, or -1 for staying where it is.
    std::vector<int> landsOn;
};

void PrintTo(const DeliveryCase& c, std::ostream* out) {
    *out << c.name;
}

class DeliveryTest : public StopsAndBoardingTest, public ::testing::WithParamInterface<DeliveryCase> {};

// CheckTheMatch is called without a train, and the list may be empty: the arrival is then still
// reported, with no passenger collected.
TEST_P(DeliveryTest, AnEndStopReportsTheArrivalAndJumpsEachPassengerOntoItsMarker) {
    const DeliveryCase& c = GetParam();
    EndStopController* endStop = nullptr;
    std::vector<Platform::Ref<Transform>> passengers;
    Build([&](Platform::Scene& scene) {
        TrainBuilder builder(scene);
        builder.Services();
        builder.Level();
        endStop = &builder.EndStop(1, {2.0f, 0.5f, 3.0f}, c.markers);
        for (int p = 0; p < c.passengers; ++p) {
            SceneObject& passenger = scene.CreateObject("Passenger");
            // Each passenger gets its own start and a turn of 0.5 radians, so that a skipped move
            // or a rotation that was not reset shows up.
            passenger.GetTransform().SetPosition({-2.0f, 0.8f, static_cast<float>(p)});
            passenger.GetTransform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f)));
            passengers.emplace_back(&passenger.GetTransform());
        }
    });
    RunFrames(1);
    std::vector<glm::vec3> start;
    for (const auto& passenger : passengers) {
        start.push_back(passenger->Position());
    }

    // The end stop is number 1. The call with 2 must leave no trace, since the full log is
    // compared after the second call.
    endStop->CheckTheMatch(2, passengers);
    EXPECT_TRUE(raises.empty()) << "another number: nothing";
    endStop->CheckTheMatch(1, passengers);
    // The order matters too: the arrival first, then one collection per passenger, so three
    // passengers give four entries.
    std::vector<std::string> expectedRaises = {"LevelSignals.OnVehicleArrive"};
    expectedRaises.insert(expectedRaises.end(), static_cast<std::size_t>(c.passengers),
                          "LevelSignals.OnPassengerCollect");
    EXPECT_EQ(raises, expectedRaises) << "all in the same call, before anyone lands";
    EXPECT_EQ(endStop->DeliveredCount(), static_cast<std::size_t>(c.passengers));

    // Passenger i leaves after (i + 1) x 0.1 s; a tween counts from the frame after its creation.
    std::vector<double> leftAt(passengers.size(), -1.0);
    const double called = GetEngine().Clock().time;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        for (std::size_t i = 0; i < passengers.size(); ++i) {
            if (leftAt[i] < 0.0 && glm::distance(passengers[i]->Position(), start[i]) > 1e-6f) {
                leftAt[i] = GetEngine().Clock().time - called;
            }
        }
    }
    for (std::size_t i = 0; i < passengers.size(); ++i) {
        SCOPED_TRACE(i);
        const Transform& passenger = *passengers[i];
        // The new parent is the end stop itself, not the marker, and this holds even for
        // passengers who have no marker to jump to.
        EXPECT_EQ(passenger.Parent(), &endStop->GetTransform());
        EXPECT_EQ(passenger.Rotation(), kIdentity);
        const int marker = c.landsOn[i];
        if (marker < 0) {
            EXPECT_EQ(passenger.Position(), start[i]);
            continue;
        }
        // The third passenger, index 2, must start after 0.3 s. Two frames are allowed on top, as
        // the movement is seen at frame ends and starts a frame after the tween is made.
        const double delay = 0.1 * static_cast<double>(i + 1);
        EXPECT_GT(leftAt[i], delay - 1e-6);
        EXPECT_LT(leftAt[i], delay + 2.0 / 60.0);
        // The end stop's first child holds the markers as its own children, in landing order.
        const Transform& place =
            *endStop->GetTransform().GetChild(0)->GetChild(static_cast<std::size_t>(marker));
        ExpectNear(passenger.Position(), place.Position());
    }
}

// With three markers, passengers 3 and 4 find none of their own and go to index 2, the last. With
// no markers at all nobody jumps, though arrival and collections are still reported.
INSTANTIATE_TEST_SUITE_P(Markers, DeliveryTest,
                         ::testing::Values(DeliveryCase{"ThreeOntoThree", 3, 3, {0, 1, 2}},
                                           DeliveryCase{"Empty", 3, 0, {}},
                                           DeliveryCase{"MoreThanMarkersShareTheLast", 3, 5, {0, 1, 2, 2, 2}},
                                           DeliveryCase{"NoMarkersStayPut", 0, 2, {-1, -1}}),
                         [](const ::testing::TestParamInfo<DeliveryCase>& param) {
                             return std::string(param.param.name);
                         });

// A train with two passengers on board runs straight through the end stop of train 2 and then
// reaches its own: clear of the other one, overlapping it, or passing through its own first
// and coming back to end on it.
struct EndStopRunCase {
    const char* name;
    float ownEndStopZ;
    // When set, the route turns round at z 9 and ends on the own end stop, so the train enters it
    // a second time.
    bool comesBack;
};

void PrintTo(const EndStopRunCase& c, std::ostream* out) {
    *out << c.name;
}

class EndStopRunTest : public StopsAndBoardingTest, public ::testing::WithParamInterface<EndStopRunCase> {};

// The train picks up two passengers at z 1 before it meets either end stop. A delivery at the
// wrong stop or a second one at its own would raise the counts at the end.
TEST_P(EndStopRunTest, OnlyTheOwnEndStopTakesTheTrainInAndOnlyOnce) {
    const EndStopRunCase& c = GetParam();
    Build([&](Platform::Scene& scene) {
        TrainBuilder builder(scene);
        builder.Services();
        builder.Level();
        TrainShape shape;
        shape.wagons = 1;
        shape.staticPath = StraightRoute(0.5f, 9.0f);
        if (c.comesBack) {
            // Starts at 8.5, since 9 is already in the route, and goes back in half-unit steps to
            // the end stop's centre: for z 6 that adds six points.
            for (float z = 8.5f; z >= c.ownEndStopZ - 1e-4f; z -= 0.5f) {
                shape.staticPath.push_back({0.0f, -0.5f, z});
            }
        }
        builder.Train(shape);
        builder.Stop(1, {0.0f, 0.5f, 1.0f}, 2);
        builder.EndStop(2, {0.0f, 0.5f, 3.0f}, 3);
        builder.EndStop(1, {0.0f, 0.5f, c.ownEndStopZ}, 3);
    });
    RunFrames(61);
    Level().OnMoveVehicles.Raise();
    for (int frame = 0; frame < 300 && Raised("LevelSignals.OnVehicleStopped") == 0; ++frame) {
        RunFrames(1);
    }
    ASSERT_EQ(Raised("LevelSignals.OnVehicleStopped"), 1);
    // Counted after the train has halted, so one arrival covers the foreign stop, its own stop and
    // any return to it.
    EXPECT_EQ(Raised("LevelSignals.OnVehicleArrive"), 1);
    EXPECT_EQ(Raised("LevelSignals.OnPassengerCollect"), 2) << "each passenger is delivered once";
}

INSTANTIATE_TEST_SUITE_P(OwnEndStop, EndStopRunTest,
                         ::testing::Values(EndStopRunCase{"ClearOfTheOther", 7.0f, false},
                                           EndStopRunCase{"OverlappingTheOther", 4.5f, false},
                                           EndStopRunCase{"ThroughItsOwnAndBackOntoIt", 6.0f, true}),
                         [](const ::testing::TestParamInfo<EndStopRunCase>& param) {
                             return std::string(param.param.name);
                         });

// The wagon touches its stop just before the locomotive enters the end stop, so the arrival
// comes while the six passengers are still being seated one after another.
TEST_F(StopsAndBoardingTest, AnArrivalDuringSeatingSeatsEveryoneFirstAndDeliversThemAll) {
    TrainParts train;
    StopController* stop = nullptr;
    EndStopController* endStop = nullptr;
    Build([&](Platform::Scene& scene) {
        TrainBuilder builder(scene);
        builder.Services();
        builder.Level();
        TrainShape shape;
        shape.wagons = 1;
        shape.seatsPerWagon = 6;
        shape.staticPath = StraightRoute(0.5f, 6.0f);
        train = builder.Train(shape);
        // Six seats at 0.03 s apart need 0.15 s, or about nine frames, from the first passenger to
        // the last. The stop is placed so that the arrival falls inside that time.
        stop = &builder.Stop(1, {0.0f, 0.5f, 3.3f}, 6);
        endStop = &builder.EndStop(1, {0.0f, 0.5f, 6.0f}, 6);
    });
    RunFrames(61);
    Level().OnMoveVehicles.Raise();
    const WagonController& wagon = Wagon(train, 0);
    int seatedAtArrival = -1;
    for (int frame = 0; frame < 300 && Raised("LevelSignals.OnVehicleStopped") == 0; ++frame) {
        RunFrames(1);
        // Read in the frame of the arrival and then left alone, so passengers seated in later
        // frames cannot hide an early delivery.
        if (seatedAtArrival < 0 && Raised("LevelSignals.OnVehicleArrive") == 1) {
            seatedAtArrival = wagon.CurrentPassengers();
        }
    }
    ASSERT_TRUE(wagon.IsFull()) << "the wagon boarded";
    EXPECT_EQ(seatedAtArrival, 6) << "the arrival seats the rest first";
    RunFrames(60);
    EXPECT_EQ(Raised("LevelSignals.OnPassengerCollect"), 6);
    EXPECT_EQ(endStop->DeliveredCount(), 6u) << "the end stop keeps everyone it counted";
    // Six seat markers remain; a passenger left behind would make it seven or more.
    EXPECT_EQ(train.wagons[0]->GetTransform().ChildCount(), 6u) << "only the seat markers are left aboard";
    EXPECT_EQ(stop->WaitingCount(), 0u);
}

TEST_F(StopsAndBoardingTest, ADrawnRouteThroughAStopToTheEndStopWinsTheLevelWithThreeStars) {
    TrainParts train;
    Build([&](Platform::Scene& scene) {
        TrainBuilder builder(scene);
        // Set as in the test of trains that win and drive on: the scene itself releases the train
        // and goes on to judge the level.
        builder.Services(true);
        builder.Level();
        TrainShape shape;
        shape.position = {0.0f, 0.5f, -6.0f};
        shape.wagons = 1;
        train = builder.Train(shape);
        builder.Stop(1, {0.0f, 0.5f, -1.0f}, 3);
        builder.EndStop(1, {0.0f, 0.5f, 8.0f}, 3);
    });
    RunFrames(1);
    std::vector<glm::vec3> drag;
    // Finger steps of 0.6 are longer than the spacing, so a waypoint is due on each frame until
    // the route ends. The last position is about z 8.4, past the centre of the end stop at 8.
    for (float z = -5.4f; z < 8.5f; z += 0.6f) {
        drag.push_back({0.0f, 0.0f, z});
    }
    Drag({0.0f, 0.5f, -6.0f}, drag, false);
    ASSERT_TRUE(train.vehicle->HasPath()) << "ended on the own end stop";
    // The test does not raise this signal, so the one count comes from the scene reacting to the
    // route's handover.
    EXPECT_EQ(Raised("LevelSignals.OnMoveVehicles"), 1) << "the referee releases the only train";
    // The finger is lifted after the route is complete; the counts below show that this does not
    // disturb the run.
    PointerFrame(drag.back(), false);

    // The stars come last in the chain of arrival, collection and win, so waiting for them covers
    // the steps before. The limit of 600 frames is ten seconds.
    for (int frame = 0; frame < 600 && Raised("LevelSignals.OnCollectedStars(3)") == 0; ++frame) {
        RunFrames(1);
    }
    EXPECT_EQ(Raised("LevelSignals.OnVehicleArrive"), 1);
    EXPECT_EQ(Raised("LevelSignals.OnPassengerCollect"), 3);
    EXPECT_EQ(Raised("LevelSignals.OnCollectedStars(3)"), 1);
    EXPECT_EQ(Raised("LevelSignals.OnFailedMove"), 0);
    EXPECT_TRUE(Scripts::Managers::LevelManager::Instance(GetEngine())->IsLevelWin());
    EXPECT_TRUE(train.wagons[0]->GetComponent<Platform::RigidBody>()->IsKinematic())
        << "wagons hold still after a win";
}

}  // namespace
}  // namespace Tollmere::Testing
