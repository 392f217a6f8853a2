/*
 * Copies the active box colliders of a running level into a separate Bullet world and times how
 * long that world takes to step. Record builds the shapes and bodies first, then plays the level
 * and stores where they stood after each frame. Step writes one stored frame back and steps once.
 * Both rely on one layout: a body's pose, its solids, then its triggers, in the order Record added
 * them to the compounds.
 */
#include "Support/BareReplay.h"

#include <map>

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/RigidBody.h"
#include "Support/LevelRun.h"
#include "Support/ThreadCpuClock.h"

namespace Tollmere::Bench {

namespace {

using Platform::BoxCollider;
using Platform::RigidBody;

// Static objects pair only with what moves; what moves pairs with everything.
constexpr int kStaticGroup = 1;
// Bullet keeps a pair only when each side's group is in the other's mask. Statics have group 1 and
// mask 2, so two of them give 1 & 2 = 0 and are dropped; movers have mask 3 and meet both.
constexpr int kMovingGroup = 2;

btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                       btVector3(position.x, position.y, position.z));
}

btTransform WorldPose(const BoxCollider& box) {
    const Platform::Transform& transform = box.GetTransform();
    return ToBullet(transform.TransformPoint(box.Center()), transform.Rotation());
}

btVector3 HalfExtents(const BoxCollider& box) {
    const glm::vec3 half = glm::abs(box.Size() * box.GetTransform().LossyScale()) * 0.5f;
    return btVector3(half.x, half.y, half.z);
}

// Held by Ref rather than plain pointer, since objects can go while the level is being recorded.
// An entry's index here is also its index in _bodies.
struct Recorded {
    Platform::Ref<RigidBody> body;
    std::vector<Platform::Ref<BoxCollider>> solids;
    std::vector<Platform::Ref<BoxCollider>> triggers;
};

}  // namespace

BareReplay::BareReplay() {
    _world.setGravity(btVector3(0, -9.81f, 0));
}

// The bodies and statics are declared after the world and so are destroyed before it. Taking them
// out here keeps the world's own destructor from touching freed objects.
BareReplay::~BareReplay() {
    for (Body& body : _bodies) {
        _world.removeRigidBody(body.body.get());
        _world.removeCollisionObject(body.triggerObject.get());
    }
    for (auto& object : _statics) {
        _world.removeCollisionObject(object.get());
    }
}

std::unique_ptr<BareReplay> BareReplay::Record(LevelRun& run, int frames) {
    std::unique_ptr<BareReplay> replay(new BareReplay());
    Platform::Scene& scene = *run.Session().GetEngine().ActiveScene();

    std::vector<Recorded> recorded;
    std::map<const RigidBody*, std::size_t> bodyIndex;
    for (BoxCollider* box : scene.FindComponents<BoxCollider>()) {
        if (!box->IsActive()) {
            continue;
        }
        RigidBody* body = box->AttachedRigidBody();
        if (!body) {
            replay->_boxes.push_back(std::make_unique<btBoxShape>(HalfExtents(*box)));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(replay->_boxes.back().get());
            object->setWorldTransform(WorldPose(*box));
            if (box->IsTrigger()) {
                object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            }
            replay->_world.addCollisionObject(object.get(), kStaticGroup, kMovingGroup);
            replay->_statics.push_back(std::move(object));
            continue;
        }
        // The index offered is the place the new entry is about to take; for a body already seen,
        // try_emplace changes nothing and hands back the old index.
        auto [at, added] = bodyIndex.try_emplace(body, recorded.size());
        if (added) {
            recorded.push_back(Recorded{Platform::Ref<RigidBody>(body), {}, {}});
        }
        (box->IsTrigger() ? recorded[at->second].triggers : recorded[at->second].solids).emplace_back(box);
    }

    for (const Recorded& source : recorded) {
        Body body;
        body.solids = std::make_unique<btCompoundShape>();
        body.triggers = std::make_unique<btCompoundShape>();
        const btTransform bodyPose = ToBullet(source.body->GetTransform().Position(), source.body->GetTransform().Rotation());
        for (const auto& box : source.solids) {
            replay->_boxes.push_back(std::make_unique<btBoxShape>(HalfExtents(*box)));
            // Turns a world pose into one within the body: with an unrotated body at x = 5, a box
            // at x = 7 is stored at x = 2.
            body.solids->addChildShape(bodyPose.inverse() * WorldPose(*box), replay->_boxes.back().get());
        }
        for (const auto& box : source.triggers) {
            replay->_boxes.push_back(std::make_unique<btBoxShape>(HalfExtents(*box)));
            body.triggers->addChildShape(bodyPose.inverse() * WorldPose(*box), replay->_boxes.back().get());
        }
        const bool kinematic = source.body->IsKinematic();
        // Bullet takes a mass of zero as immovable, so a dynamic body gets at least 0.001.
        const float mass = kinematic ? 0.0f : std::max(source.body->Mass(), 0.001f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic && body.solids->getNumChildShapes() > 0) {
            body.solids->calculateLocalInertia(mass, inertia);
        }
        body.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, body.solids.get(), inertia));
        body.body->setWorldTransform(bodyPose);
        body.body->setActivationState(DISABLE_DEACTIVATION);
        if (kinematic) {
            body.body->setCollisionFlags(body.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        replay->_world.addRigidBody(body.body.get(), kMovingGroup, kStaticGroup | kMovingGroup);
        // Has to follow addRigidBody, which gives a dynamic body the world's gravity and would
        // overwrite the zero.
        if (!kinematic && !source.body->UsesGravity()) {
            body.body->setGravity(btVector3(0, 0, 0));
        }
        body.triggerObject = std::make_unique<btCollisionObject>();
        body.triggerObject->setCollisionShape(body.triggers.get());
        body.triggerObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body.triggerObject->setWorldTransform(bodyPose);
        replay->_world.addCollisionObject(body.triggerObject.get(), kMovingGroup, kStaticGroup | kMovingGroup);
        replay->_bodies.push_back(std::move(body));
    }

    // The stretch of play: per frame, each body's pose and its boxes' poses relative to it (a
    // box moves inside its body when only a child turned, as a locomotive does in its train).
    for (int frame = 0; frame < frames; ++frame) {
        run.RunFrame();
        for (std::size_t b = 0; b < recorded.size(); ++b) {
            const Recorded& source = recorded[b];
            Body& body = replay->_bodies[b];
            const std::size_t stride = 1 + source.solids.size() + source.triggers.size();
            const RigidBody* live = source.body.Get();
            if (!live) {
                // Gone with a reload: it stays where it was last seen.
                for (std::size_t i = 0; i < stride; ++i) {
                    // The list grows with each push, so a fixed distance from its end walks
                    // through the previous frame: with a stride of 3 and 6 poses stored, it reads
                    // entries 3, 4 and 5.
                    body.poses.push_back(body.poses.size() >= stride ? body.poses[body.poses.size() - stride]
                                                                     : btTransform::getIdentity());
                }
                continue;
            }
            const btTransform bodyPose = ToBullet(live->GetTransform().Position(), live->GetTransform().Rotation());
            body.poses.push_back(bodyPose);
            for (const auto* list : {&source.solids, &source.triggers}) {
                for (const auto& box : *list) {
                    // A box that is gone still takes up its entry; leaving it out would shift the
                    // body's later poses.
                    body.poses.push_back(box ? bodyPose.inverse() * WorldPose(*box) : btTransform::getIdentity());
                }
            }
        }
    }
    replay->_frameCount = static_cast<std::size_t>(frames);
    return replay;
}

