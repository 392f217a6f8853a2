/*
 * Runs trains along fixed routes into wagons, obstacles and each other and checks what a crash
 * does to bodies, effects, haptics, camera shake and signals. Run builds the scene, waits until
 * the static routes are handed over and releases the trains; RunUntilFailedMoves then steps to the
 * crash, after which the pieces are inspected. A probe in the scene can take a snapshot in the
 * middle of a frame, when a failed move is raised. The last suite builds its own scene, where a
 * train that has already won must stop at a rock without crashing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/RigidBody.h"
#include "Scripts/Controllers/Physics/VehicleCollisionController.h"
#include "Scripts/Controllers/TrackFixture.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/ShakeManager.h"

namespace Tollmere::Testing {
namespace {

using Platform::BoxCollider;
using Platform::HapticPreset;
using Platform::RigidBody;
using Platform::SceneObject;
using Scripts::Managers::ShakeManager;

// Hears every failed move, to see what the crash had done by then.
struct FailedMoveProbe : Platform::Behaviour {
    // May stay empty, in which case a failed move is heard and ignored. A test sets it after Run,
    // once the trains it wants to look at exist.
    std::function<void()> onHeard;
    void OnActivate() override {
        // The hub is used here without a null check, so it must exist before the probe is
        // activated; Run sets up the services before it adds the probe.
        Scripts::Signals::LevelSignals::Instance(Engine())->OnFailedMove.Add(this, &FailedMoveProbe::Heard);
    }
    void OnDeactivate() override {
        // The hub may be gone first when the scene is torn down.
        if (auto* level = Scripts::Signals::LevelSignals::Instance(Engine())) {
            level->OnFailedMove.Remove(this, &FailedMoveProbe::Heard);
        }
    }
    void Heard() {
        if (onHeard) {
            onHeard();
        }
    }
};

// Points lie half a unit apart towards toX in either direction. The start itself is left out: from
// -3 to 3 gives -2.5 up to 3.0, twelve points. With equal ends the list is empty.
std::vector<glm::vec3> RouteAlongX(float fromX, float toX, float z = 0.0f) {
    std::vector<glm::vec3> points;
    const float step = toX > fromX ? 0.5f : -0.5f;
    // The 1e-4 slack keeps the end point when adding up steps overshoots it slightly. The
    // comparison turns round with the sign of the step.
    for (float x = fromX + step; step > 0 ? x <= toX + 1e-4f : x >= toX - 1e-4f; x += step) {
        points.push_back({x, -0.5f, z});
    }
    return points;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CrashTest : public TrackFixture {
protected:
    // Builds the board, hands the static routes over and releases the trains.
    template <class Extra>
    std::vector<TrainParts> Run(const std::vector<TrainShape>& shapes, Extra&& extra) {
        std::vector<TrainParts> trains;
        Build([&](Platform::Scene& scene) {
            TrainBuilder builder(scene);
            builder.Services();
            builder.Level();
            // Trains are added in the order of the shapes, so the returned index matches the index
            // in the list passed in.
            for (const TrainShape& shape : shapes) {
                trains.push_back(builder.Train(shape));
            }
            // Called while the scene is still being built, after the trains, so a test can add
            // obstacles that are there from the first frame.
            extra(builder);
            probe = &scene.CreateObject("Probe").AddComponent<FailedMoveProbe>();
        });
        // The first frame lays the static routes out and 60 more make up the one second before
        // handover. Releasing earlier would find vehicles without a route.
        RunFrames(61);
        Level().OnMoveVehicles.Raise();
        return trains;
    }

    // Runs frames until `count` failed moves were raised; false if they never are.
    bool RunUntilFailedMoves(int count, int limit = 300) {
        // Stops at the end of the frame that reaches the count, so later effects of the same crash
        // have not been stepped. One frame can raise more than one failed move, hence the >=
        // below.
        for (int frame = 0; frame < limit && Raised("LevelSignals.OnFailedMove") < count; ++frame) {
            RunFrames(1);
        }
        return Raised("LevelSignals.OnFailedMove") >= count;
    }

    // Can be null: a locomotive may have no body until it is broken off, so tests that cannot rely
    // on a crash check first.
    static RigidBody* BodyOf(const Platform::Ref<SceneObject>& piece) {
        return piece->GetComponent<RigidBody>();
    }
    static bool IsSolid(const Platform::Ref<SceneObject>& piece) {
        return !piece->GetComponent<BoxCollider>()->IsTrigger();
    }
    // Collects all bodies on the piece, so a second crash that added another one would show as 2.
    static int BodyCount(const Platform::Ref<SceneObject>& piece) {
        std::vector<RigidBody*> bodies;
        piece->GetComponents(bodies);
        return static_cast<int>(bodies.size());
    }

    Platform::Ref<FailedMoveProbe> probe;
};

TEST_F(CrashTest, ALocomotiveRunningThroughItsOwnWagonIsNoCrash) {
    TrainShape shape;
    shape.wagons = 1;
    // Backwards, straight through the wagon standing 1.5 behind.
    shape.staticPath = {{0.0f, -0.5f, -0.5f}, {0.0f, -0.5f, -1.0f}, {0.0f, -0.5f, -1.5f},
                        {0.0f, -0.5f, -2.0f}, {0.0f, -0.5f, -2.5f}, {0.0f, -0.5f, -3.0f}};
    const TrainParts train = Run({shape}, [](TrainBuilder&) {})[0];
    for (int frame = 0; frame < 120 && Raised("LevelSignals.OnVehicleStopped") == 0; ++frame) {
        RunFrames(1);
    }
    EXPECT_EQ(Raised("LevelSignals.OnVehicleStopped"), 1) << "the train ran its whole route";
    EXPECT_EQ(Raised("LevelSignals.OnFailedMove"), 0);
    EXPECT_EQ(Played(HapticPreset::Warning), 0);
    EXPECT_FALSE(train.crashEffect->ActiveSelf());
    EXPECT_FALSE(train.vehicle->IsCrashed());
    EXPECT_FALSE(ShakeManager::Instance(GetEngine())->IsShaking());
}

TEST_F(CrashTest, TwoLocomotivesHeadOnBothCrashAndShakeTheCameraOnce) {
    TrainShape west;
    west.position = {-3.0f, 0.5f, 0.0f};
    west.wagons = 1;
    west.staticPath = RouteAlongX(-3.0f, 3.0f);
    // Copied for the wagon count; number, position and route are then replaced, so that the two
    // trains differ and meet head-on near x 0.
    TrainShape east = west;
    east.trainID = 2;
    east.position = {3.0f, 0.5f, 0.0f};
    east.staticPath = RouteAlongX(3.0f, -3.0f);
    const std::vector<TrainParts> trains = Run({west, east}, [](TrainBuilder&) {});
    // Each of the two trains reports its own failed move, so waiting for one could leave the
    // second train unchecked.
    ASSERT_TRUE(RunUntilFailedMoves(2));
    EXPECT_EQ(Raised("LevelSignals.OnFailedMove"), 2);
    EXPECT_EQ(Played(HapticPreset::Warning), 2);
    EXPECT_TRUE(ShakeManager::Instance(GetEngine())->IsShaking());
    for (const TrainParts& train : trains) {
        SCOPED_TRACE(train.root->Name());
        EXPECT_TRUE(train.crashEffect->ActiveSelf());
        EXPECT_FALSE(train.vehicle->IsMoving());
        const RigidBody* locomotive = BodyOf(train.locomotive);
        ASSERT_NE(locomotive, nullptr);
        EXPECT_FALSE(locomotive->IsKinematic());
        EXPECT_TRUE(locomotive->UsesGravity());
        // A crash between trains leaves the locomotive at mass 1, against 10 when it hits an
        // obstacle. Wagons get 3 in both cases.
        EXPECT_EQ(locomotive->Mass(), 1.0f);
        EXPECT_TRUE(IsSolid(train.locomotive));
        const RigidBody* wagon = BodyOf(train.wagons[0]);
        EXPECT_TRUE(wagon->UsesGravity());
        EXPECT_EQ(wagon->Mass(), 3.0f);
        EXPECT_TRUE(IsSolid(train.wagons[0]));
    }
    // Both asked in the same frame; the second request was ignored, so the one shake ends on time.
    RunFrames(13);
    EXPECT_FALSE(ShakeManager::Instance(GetEngine())->IsShaking());
}

struct ObstacleCase {
    const char* name;
    bool trigger;
};

void PrintTo(const ObstacleCase& c, std::ostream* out) {
    *out << c.name;
}

class ObstacleCrashTest : public CrashTest, public ::testing::WithParamInterface<ObstacleCase> {
protected:
    TrainParts RunIntoTheObstacle() {
        TrainShape shape;
        shape.wagons = 2;
        shape.staticPath = RouteAlongX(0.0f, 6.0f);
        // Run returns a list even for one train; the first entry is copied out. The obstacle is
        // kept in the fixture so that a later step can hand it to the collision handler again.
        return Run({shape}, [&](TrainBuilder& builder) {
            obstacle = &builder.Obstacle({3.0f, 0.5f, 0.0f}, glm::vec3(1.0f), GetParam().trigger);
        })[0];
    }
    Platform::Ref<BoxCollider> obstacle;
};

// The same expectations hold whether the obstacle's collider is solid or a trigger, so the crash
// may not depend on which kind of contact is reported.
TEST_P(ObstacleCrashTest, AnObstacleMakesTheLocomotiveHeavyAndItsDebrisComesToRestOnTheGround) {
    const TrainParts train = RunIntoTheObstacle();
    ASSERT_TRUE(RunUntilFailedMoves(1));
    EXPECT_EQ(Played(HapticPreset::Warning), 1);
    EXPECT_EQ(BodyOf(train.locomotive)->Mass(), 10.0f);
    for (const auto& wagon : train.wagons) {
        EXPECT_EQ(BodyOf(wagon)->Mass(), 3.0f);
        EXPECT_TRUE(IsSolid(wagon));
    }
    EXPECT_LT(train.root->GetTransform().Position().x, 3.0f) << "stopped at the obstacle";

    // Six seconds give the pieces time to fly up, fall and settle before height and speed are
    // read.
    RunFrames(6 * 60);
    std::vector<Platform::Ref<SceneObject>> pieces = train.wagons;
    pieces.push_back(train.locomotive);
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece->Name());
        const glm::vec3 position = piece->GetTransform().Position();
        EXPECT_GE(position.y, 0.39f) << "not sunk into the ground";
        EXPECT_LT(position.y, 1.0f) << "fallen back down";
        EXPECT_LT(glm::length(BodyOf(piece)->Velocity()), 0.05f) << "at rest";
    }
    // Pieces that bounce against the ground, the obstacle or each other during those six seconds
    // must not count as further failed moves.
    EXPECT_EQ(Raised("LevelSignals.OnFailedMove"), 1);
}

TEST_P(ObstacleCrashTest, AFurtherContactOfACrashedTrainStopsAndShakesButCrashesNothingMore) {
    const TrainParts train = RunIntoTheObstacle();
    ASSERT_TRUE(RunUntilFailedMoves(1));
    RunFrames(30);
    ASSERT_FALSE(ShakeManager::Instance(GetEngine())->IsShaking());
    // The effect is hidden by hand, and the shake was seen to have ended, so finding both active
    // again proves that the second contact started them.
    train.crashEffect->SetActive(false);

    // Calls the handler directly with the same obstacle, which gives one known contact instead of
    // waiting for the debris to touch something.
    train.collision->OnTriggerBegin(*obstacle);
    EXPECT_TRUE(train.crashEffect->ActiveSelf());
    EXPECT_TRUE(ShakeManager::Instance(GetEngine())->IsShaking());
    EXPECT_EQ(Raised("LevelSignals.OnFailedMove"), 1);
    EXPECT_EQ(Played(HapticPreset::Warning), 1);
    EXPECT_EQ(BodyCount(train.locomotive), 1);
    EXPECT_EQ(BodyOf(train.locomotive)->Mass(), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(SolidOrTrigger, ObstacleCrashTest,
                         ::testing::Values(ObstacleCase{"Solid", false}, ObstacleCase{"Trigger", true}),
                         [](const ::testing::TestParamInfo<ObstacleCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(CrashTest, ALocomotiveHittingAnotherTrainsWagonBlowsBothApartTheStruckOneFirst) {
    TrainShape striker;
    striker.position = {-2.0f, 0.5f, 0.0f};
    striker.wagons = 1;
    striker.staticPath = RouteAlongX(-2.0f, 4.0f);
    TrainShape struck;
    struck.trainID = 2;
    struck.position = {2.0f, 0.5f, 1.5f};  // its wagons stand at z 0 and -1.5, across the striker's way
    struck.wagons = 2;
    // A single point beneath the train itself: it has a route to hand over but nowhere to go, so
    // its wagons stay across the striker's way.
    struck.staticPath = {{2.0f, -0.5f, 1.5f}};
    struct Heard {
        int warnings;
        bool strikerEffectShown;
    };
    std::vector<Heard> heard;
    const std::vector<TrainParts> trains = Run({striker, struck}, [](TrainBuilder&) {});
    const TrainParts& a = trains[0];
    const TrainParts& b = trains[1];
    // Set after Run because it reads the striker from the returned trains. It runs inside the
    // signal, so it sees the state between the two reports, which is gone by the end of the frame.
    probe->onHeard = [&] { heard.push_back({Played(HapticPreset::Warning), a.crashEffect->ActiveSelf()}); };
    ASSERT_TRUE(RunUntilFailedMoves(2));

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].warnings, 0) << "the struck train reports first, without a haptic";
    EXPECT_FALSE(heard[0].strikerEffectShown);
    // The striker has played its haptic and shown its effect before it raises its own failed move,
    // so its snapshot already has both.
    EXPECT_EQ(heard[1].warnings, 1);
    EXPECT_TRUE(heard[1].strikerEffectShown);
    EXPECT_EQ(Played(HapticPreset::Warning), 1);
    EXPECT_FALSE(b.crashEffect->ActiveSelf());
    EXPECT_FALSE(b.vehicle->IsMoving());
    EXPECT_TRUE(b.vehicle->IsCrashed());

    const float force = struck.explosionForce;
    const RigidBody* hit = BodyOf(b.wagons[0]);
    // The wagon that was hit gets mass 1, and the rest of the struck train's wagons get 3.
    EXPECT_EQ(hit->Mass(), 1.0f);
    // Centred on the wagon itself: straight up at full strength, 10 stronger than the rest.
    ExpectNear(hit->Velocity(), {0.0f, force + 10.0f, 0.0f}, 1e-3f);
    const RigidBody* other = BodyOf(b.wagons[1]);
    EXPECT_EQ(other->Mass(), 3.0f);
    // The locomotive stands at z 1.5 and this wagon at -1.5. At 3 units from the centre of the
    // blast the push has weakened to below the full force.
    EXPECT_LT(glm::length(other->Velocity()), force) << "centred on its locomotive, three units away";
    EXPECT_EQ(BodyOf(b.locomotive)->Mass(), 1.0f);
    EXPECT_TRUE(IsSolid(b.locomotive));
    EXPECT_EQ(BodyOf(a.locomotive)->Mass(), 1.0f);
    EXPECT_EQ(BodyOf(a.wagons[0])->Mass(), 3.0f);
}

// A route that runs on through the train's own end stop into a rock: the train arrives on its way
// through and so wins. Whether it reaches the rock within the win's 1.2 s wait or after the win
// is shown, it stops there whole: no crash, failed move, shake or warning after a win.
struct PastTheEndStopCase {
    const char* name;
    float rockX;
};

void PrintTo(const PastTheEndStopCase& c, std::ostream* out) {
    *out << c.name;
}

class PastTheEndStopTest : public CrashTest, public ::testing::WithParamInterface<PastTheEndStopCase> {};

TEST_P(PastTheEndStopTest, ATrainThatWonOnItsWayThroughItsEndStopStopsAtTheRockWithoutCrashing) {
    const float rockX = GetParam().rockX;
    TrainParts train;
    Build([&](Platform::Scene& scene) {
        TrainBuilder builder(scene);
        // The test does not raise OnMoveVehicles itself; with this setting the release comes from
        // within the scene, as in the drawn-route test that wins a level.
        builder.Services(true);
        builder.Level();
        TrainShape shape;
        shape.wagons = 1;
        // The route ends 2 units behind the rock, so only the rock can stop the train short of its
        // end.
        shape.staticPath = RouteAlongX(0.0f, rockX + 2.0f);
        train = builder.Train(shape);
        builder.EndStop(1, {3.0f, 0.5f, 0.0f}, 3);
        builder.Obstacle({rockX, 0.5f, 0.0f});
    });
    for (int frame = 0; frame < 600 && Raised("CoreGameSignals.OnLevelWin") == 0; ++frame) {
        RunFrames(1);
    }
    ASSERT_EQ(Raised("LevelSignals.OnVehicleArrive"), 1);
    EXPECT_EQ(Raised("CoreGameSignals.OnLevelWin"), 1);
    // Three more seconds after the win let the train cover the rest of the way to the rock in both
    // cases.
    RunFrames(3 * 60);
    EXPECT_EQ(Raised("LevelSignals.OnFailedMove"), 0);
    EXPECT_EQ(Played(HapticPreset::Warning), 0);
    EXPECT_FALSE(ShakeManager::Instance(GetEngine())->IsShaking());
    EXPECT_FALSE(train.vehicle->IsCrashed());
    EXPECT_FALSE(train.crashEffect->ActiveSelf());
    EXPECT_FALSE(train.vehicle->IsMoving());
    // Two states count as whole: no body was added, or there is one that is still kinematic and so
    // not moved by forces.
    EXPECT_TRUE(BodyOf(train.locomotive) == nullptr || BodyOf(train.locomotive)->IsKinematic())
        << "the locomotive was not broken off";
    const glm::vec3 stopped = train.root->GetTransform().Position();
    EXPECT_GT(stopped.x, rockX - 2.0f) << "it drove on up to the rock";
    EXPECT_LT(stopped.x, rockX) << "and stopped there";
    RunFrames(30);
    // Exact equality over half a second shows that the train stands still and is not creeping
    // along or being pushed.
    EXPECT_EQ(train.root->GetTransform().Position(), stopped);
    EXPECT_EQ(Raised("CoreGameSignals.OnLevelWin"), 1);
}

// The end stop is at x 3. A rock at 6 is 3 units further on and is met during the wait; one at 25
// is 22 further on and is met after the win.
INSTANTIATE_TEST_SUITE_P(RockAhead, PastTheEndStopTest,
                         ::testing::Values(PastTheEndStopCase{"WithinTheWinWait", 6.0f},
                                           PastTheEndStopCase{"PastTheWin", 25.0f}),
                         [](const ::testing::TestParamInfo<PastTheEndStopCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace Tollmere::Testing
