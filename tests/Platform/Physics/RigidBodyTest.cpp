/*
 * Checks how rigid bodies respond as the engine runs frames: kinematic moves, explosion pushes, a
 * trigger turned solid, gravity and repeatability. The fixture tests build objects with colliders
 * and bodies, change a body, then read its transform or velocity back. A frame is a sixtieth of a
 * second, so 60 frames make the one second the expected numbers count on. The determinism test
 * builds two engines of its own, one after the other, and compares their poses.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace Tollmere::Platform::Testing {
namespace {

class RigidBodyTest : public PhysicsFixture {};

TEST_F(RigidBodyTest, KinematicMoveLandsExactlyOnItsTargetAtTheNextStep) {
    SceneObject& train = Object("train", {0.3f, 0.0f, -1.7f});
    Box(train);
    RigidBody& body = Body(train, true);
    RunFrames(1);

    const glm::vec3 target(1.1f, 0.0f, 2.3f);
    const glm::quat turn = glm::angleAxis(0.7f, glm::vec3(0.0f, 1.0f, 0.0f));
    body.MovePosition(target);
    body.MoveRotation(turn);
    EXPECT_EQ(train.GetTransform().Position(), glm::vec3(0.3f, 0.0f, -1.7f)) << "a move waits for the step";
    RunFrames(1);
    EXPECT_EQ(train.GetTransform().Position(), target);
    const glm::quat rotation = train.GetTransform().Rotation();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(rotation[i], glm::normalize(turn)[i]);
    }
    // Bullet holds the target too: a ray straight down finds the box top right above it.
    RaycastHit hit;
    // The ray starts 5 above the target, and the turn is about the vertical axis, so the unit box
    // keeps a flat top at 0 + 0.5.
    ASSERT_TRUE(World().Raycast(target + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f, AllLayers, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-5f);
    RunFrames(2);
    EXPECT_EQ(train.GetTransform().Position(), target) << "the body stays once it has landed";
}

struct ExplosionCase {
    const char* name;
    glm::vec3 bodyPosition;
    float upwardsModifier;
    float expectedSpeed;
};

TEST_F(RigidBodyTest, ExplosionVelocityChangeFallsOffLinearlyAndLifts) {
    const float force = 8.0f;
    const float radius = 4.0f;
    // The speed is force * (1 - distance / radius), not below zero: 8 * (1 - 2/4) = 4, 8 * (1 -
    // 1/4) = 6, and 0 from the radius outwards. At the centre nothing points away from the blast,
    // so the modifier supplies the upward direction.
    const ExplosionCase cases[] = {
        {"at the centre", {0.0f, 0.0f, 0.0f}, 1.0f, 8.0f},
        {"half the radius away", {2.0f, 0.0f, 0.0f}, 0.0f, 4.0f},
        {"a quarter of the radius away", {0.0f, 0.0f, -1.0f}, 0.0f, 6.0f},
        {"on the radius", {4.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
        {"beyond the radius", {0.0f, 0.0f, 6.0f}, 1.0f, 0.0f},
    };
    for (const ExplosionCase& c : cases) {
        SceneObject& wagon = Object(c.name, c.bodyPosition);
        Box(wagon, glm::vec3(0.2f));
        RigidBody& body = Body(wagon, false, false);
        // No frame runs between the push and the reading, so the velocity has to change within the
        // call.
        body.AddExplosionForce(force, glm::vec3(0.0f), radius, c.upwardsModifier);
        EXPECT_NEAR(glm::length(body.Velocity()), c.expectedSpeed, 1e-4f) << c.name;
        GetEngine().Destroy(wagon);
        RunFrames(1);
    }

    SceneObject& wagon = Object("lifted", {2.0f, 0.0f, 0.0f});
    Box(wagon, glm::vec3(0.2f));
    RigidBody& body = Body(wagon, false, false);
    // Strength and direction use different points. The falloff takes the true distance of 2,
    // giving 8 * (1 - 2/4) = 4, while the direction runs from (0, -2, 0) to (2, 0, 0). Measuring
    // the falloff from the lowered point as well would give about 2.3.
    body.AddExplosionForce(force, glm::vec3(0.0f), radius, 2.0f);
    const glm::vec3 velocity = body.Velocity();
    EXPECT_NEAR(glm::length(velocity), 4.0f, 1e-4f)
        << "the modifier turns the push, it does not strengthen it";
    EXPECT_NEAR(velocity.x, velocity.y, 1e-5f)
        << "pushed away from a point 2 below the centre: 45 degrees up";
    EXPECT_GT(velocity.y, 0.0f);

    SceneObject& still = Object("kinematic", {1.0f, 0.0f, 0.0f});
    Box(still);
    RigidBody& kinematic = Body(still, true);
    kinematic.AddExplosionForce(force, glm::vec3(0.0f), radius, 0.0f);
    RunFrames(1);
    EXPECT_EQ(still.GetTransform().Position(), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(RigidBodyTest, TriggerSwitchedToSolidFallsAndRestsOnStaticGround) {
    SceneObject& ground = Object("ground", {0.0f, -0.5f, 0.0f});
    Box(ground, {10.0f, 1.0f, 10.0f});
    Recorder(ground, "ground");
    SceneObject& locomotive = Object("locomotive", {0.0f, 2.0f, 0.0f});
    BoxCollider& box = Box(locomotive, glm::vec3(1.0f), true);
    RigidBody& body = Body(locomotive, true);
    RunFrames(5);
    EXPECT_EQ(locomotive.GetTransform().Position().y, 2.0f);

    // The crash: the locomotive is let go and becomes solid.
    body.SetKinematic(false);
    box.SetTrigger(false);
    // Three seconds are ample: the underside falls from 1.5 to the ground's top at -0.5 + 0.5 = 0
    // in about 0.55 s, and the remaining time lets the box settle with its centre at 0.5.
    RunFrames(180);
    EXPECT_NEAR(locomotive.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 0.05f);
    EXPECT_EQ(Count("ground:collision-begin:locomotive"), 1);
    // A single event also rules out a trigger hook from before the switch and a second landing
    // after a bounce.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(RigidBodyTest, DynamicBodyWithoutGravityKeepsItsVelocityAndGravityCanBeTurnedOn) {
    SceneObject& wagon = Object("wagon", {0.0f, 10.0f, 0.0f});
    Box(wagon);
    RigidBody& body = Body(wagon, false, false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    RunFrames(60);
    EXPECT_NEAR(wagon.GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(wagon.GetTransform().Position().y, 10.0f, 1e-6f);
    body.SetUseGravity(true);
    RunFrames(60);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 0.01f);
}

// Same inputs give bit-identical poses: a stack tumbling onto a tilted ground in two engines.
std::vector<float> TumbleRun() {
    // gtest does not run this object, so SetUp is not called, and the pure virtual TestBody needs
    // an empty override before Run can be created.
    struct Run : PhysicsFixture {
        using PhysicsFixture::GetScene;
        using PhysicsFixture::RunFrames;
        void TestBody() override {}
    } run;
    SceneObject& ground = run.GetScene().CreateObject("ground");
    ground.GetTransform().SetRotation(glm::angleAxis(0.2f, glm::vec3(0, 0, 1)));
    ground.AddComponent<BoxCollider>().SetSize({20.0f, 1.0f, 20.0f});
    std::vector<SceneObject*> boxes;
    // Each box sits 0.1 further to the side than the one below it, so the falling stack topples.
    for (int i = 0; i < 6; ++i) {
        SceneObject& box = run.GetScene().CreateObject("box");
        box.GetTransform().SetPosition(
            {0.1f * static_cast<float>(i), 1.5f + 1.1f * static_cast<float>(i), 0.0f});
        box.AddComponent<BoxCollider>();
        box.AddComponent<RigidBody>();
        boxes.push_back(&box);
    }
    run.RunFrames(300);
    std::vector<float> values;
    for (SceneObject* box : boxes) {
        const glm::vec3 p = box->GetTransform().Position();
        const glm::quat q = box->GetTransform().Rotation();
        values.insert(values.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return values;
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalPoses) {
    const std::vector<float> first = TumbleRun();
    const std::vector<float> second = TumbleRun();
    ASSERT_EQ(first.size(), second.size());
    // memcmp is stricter than ==, which would accept 0.0 for -0.0. Each box gives seven floats, so
    // first[1] is the first box's height, 1.5 at the start; two runs in which nothing moved would
    // match too.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_LT(first[1], 1.0f) << "the first box did fall";
}

}  // namespace
}  // namespace Tollmere::Platform::Testing