void BareReplay::Step() {
    // Starts over after the last frame: with 3 recorded, the calls use 0, 1, 2, 0. At least one
    // frame must have been recorded, or the remainder would divide by zero.
    const std::size_t frame = _next++ % _frameCount;
    for (Body& body : _bodies) {
        const int solids = body.solids->getNumChildShapes();
        const int triggers = body.triggers->getNumChildShapes();
        const btTransform* poses = &body.poses[frame * static_cast<std::size_t>(1 + solids + triggers)];
        body.body->setWorldTransform(poses[0]);
        // Bullet derives a kinematic body's velocity from the gap between this pose and the world
        // pose. Setting both alike leaves it at zero, so the jump from the last frame back to the
        // first does not count as speed.
        body.body->setInterpolationWorldTransform(poses[0]);
        body.triggerObject->setWorldTransform(poses[0]);
        for (int i = 0; i < solids; ++i) {
            body.solids->updateChildTransform(i, poses[1 + i], false);
        }
        for (int i = 0; i < triggers; ++i) {
            body.triggers->updateChildTransform(i, poses[1 + solids + i], false);
        }
        // The child updates above were told not to refresh the compound's bounds, so that is done
        // once here, before the step needs them.
        body.solids->recalculateLocalAabb();
        body.triggers->recalculateLocalAabb();
    }
    // With zero substeps allowed, Bullet takes one step of exactly the given length instead of
    // saving up time for fixed steps, so each call does one step.
    _world.stepSimulation(1.0f / 60.0f, 0);
}

void TimeBareReplay(benchmark::State& state, LevelRun& run) {
    int frames = 0;
    if (run.StartAttempt()) {
        // The limit ends the count for a level whose trains never stop.
        while (run.AllRunning() && frames < 100000) {
            run.RunFrame();
            ++frames;
        }
    }
    if (frames == 0 || !run.StartAttempt()) {
        state.SkipWithError("the level did not load and start");
        return;
    }
    const std::unique_ptr<BareReplay> replay = BareReplay::Record(run, frames);
    for (auto _ : state) {
        const double start = ThreadCpuSeconds();
        replay->Step();
        state.SetIterationTime(ThreadCpuSeconds() - start);
    }
    state.counters["moving"] = static_cast<double>(replay->MovingBodyCount());
    state.counters["static"] = static_cast<double>(replay->StaticCount());
    state.counters["frames"] = static_cast<double>(replay->FrameCount());
}

}  // namespace Tollmere::Bench
