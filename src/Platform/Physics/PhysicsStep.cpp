#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Assert.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/PhysicsEntries.h"
#include "Platform/Physics/PhysicsPose.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/RigidBody.h"

namespace Tollmere::Platform {

// Sets the world's phase for a scope and puts it back however the scope ends.
class PhysicsWorld::PhaseScope {
public:
    PhaseScope(PhysicsWorld& world, Phase phase) : _world(world), _previous(world._phase) {
        _world._phase = phase;
    }
    ~PhaseScope() { _world._phase = _previous; }
    PhaseScope(const PhaseScope&) = delete;
    PhaseScope& operator=(const PhaseScope&) = delete;

private:
    PhysicsWorld& _world;
    Phase _previous;
};

bool PhysicsWorld::MayChange(const char* what) const {
    return TOLLMERE_CHECK(!IsLocked(), std::string(what) +
                                           " was called while the physics world is locked (inside a "
                                           "step or a contact hook); a hook hands such changes to "
                                           "PhysicsWorld::WhenUnlocked");
}

void PhysicsWorld::WhenUnlocked(std::function<void()> work) {
    if (!TOLLMERE_CHECK(_phase != Phase::Stepping,
                        "PhysicsWorld::WhenUnlocked was called while Bullet steps")) {
        return;
    }
    if (_phase == Phase::Delivering) {
        _deferred.push_back(std::move(work));
        return;
    }
    work();
}

void PhysicsWorld::RunDeferredWork() {
    if (_deferred.empty()) {
        return;
    }
    PhaseScope applying(*this, Phase::Applying);
    // The world is unlocked here, so work that hands on more work runs it at once: nothing is
    // queued behind while the queue runs.
    for (std::size_t i = 0; i < _deferred.size(); ++i) {
        _deferred[i]();
    }
    _deferred.clear();
}

void PhysicsWorld::Step(float deltaTime) {
    if (!TOLLMERE_CHECK(_phase == Phase::Idle,
                        "PhysicsWorld::Step was called from inside a step or a contact "
                        "hook; steps never nest")) {
        return;
    }
    if (!(deltaTime > 0.0f)) {
        return;
    }
    PhaseScope stepping(*this, Phase::Stepping);
    // Bullet brings every bound up to date at the start of its step.
    SyncPoses(true, false);
    if (_staleStatics) {
        RefreshStaleBounds();
    }
    // No sub-stepping: exactly one step of exactly this length (a fixed step longer than
    // deltaTime would run none and leave kinematic moves unapplied).
    _world->stepSimulation(deltaTime, 0);
    _boundsStale = false;
    _staleStatics = false;
    WriteBackBodies();
    CollectContacts();
    // Only a step refills the list, and hooks cannot step, so it is read in place.
    PhaseScope delivering(*this, Phase::Delivering);
    // Work queued by a hook that threw goes with the exception, never into a later step.
    struct DiscardLeftovers {
        std::vector<std::function<void()>>& queue;
        ~DiscardLeftovers() { queue.clear(); }
    } discard{_deferred};
    _contacts.Deliver(_events, [this] { RunDeferredWork(); });
}

// Only a step applies kinematic targets; a query passes false and sees the body where its
// transform still is. With updateBroadphase false, moved bounds are only marked stale, to be
// refreshed together later.
void PhysicsWorld::SyncPoses(bool applyMoves, bool updateBroadphase) {
    for (const auto& body : _bodies) {
        SyncBody(*body, applyMoves, updateBroadphase);
    }
    for (const auto& collider : _colliders) {
        SyncCollider(*collider, updateBroadphase);
    }
}

// The object must already be in the Bullet world when updateBroadphase is set, because the update
// goes through its broadphase handle.
void PhysicsWorld::RefreshBounds(btCollisionObject& object, bool updateBroadphase) {
    if (updateBroadphase) {
        _world->updateSingleAabb(&object);
    } else if (object.isStaticObject()) {
        // Bullet's step skips sleeping static objects: their bounds are ours to refresh.
        _boundsStale = true;
        _staleStatics = true;
    } else {
        _boundsStale = true;
    }
}

// The flags do not say which object moved, so a set flag refreshes its whole group. Clearing them
// afterwards lets a run of ray casts without movement pay for this once.
void PhysicsWorld::RefreshStaleBounds() {
    if (_staleStatics) {
        for (const auto& entry : _colliders) {
            if (entry->staticObject) {
                _world->updateSingleAabb(entry->staticObject.get());
            }
        }
    }
    if (_boundsStale) {
        for (const auto& entry : _bodies) {
            if (entry->rigidBodyInWorld) {
                _world->updateSingleAabb(entry->rigidBody.get());
            }
            if (entry->triggerObjectInWorld) {
                _world->updateSingleAabb(entry->triggerObject.get());
            }
        }
    }
    _boundsStale = false;
    _staleStatics = false;
}

void PhysicsWorld::SyncBody(BodyEntry& entry, bool applyMoves, bool updateBroadphase) {
    RigidBody& body = *entry.body;
    btRigidBody& rigid = *entry.rigidBody;
    // Targets on a dynamic body are not applied here; WriteBackBodies applies them after the step.
    const bool move = applyMoves && body._isKinematic && (body._targetPosition || body._targetRotation);
    const std::uint64_t stamp = ChainStamp(body.GetSceneObject());
    // An unmoved body costs no more than the walk up its parents. A pending target gets past this
    // check, because setting one need not change any transform.
    if (!move && !entry.dirty && stamp == entry.stamp) {
        return;
    }
    entry.dirty = false;
    entry.stamp = stamp;
    const Transform& transform = body.GetTransform();
    glm::vec3 position = transform.Position();
    glm::quat rotation = transform.Rotation();
    if (move) {
        position = body._targetPosition.value_or(position);
        rotation = body._targetRotation.value_or(rotation);
    }
    // Reached when the chain's counts grew but the pose came out equal. The new stamp is already
    // stored, so the next sync leaves at the earlier check.
    if (!move && position == entry.position && rotation == entry.rotation) {
        return;
    }
    entry.position = position;
    entry.rotation = rotation;
    const btTransform pose = ToBullet(position, rotation);
    // A kinematic body keeps its previous pose as the start of its motion, so that Bullet
    // derives the velocity with which it pushes dynamic bodies. A dynamic body is teleported.
    rigid.setWorldTransform(pose);
    if (!body._isKinematic) {
        rigid.setInterpolationWorldTransform(pose);
    }
    entry.triggerObject->setWorldTransform(pose);
    // The poses above are set even for a body outside the Bullet world, because OverlapSphere
    // reads them; only the bounds depend on membership.
    if (entry.rigidBodyInWorld) {
        RefreshBounds(rigid, updateBroadphase);
    }
    if (entry.triggerObjectInWorld) {
        RefreshBounds(*entry.triggerObject, updateBroadphase);
    }
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry, bool updateBroadphase) {
    if (!entry.body && !entry.staticObject) {
        return;
    }
    const SceneObject* bodyObject = entry.body ? &entry.body->body->GetSceneObject() : nullptr;
    const std::uint64_t stamp = ColliderStamp(entry.collider->GetSceneObject(), bodyObject);
    if (!entry.dirty && stamp == entry.stamp) {
        return;
    }
    entry.dirty = false;
    entry.stamp = stamp;
    const ColliderPose pose = ComputeColliderPose(*entry.collider, bodyObject);
    const bool resized = pose.halfExtents != entry.halfExtents;
    if (!resized && pose.position == entry.position && pose.rotation == entry.rotation) {
        return;
    }
    entry.position = pose.position;
    entry.rotation = pose.rotation;
    entry.halfExtents = pose.halfExtents;
    if (resized) {
        ApplyHalfExtents(*entry.shape, pose.halfExtents);
    }
    const btTransform transform = ToBullet(pose.position, pose.rotation);
    if (entry.staticObject) {
        entry.staticObject->setWorldTransform(transform);
        RefreshBounds(*entry.staticObject, updateBroadphase);
        return;
    }
    BodyEntry& body = *entry.body;
    if (entry.inTriggerCompound) {
        body.triggers->updateChildTransform(entry.childIndex, transform, true);
        RefreshBounds(*body.triggerObject, updateBroadphase);
    } else {
        body.solids->updateChildTransform(entry.childIndex, transform, true);
        if (!body.body->_isKinematic) {
            UpdateMassProperties(body);
        }
        if (body.rigidBodyInWorld) {
            RefreshBounds(*body.rigidBody, updateBroadphase);
        }
    }
}

// A kinematic body without a target is skipped, since its transform drives Bullet and not the
// reverse. A target on a dynamic body takes effect here, after the step, as a teleport that
// replaces the simulated pose.
void PhysicsWorld::WriteBackBodies() {
    for (const auto& owned : _bodies) {
        BodyEntry& entry = *owned;
        RigidBody& body = *entry.body;
        Transform& transform = body.GetTransform();
        const bool moved = body._targetPosition || body._targetRotation;
        if (body._isKinematic && !moved) {
            continue;
        }
        if (moved) {
            // A move lands exactly: the transform reads the target, not a value that went
            // through Bullet's rotation matrix.
            const glm::vec3 position = body._targetPosition.value_or(transform.Position());
            const glm::quat rotation = body._targetRotation.value_or(transform.Rotation());
            if (!body._isKinematic) {
                const btTransform pose = ToBullet(position, rotation);
                entry.rigidBody->setWorldTransform(pose);
                entry.rigidBody->setInterpolationWorldTransform(pose);
            }
            if (body._targetPosition) {
                transform.SetPosition(position);
            }
            if (body._targetRotation) {
                transform.SetRotation(rotation);
            }
            // A target lasts for one step; left set, it would pull the body back to the same place
            // on each later one.
            body._targetPosition.reset();
            body._targetRotation.reset();
        } else {
            const btTransform& pose = entry.rigidBody->getWorldTransform();
            transform.SetPosition(ToGlm(pose.getOrigin()));
            transform.SetRotation(ToGlm(pose.getRotation()));
        }
        // Bullet does not simulate the trigger object, so it has to be given the body's new pose
        // by hand.
        entry.triggerObject->setWorldTransform(entry.rigidBody->getWorldTransform());
        if (entry.triggerObjectInWorld) {
            _boundsStale = true;
        }
        // Recorded as the transform reads it, so the next copy-in sees no change by game code.
        entry.position = transform.Position();
        entry.rotation = transform.Rotation();
        entry.stamp = ChainStamp(body.GetSceneObject());
    }
}

void PhysicsWorld::CollectContacts() {
    _contacts.Begin();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(m);
        // Bullet uses -1 for a shape without children, so -2 matches no real index and the first
        // penetrating point gets through. Only a run of points from the same child pair is
        // skipped; repeats further apart are left to the tracker.
        int noted0 = -2;
        int noted1 = -2;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // A manifold outlives the overlap by a little: only penetrating points count.
            if (!(point.getDistance() < 0.0f) || (point.m_index0 == noted0 && point.m_index1 == noted1)) {
                continue;
            }
            noted0 = point.m_index0;
            noted1 = point.m_index1;
            ColliderEntry* a = Resolve(manifold->getBody0(), point.m_index0);
            ColliderEntry* b = Resolve(manifold->getBody1(), point.m_index1);
            // Two colliders without a body are both static and produce no events.
            if (!a || !b || a == b || (!a->body && !b->body)) {
                continue;
            }
            const bool trigger = a->collider->IsTrigger() || b->collider->IsTrigger();
            const bool dynamic =
                (a->body && !a->body->body->_isKinematic) || (b->body && !b->body->body->_isKinematic);
            // One trigger or one dynamic side is enough. A solid kinematic collider against a
            // solid static or kinematic one is dropped.
            if (trigger || dynamic) {
                _contacts.Note(a->serial, *a->collider, b->serial, *b->collider, trigger);
            }
        }
    }
    _contacts.Finish(_events);
}

}  // namespace Tollmere::Platform
