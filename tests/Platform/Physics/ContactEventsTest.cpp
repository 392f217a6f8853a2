#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace Tollmere::Platform::Testing {
namespace {

using Lines = std::vector<std::string>;

class ContactEventsTest : public PhysicsFixture {};

TEST_F(ContactEventsTest, TriggerPairBeginsOnceAndEndsOnceOnBothSides) {
    SceneObject& tunnel = Object("tunnel", {0.0f, 0.0f, 0.0f});
    Box(tunnel, {2.0f, 2.0f, 2.0f}, true);
    Recorder(tunnel, "tunnel");
    SceneObject& wagon = Object("wagon", {-4.0f, 0.0f, 0.0f});
    Box(wagon);
    Recorder(wagon, "wagon");
    RigidBody& body = Body(wagon, true);

    std::vector<std::size_t> eventsPerFrame;
    for (int step = 1; step <= 16; ++step) {
        body.MovePosition({-4.0f + 0.5f * static_cast<float>(step), 0.0f, 0.0f});
        RunFrames(1);
        eventsPerFrame.push_back(events.size());
    }
    EXPECT_EQ(events, (Lines{"tunnel:trigger-begin:wagon", "wagon:trigger-begin:tunnel",
                             "tunnel:trigger-end:wagon", "wagon:trigger-end:tunnel"}));
    // Overlap starts at x > -1.5 (the move to -1.0, step 6) and ends past x = 1.5 (step 12).
    EXPECT_EQ(eventsPerFrame[4], 0u);
    EXPECT_EQ(eventsPerFrame[5], 2u);
    EXPECT_EQ(eventsPerFrame[10], 2u);
    EXPECT_EQ(eventsPerFrame[11], 4u);
}

TEST_F(ContactEventsTest, EventsComeInTheOrderCollidersJoinedTheWorldWhateverIdsTheyGot) {
    // Ids come from a registry the whole process shares, so their order says nothing about the
    // scene. A collider joins the world when its object is first active: the one with the
    // larger id is activated first here, so ordering by id would put its event last.
    SceneObject& a = Object("a", {0.0f, 0.0f, 0.0f});
    SceneObject& b = Object("b", {3.0f, 0.0f, 0.0f});
    a.SetActive(false);
    b.SetActive(false);
    const BoxCollider& boxA = Box(a, glm::vec3(1.0f), true);
    const BoxCollider& boxB = Box(b, glm::vec3(1.0f), true);
    const bool aIsLarger = boxA.Id().index > boxB.Id().index;
    SceneObject& joinsFirst = aIsLarger ? a : b;
    SceneObject& joinsLast = aIsLarger ? b : a;
    joinsFirst.SetActive(true);
    joinsLast.SetActive(true);
    SceneObject& train = Object("train", {1.5f, 0.0f, 10.0f});
    Box(train, {4.0f, 1.0f, 1.0f});
    Recorder(train, "train");
    RigidBody& body = Body(train, true);
    RunFrames(1);
    body.MovePosition({1.5f, 0.0f, 0.0f});  // onto both triggers in one step
    RunFrames(1);
    EXPECT_EQ(events,
              (Lines{"train:trigger-begin:" + joinsFirst.Name(), "train:trigger-begin:" + joinsLast.Name()}));
}

TEST_F(ContactEventsTest, KinematicBodiesMovedByTheirTransformTripTriggersAndEachOther) {
    SceneObject& gate = Object("gate", {0.0f, 0.0f, 0.0f});
    Box(gate, glm::vec3(1.0f), true);
    Recorder(gate, "gate");
    // Two kinematic trains, moved by game code the way a tween moves them.
    SceneObject& first = Object("first", {0.0f, 0.0f, 5.0f});
    Box(first, glm::vec3(1.0f), true);
    Body(first, true);
    SceneObject& second = Object("second", {5.0f, 0.0f, 5.0f});
    Box(second);
    Recorder(second, "second");
    Body(second, true);
    RunFrames(2);
    EXPECT_TRUE(events.empty());

    first.GetTransform().SetPosition({0.2f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_EQ(events, (Lines{"gate:trigger-begin:first"}));
    events.clear();
    second.GetTransform().SetPosition({0.9f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_EQ(Count("second:trigger-begin:first"), 1) << "kinematic with kinematic";
    EXPECT_EQ(Count("second:trigger-begin:gate"), 1) << "kinematic with a static trigger";
}

TEST_F(ContactEventsTest, EventsReachColliderAndBodyObjectsOncePerComponent) {
    SceneObject& platform = Object("platform", {0.0f, 0.0f, 0.0f});
    Box(platform, {3.0f, 1.0f, 3.0f}, true);
    Recorder(platform, "platform");

    // The body's object has two recorders; the wagon's collider sits on a child with its own.
    SceneObject& train = Object("train", {0.0f, 5.0f, 0.0f});
    Recorder(train, "train-a");
    Recorder(train, "train-b");
    Body(train, true);
    SceneObject& wagon = Object("wagon", {0.0f, 5.0f, 0.0f}, &train);
    Box(wagon);
    Recorder(wagon, "wagon");
    // A second collider on the body's own object: its recorders are the body's, heard once.
    SceneObject& motor = Object("engine", {0.0f, 5.0f, 0.0f});
    Box(motor);
    Recorder(motor, "engine");
    Body(motor, true);
    RunFrames(1);

    train.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    motor.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_EQ(Count("train-a:trigger-begin:platform"), 1);
    EXPECT_EQ(Count("train-b:trigger-begin:platform"), 1);
    EXPECT_EQ(Count("wagon:trigger-begin:platform"), 1);
    EXPECT_EQ(Count("engine:trigger-begin:platform"), 1);
    EXPECT_EQ(Count("platform:trigger-begin:wagon"), 1);
    EXPECT_EQ(Count("platform:trigger-begin:engine"), 1);
    EXPECT_EQ(events.size(), 6u);
}

TEST_F(ContactEventsTest, SwitchingTriggerAndSolidOrChangingBodyWhileOverlappingBeginsNothingAgain) {
    SceneObject& zone = Object("zone", {0.0f, 0.0f, 0.0f});
    BoxCollider& zoneBox = Box(zone, {4.0f, 1.0f, 4.0f}, true);
    Recorder(zone, "zone");
    SceneObject& train = Object("train", {0.0f, 0.6f, 0.0f});
    RigidBody& trainBody = Body(train, true);
    SceneObject& hull = Object("hull", {0.0f, 0.6f, 0.0f}, &train);
    BoxCollider& hullBox = Box(hull);
    Recorder(hull, "hull");
    RunFrames(2);
    EXPECT_EQ(events, (Lines{"zone:trigger-begin:hull", "hull:trigger-begin:zone"}));
    events.clear();

    hullBox.SetTrigger(true);
    RunFrames(2);
    zoneBox.SetTrigger(false);
    RunFrames(2);
    // The crashed wagon gets a body of its own, then is detached from the train.
    RigidBody& hullBody = Body(hull, true);
    EXPECT_EQ(hullBox.AttachedRigidBody(), &hullBody) << "moved at once";
    RunFrames(2);
    hull.SetParent(nullptr);
    RunFrames(2);
    GetEngine().Destroy(hullBody);
    RunFrames(1);
    EXPECT_EQ(hullBox.AttachedRigidBody(), nullptr) << "no body left above it: static";
    hull.SetParent(&train);
    EXPECT_EQ(hullBox.AttachedRigidBody(), &trainBody);
    RunFrames(2);
    EXPECT_TRUE(events.empty()) << events.front();

    // Dropped from the world the pair is forgotten; back in it, it begins again.
    hull.SetActive(false);
    RunFrames(1);
    hull.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(events, (Lines{"zone:trigger-begin:hull", "hull:trigger-begin:zone"}));
}

TEST_F(ContactEventsTest, InactiveObjectsAreOutOfTheWorld) {
    SceneObject& sensor = Object("sensor", {0.0f, 0.0f, 0.0f});
    Box(sensor, glm::vec3(2.0f), true);
    Recorder(sensor, "sensor");
    SceneObject& hidden = Object("hidden", {0.0f, 0.0f, 0.0f});
    hidden.SetActive(false);
    SceneObject& hiddenChild = Object("child", {0.0f, 0.0f, 0.0f}, &hidden);
    Box(hiddenChild);
    Recorder(hiddenChild, "child");
    Body(hiddenChild, true);
    RunFrames(3);
    RaycastHit hit;
    EXPECT_TRUE(World().Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, AllLayers, hit));
    EXPECT_EQ(hit.collider, sensor.GetComponent<Collider>()) << "only the sensor is there";
    EXPECT_TRUE(events.empty());

    hidden.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(events, (Lines{"sensor:trigger-begin:child", "child:trigger-begin:sensor"}));
    events.clear();
    // Deactivated while inside: no hits, no end, no events while it is away.
    sensor.SetActive(false);
    RunFrames(3);
    EXPECT_FALSE(World().Raycast({3, 0, 0}, {-1, 0, 0}, 2.3f, AllLayers, hit));
    Collider* found[4];
    EXPECT_EQ(World().OverlapSphere({0, 0, 0}, 0.1f, found, AllLayers), 1);
    EXPECT_EQ(found[0], hiddenChild.GetComponent<Collider>());
    EXPECT_TRUE(events.empty());
}

// A handler that tears things down mid-delivery, once its hook has returned: the rest of the
// delivery skips what went.
struct Deactivator : Behaviour {
    void OnTriggerBegin(Collider& other) override {
        Engine().Physics().WhenUnlocked([&other] { other.GetSceneObject().SetActive(false); });
    }
};

TEST_F(ContactEventsTest, HandlersMayDeactivateOrDestroyWhatTheyTouch) {
    SceneObject& trap = Object("trap", {0.0f, 0.0f, 0.0f});
    Box(trap, glm::vec3(1.0f), true);
    trap.AddComponent<Deactivator>();
    Recorder(trap, "trap");
    SceneObject& victim = Object("victim", {0.0f, 3.0f, 0.0f});
    Box(victim);
    Recorder(victim, "victim");
    Body(victim, true);
    SceneObject& other = Object("other", {0.0f, 3.0f, 0.0f});
    Box(other);
    Body(other, true);
    RunFrames(1);
    victim.GetTransform().SetPosition({0, 0, 0});
    other.GetTransform().SetPosition({0.2f, 0, 0});
    RunFrames(1);
    EXPECT_FALSE(victim.ActiveSelf());
    EXPECT_FALSE(other.ActiveSelf());
    EXPECT_EQ(Count("victim:trigger-begin:trap"), 0) << "deactivated before its side was delivered";
    GetEngine().Destroy(trap);
    RunFrames(2);
    victim.SetActive(true);
    RunFrames(2);
    EXPECT_EQ(Count("victim:trigger-begin:trap"), 0);
}

}  // namespace
}  // namespace Tollmere::Platform::Testing
