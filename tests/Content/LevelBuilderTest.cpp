/*
 * Builds whole levels from fixture files through a running session and checks the scene tree that
 * comes out. Open points the session at a temporary content folder, starts it, picks a level
 * through the settings store and the load signal, and leaves the layout's root object in a member
 * that the lookups below start from. One test walks the tree of a simple level piece by piece, a
 * parameterised one compares the tree of each listed fixture with its loaded definition, and the
 * last lets a level play to its end. Open has to come first in a test, because the root is null
 * until then.
 */
#include <gtest/gtest.h>

#include <string>

#include "Content/LevelGeometry.h"
#include "Content/TrainColours.h"
#include "ContentFolder.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/RigidBody.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Controllers/EndStopController.h"
#include "Scripts/Controllers/PathController.h"
#include "Scripts/Controllers/Physics/VehicleCollisionController.h"
#include "Scripts/Controllers/Physics/WagonCollisionController.h"
#include "Scripts/Controllers/StopController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Controllers/WagonController.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Objects/LevelClampsData.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Spawners/Spawner.h"
#include "Support/SessionFixture.h"

namespace Tollmere::Content {
namespace {

using namespace Tollmere::Platform;
using namespace Tollmere::Scripts::Controllers;
using Scripts::Managers::GameManager;
using Testing::ContentFolder;

// Shared base of the tests here. The content folder is made by the test and only passed to Open,
// so it has to outlive the session's use of its files; each test therefore declares it as a local
// before calling Open.
class LevelBuilderTest : public Testing::SessionFixture {
protected:
    // Opens designed level `index` of the folder, as the level list does, and runs the frame in
    // which the game manager shows its layout: the board's components have started, and no
    // train has had its first frame yet (which detaches the wagons).
    void Open(const ContentFolder& folder, int index) {
        // The directory has to be set before Start, which brings up the session with these
        // options.
        options.content.directory = folder.Path();
        Start();
        ASSERT_TRUE(RunUntilScene(1));
        // The level index is stored before the signal is raised, so that scene 2 finds it when it
        // loads. It counts from 0, so index 0 is the file 001.json.
        Session().Store().SetInt("currentLevel", index);
        Scripts::Signals::CoreGameSignals::Instance(GetEngine())->OnLevelLoad.Raise(2);
        ASSERT_TRUE(RunUntilScene(2));
        RunFrames(1);
        // Asking for a layout does not show it: a layout that was not chosen comes back inactive.
        // The active check below therefore proves that the game manager itself opened this index.
        root = GameManager::Instance(GetEngine())->ChooseLayout(index);
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(root->ActiveSelf());
    }

    // Returns what the loader made of the file, so the tests compare the tree with the parsed
    // level rather than with numbers copied from it. The reference points into the session's
    // options.
    const LevelDefinition& Definition(int index) {
        return Session().Options().content.levels[static_cast<std::size_t>(index)].definition;
    }
    const LevelSceneValues& Values() { return Session().Options().content.game.levelScene; }

    // Looks at direct children of the root only and returns the first of that name, or null when
    // there is none. Deeper pieces are reached through GetChild on the result.
    SceneObject* Child(const std::string& name) const {
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            if (root->GetChild(i)->Name() == name) {
                return root->GetChild(i);
            }
        }
        return nullptr;
    }

