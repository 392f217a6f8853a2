// One physics step of a busy level: 40 kinematic trigger bodies moved every step with
// MovePosition through 200 static triggers. Measured through PhysicsWorld::Step and, for
// comparison, in a bare Bullet world holding the same objects.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/OfflineServices.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/RigidBody.h"

namespace {

using namespace Tollmere::Platform;

constexpr int kMovingBodies = 40;
constexpr int kStaticTriggers = 200;
constexpr float kStep = 1.0f / 60.0f;

// Static triggers on a 20 x 10 grid of 1.5 m cells; bodies circle over the grid.
glm::vec3 StaticPosition(int i) {
    // The remainder picks the column and the whole-number division the row: i = 45 gives column 5
    // and row 2, so (7.5, 0, 3).
    return {1.5f * static_cast<float>(i % 20), 0.0f, 1.5f * static_cast<float>(i / 20)};
}

glm::vec3 BodyPosition(int body, int step) {
    const float angle = 0.05f * static_cast<float>(step) + 0.157f * static_cast<float>(body);
    const glm::vec3 centre = StaticPosition((body * 5) % kStaticTriggers);
    return centre + 2.0f * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
}

void PhysicsWorldStep(benchmark::State& state) {
    // Declared before the engine it makes, so it is destroyed after it.
    OfflineServices offline;
    std::unique_ptr<Engine> running = offline.MakeEngineWithEmptyScene();
    Engine& engine = *running;
    Scene& scene = *engine.ActiveScene();

    for (int i = 0; i < kStaticTriggers; ++i) {
        SceneObject& object = scene.CreateObject("trigger");
        object.GetTransform().SetPosition(StaticPosition(i));
        object.AddComponent<BoxCollider>().SetTrigger(true);
    }
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < kMovingBodies; ++i) {
        SceneObject& object = scene.CreateObject("wagon");
        // Starts at the pose of step 0, so the first timed step moves the body by about 0.1 m like
        // the later ones, not by a jump from the origin.
        object.GetTransform().SetPosition(BodyPosition(i, 0));
        object.AddComponent<BoxCollider>().SetTrigger(true);
        RigidBody& body = object.AddComponent<RigidBody>();
        body.SetKinematic(true);
        bodies.push_back(&body);
    }
    int step = 0;
    // The MovePosition calls are timed along with the step, as the pose updates are in the bare
    // version.
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < kMovingBodies; ++i) {
            bodies[static_cast<std::size_t>(i)]->MovePosition(BodyPosition(i, step));
        }
        engine.Physics().Step(kStep);
    }
}
BENCHMARK(PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

// The world keeps pointers to the configuration, dispatcher, broadphase and solver, so they are
// declared before it and outlive it.
void BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bullet takes half extents, so this is a cube of 1 m. All 240 objects share the one shape,
    // which must outlive them.
    btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
    // Bullet pairs two objects only if each one's mask contains the other's group. Statics (group
    // 1, mask 2) therefore never pair with each other, while moving bodies (group 2, mask 3) pair
    // with statics and among themselves.
    constexpr int kStaticGroup = 1;
    constexpr int kKinematicGroup = 2;

    std::vector<std::unique_ptr<btCollisionObject>> statics;
    for (int i = 0; i < kStaticTriggers; ++i) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&box);
        const glm::vec3 p = StaticPosition(i);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(object.get(), kStaticGroup, kKinematicGroup);
        statics.push_back(std::move(object));
    }
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kMovingBodies; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &box);
        auto body = std::make_unique<btRigidBody>(info);
        const glm::vec3 p = BodyPosition(i, 0);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // Replaces the static flag that a mass of zero gives the body. It has to come before
        // addRigidBody, which reads the flags and puts a static body to sleep.
        body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get(), kKinematicGroup, kStaticGroup | kKinematicGroup);
        bodies.push_back(std::move(body));
    }
    int step = 0;
    long touching = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < kMovingBodies; ++i) {
            const glm::vec3 p = BodyPosition(i, step);
            bodies[static_cast<std::size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        // With 0 substeps Bullet takes one step of exactly kStep, without dividing it or carrying
        // time over to the next call.
        world.stepSimulation(kStep, 0);
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                // A manifold can keep points that are close but apart, so only a negative distance
                // counts as an overlap.
                touching += manifold->getContactPoint(p).getDistance() < 0.0f ? 1 : 0;
            }
        }
    }
    // Uses the total, so that the compiler cannot drop the contact scan from the timed loop.
    benchmark::DoNotOptimize(touching);
    // The vectors are destroyed before the world, which would otherwise be left with pointers to
    // freed objects.
    for (auto& body : bodies) {
        world.removeRigidBody(body.get());
    }
    for (auto& object : statics) {
        world.removeCollisionObject(object.get());
    }
}
BENCHMARK(BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