    SceneObject* root = nullptr;
};

// Several checks below rely on child order, not only on names: a builder change that reorders
// children has to change the indices here as well.
TEST_F(LevelBuilderTest, BuildsTheBoardTreeThatTrackPlayRunsOn) {
    ContentFolder folder({"straight.json", "disc.json"});
    Open(folder, 0);
    const LevelSceneValues& values = Values();

    EXPECT_EQ(root->Name(), "Straight ahead");
    EXPECT_EQ(root->GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(root->GetTransform().Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(root->GetTransform().LocalScale(), glm::vec3(1.0f));
    auto* clamps = root->GetComponent<Scripts::Objects::LevelClampsData>();
    ASSERT_NE(clamps, nullptr);
    // The clamp holds the half width in x and the limit in z; the middle component stays 0, as the
    // board lies flat in x and z.
    EXPECT_EQ(clamps->clampData, glm::vec3(3.0f, 0.0f, 7.0f));
    EXPECT_FALSE(clamps->circularPlane);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        names.push_back(root->GetChild(i)->Name());
    }
    // Comparing the whole list fixes the order and the number of children too, so an extra helper
    // object under the root fails here. The numbers in the names are those of the train and its
    // stops.
    EXPECT_EQ(names, (std::vector<std::string>{"Camera", "Ground", "Train 1", "Stop 1", "EndStop 1"}));
    // The layouts not chosen stay empty and hidden until someone shows them.
    SceneObject* other = GameManager::Instance(GetEngine())->ChooseLayout(1);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_EQ(other->ChildCount(), 0u);

    // The level's own camera is the main one.
    ASSERT_NE(Camera::Main(GetScene()), nullptr);
    // Addresses are compared, so a second camera with the same settings would not pass.
    EXPECT_EQ(&Camera::Main(GetScene())->GetSceneObject(), Child("Camera"));

    // Drawing rays land on the ground's top, y = 0, and find the end stop on its own layer.
    SceneObject* ground = Child("Ground");
    ASSERT_NE(ground->GetComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(ground->GetComponent<BoxCollider>()->IsTrigger());
    RaycastHit hit;
    // The ray starts at height 10 and runs 20 down, so it crosses y = 0 halfway. The mask admits
    // the board layer alone, which keeps other layers from catching the ray first.
    ASSERT_TRUE(GetEngine().Physics().Raycast({2.0f, 10.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, 20.0f,
                                              LevelSceneValues::MaskOf(values.boardLayer), hit));
    EXPECT_EQ(&hit.collider->GetSceneObject(), ground);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    ASSERT_TRUE(GetEngine().Physics().Raycast({0.0f, 10.0f, 4.5f}, {0.0f, -1.0f, 0.0f}, 20.0f,
                                              LevelSceneValues::MaskOf(values.endStopLayer), hit));
    EXPECT_EQ(&hit.collider->GetSceneObject(), Child("EndStop 1"));

    // The train.
    SceneObject* train = Child("Train 1");
    auto* vehicle = train->GetComponent<VehicleController>();
    auto* path = train->GetComponent<PathController>();
    auto* collisions = train->GetComponent<Physics::VehicleCollisionController>();
    auto* body = train->GetComponent<RigidBody>();
    // Everything dereferenced below is asserted here, so a missing component ends the test instead
    // of crashing it.
    ASSERT_TRUE(vehicle && path && collisions && body && train->GetComponent<LineRenderer>());
    EXPECT_EQ(vehicle->trainID, 1);
    EXPECT_FALSE(vehicle->hasStaticPath);
    // The controller holds bit masks while the scene values name layers, hence the conversion by
    // MaskOf on both lines.
    EXPECT_EQ(path->layerMask, LevelSceneValues::MaskOf(values.boardLayer));
    EXPECT_EQ(path->stopLayer, LevelSceneValues::MaskOf(values.endStopLayer));
    ASSERT_TRUE(path->emptyObject && path->wayPoint);
    EXPECT_EQ(path->emptyObject->path, "Spawnables/Empty");
    EXPECT_EQ(path->wayPoint->path, "Spawnables/WayPoint");
    EXPECT_FLOAT_EQ(path->spaceBetweenWayPoints, values.spaceBetweenWayPoints);
    EXPECT_FLOAT_EQ(collisions->explosionForce, values.explosionForce);
    EXPECT_FLOAT_EQ(collisions->explosionRadius, values.explosionRadius);
    EXPECT_FLOAT_EQ(collisions->upwardsModifier, values.upwardsModifier);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UsesGravity());

    // The three children are, in order, the holder of the vehicles, the grab hint and the crash
    // effect; they are read by index below.
    ASSERT_EQ(train->ChildCount(), 3u);
    SceneObject* holder = train->GetChild(0);
    // The locomotive is child 0 of the holder and the wagons follow it, so this train has one
    // locomotive and two wagons.
    ASSERT_EQ(holder->ChildCount(), 3u);
    SceneObject* locomotive = holder->GetChild(0);
    EXPECT_EQ(vehicle->GetLocomotive(), &locomotive->GetTransform());
    EXPECT_EQ(locomotive->Tag(), "Player");
    ASSERT_NE(locomotive->GetComponent<BoxCollider>(), nullptr);
    EXPECT_TRUE(locomotive->GetComponent<BoxCollider>()->IsTrigger());
    ASSERT_NE(locomotive->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(locomotive->GetComponent<MeshRenderer>()->label, "1");
    EXPECT_EQ(locomotive->GetComponent<MeshRenderer>()->colour, TrainColour(1));
    for (std::size_t i = 1; i < 3; ++i) {
        SceneObject* wagon = holder->GetChild(i);
        EXPECT_EQ(wagon->Tag(), "Wagon");
        EXPECT_TRUE(wagon->GetComponent<WagonController>() &&
                    wagon->GetComponent<Physics::WagonCollisionController>());
        ASSERT_NE(wagon->GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(wagon->GetComponent<BoxCollider>()->IsTrigger());
        EXPECT_EQ(wagon->GetComponent<WagonController>()->SeatCount(), 2u);
        // The wagon sits under the holder, yet its controller's parent is the train object one
        // level higher.
        EXPECT_EQ(wagon->GetComponent<WagonController>()->GetParent(), &train->GetTransform());
    }
    EXPECT_EQ(train->GetChild(1)->Name(), "GrabHint");
    EXPECT_EQ(path->grabHint.Get(), train->GetChild(1)->GetComponent<MeshRenderer>());
    SceneObject* crash = train->GetChild(2);
    EXPECT_EQ(crash->Name(), "CrashEffect");
    // The effect is built hidden, and the vehicle keeps a reference to it, checked below, through
    // which it can be reached.
    EXPECT_FALSE(crash->ActiveSelf());
    EXPECT_NE(crash->GetComponent<ParticleEffect>(), nullptr);
    EXPECT_EQ(vehicle->crashEffect.Get(), crash);

    // The stop and the end stop.
    SceneObject* stop = Child("Stop 1");
    auto* stopController = stop->GetComponent<StopController>();
    ASSERT_NE(stopController, nullptr);
    EXPECT_EQ(stopController->stopID, 1);
    EXPECT_EQ(stop->Tag(), "Stop");
    EXPECT_TRUE(stop->GetComponent<BoxCollider>()->IsTrigger());
    EXPECT_EQ(stopController->passengerRoot.Get(), &stop->GetChild(0)->GetTransform());
    EXPECT_EQ(stop->GetChild(0)->Name(), "Passengers");
    EXPECT_EQ(stopController->WaitingCount(), 2u);
    EXPECT_EQ(stop->GetChild(0)->GetChild(0)->GetComponent<MeshRenderer>()->shape, MeshShape::Capsule);
    SceneObject* endStop = Child("EndStop 1");
    ASSERT_NE(endStop->GetComponent<EndStopController>(), nullptr);
    EXPECT_EQ(endStop->GetComponent<EndStopController>()->stopID, 1);
    EXPECT_EQ(endStop->Tag(), "EndStop");
    EXPECT_EQ(endStop->GetChild(0)->Name(), "Places");
    EXPECT_EQ(endStop->GetComponent<EndStopController>()->PlaceCount(), 4u);
}

// The parameter is the file name of a fixture level, which becomes the only designed level of the
// folder.
class EveryFixture : public LevelBuilderTest, public ::testing::WithParamInterface<const char*> {};

// Whatever the file holds, its pieces stand where the file (and the checks) put them, and the
// camera shows every train and end stop.
TEST_P(EveryFixture, StandsWhereTheFileSaysInSightOfTheCamera) {
    ContentFolder folder({GetParam()});
    Open(folder, 0);
    const LevelDefinition& level = Definition(0);
    EXPECT_EQ(root->GetTransform().Position(), glm::vec3(0.0f));
    std::size_t routePoints = 0;
    for (const TrainDefinition& train : level.trains) {
        routePoints += train.route.size();
    }
    // The 2 stands for the camera and the ground, and every static route point is a child of its
    // own. For straight.json that is 2 + 1 train + 1 stop + 1 end stop = 5, the five names listed
    // in the test above.
    EXPECT_EQ(root->ChildCount(), 2 + level.trains.size() + level.stops.size() + level.endStops.size() +
                                      level.obstacles.size() + level.spawners.size() + routePoints);
    EXPECT_EQ(root->GetComponent<Scripts::Objects::LevelClampsData>()->circularPlane, level.board.disc);

    const Camera* camera = Camera::Main(GetScene());
    ASSERT_NE(camera, nullptr);
    // The depth is tested as well as the screen bounds, since a point behind the camera can still
    // project to coordinates inside the screen.
    auto onScreen = [&](glm::vec3 world) {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        return screen.z > 0.0f && screen.x >= 0.0f &&
               screen.x <= static_cast<float>(GetEngine().ScreenWidth()) && screen.y >= 0.0f &&
               screen.y <= static_cast<float>(GetEngine().ScreenHeight());
    };
    for (const TrainDefinition& train : level.trains) {
        SceneObject* object = Child("Train " + std::to_string(train.number));
        ASSERT_NE(object, nullptr);
        const auto* vehicle = object->GetComponent<VehicleController>();
        EXPECT_EQ(vehicle->hasStaticPath, train.HasStaticRoute());
        EXPECT_EQ(object->GetComponent<PathController>()->staticPaths.size(), train.route.size());
        const glm::vec3 at = vehicle->GetLocomotive()->Position();
        // Level files place pieces in the plane: the second coordinate of a position is the
        // world's z, not its y.
        EXPECT_NEAR(glm::distance(at, glm::vec3(train.position.x, 0.0f, train.position.y)), 0.0f, 1e-4f);
        EXPECT_TRUE(onScreen(at)) << "train " << train.number;
        const glm::vec2 forward = HeadingDirection(train.headingDegrees);
        EXPECT_NEAR(glm::distance(vehicle->GetLocomotive()->Forward(), glm::vec3(forward.x, 0.0f, forward.y)),
                    0.0f, 1e-4f);
        const Transform& holder = *vehicle->GetLocomotive()->Parent();
        for (std::size_t k = 0; k < train.wagons.size(); ++k) {
            // The offset already includes the train's heading, so it is added to the position
            // without turning it again.
            const glm::vec2 expected = train.position + WagonOffset(train, k, Values());
            EXPECT_NEAR(
                glm::distance(holder.GetChild(k + 1)->Position(), glm::vec3(expected.x, 0.0f, expected.y)),
                0.0f, 1e-4f);
        }
    }
    for (const EndStopDefinition& endStop : level.endStops) {
        EXPECT_TRUE(onScreen({endStop.position.x, 0.0f, endStop.position.y}))
            << "end stop " << endStop.number;
    }
    for (std::size_t i = 0; i < level.spawners.size(); ++i) {
        // Spawners have no number in the file and are named by their index from 0, unlike trains
        // and stops.
        SceneObject* spawner = Child("Spawner " + std::to_string(i));
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(spawner->GetComponent<Scripts::Spawners::Spawner>()->layer, level.spawners[i].layerMask);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EveryFixture,
                         ::testing::Values("straight.json", "crossing.json", "crowded-stop.json", "disc.json",
                                           "static-route.json", "obstacle.json", "rush-hour.json"),
                         [](const ::testing::TestParamInfo<const char*>& entry) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so the extension goes and dashes are replaced:
                             // crowded-stop.json becomes crowded_stop.
                             std::string name = entry.param;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name) {
                                 if (c == '-') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// The static route plays the whole level by itself: boarding, delivery and the win all run on
// the built tree.
TEST_F(LevelBuilderTest, AStaticRouteLevelIsWonWithoutInput) {
    ContentFolder folder({"static-route.json"});
    Open(folder, 0);
    // Route points are named by train number and then point index, so finding 0 and 13 shows a
    // route of at least 14 points.
    EXPECT_NE(Child("StaticPath 1 0"), nullptr);
    EXPECT_NE(Child("StaticPath 1 13"), nullptr);
    RunFrames(5 * 60);
    // The fallback 0 differs from each expected value, so a key that was never written fails
    // instead of passing by default.
    EXPECT_EQ(Session().Store().GetInt("level0", 0), 3);
    EXPECT_EQ(Session().Store().GetInt("money", 0), 1 * 10 + 50);
    EXPECT_EQ(Session().Store().GetInt("highestLevel", 0), 1);
}

}  // namespace
}  // namespace Tollmere::Content
