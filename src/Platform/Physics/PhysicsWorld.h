#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Physics/ContactTracker.h"
#include "Platform/Physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace Tollmere::Platform {

class EngineContext;
class Collider;
class RigidBody;
struct ColliderEntry;
struct BodyEntry;

// The engine's Bullet world. Components register themselves while they are active; the world
// keeps their Bullet objects, keeps membership in step with the hierarchy, copies transforms
// in before each step and simulated poses out after it, and delivers the contact events.
//
// Membership changes are applied at once; poses are copied in lazily (before every step and
// every query), so game code may move objects freely between them.
class PhysicsWorld {
public:
    explicit PhysicsWorld(EngineContext& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static constexpr float kGravityY = -9.81f;

    // One Bullet step of exactly deltaTime, then the contact events of that step. Refused (a
    // failed check) from inside a step or a contact hook: steps never nest.
    void Step(float deltaTime);

    // The world is locked while Bullet steps, while the step's contacts are collected and while
    // a contact hook runs: Step and every mutator below refuse then (a failed check) and change
    // nothing. What a hook needs changed (a crash breaks a train apart) it hands to
    // WhenUnlocked. Pose changes are not refused: transforms and MovePosition are read at the
    // next step.
    bool IsLocked() const { return _phase == Phase::Stepping || _phase == Phase::Delivering; }
    bool IsDelivering() const { return _phase == Phase::Delivering; }

    // Runs work that changes the world: at once when the world is unlocked; from a contact hook,
    // as soon as that hook returns and before the next hook is called, in the order queued. So
    // each hook sees the world as the hooks before it left it, and nothing else runs between a
    // hook and its work: the work may keep the hook's references. Refused inside Bullet's step,
    // where no game code runs.
    void WhenUnlocked(std::function<void()> work);

    // True when a mutator may go on; else the refusal is reported as a failed check naming what.
    bool MayChange(const char* what) const;

    // The nearest collider (triggers included) on a layer in the mask along the ray. A ray that
    // starts inside a box does not hit that box.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 std::uint32_t layerMask, RaycastHit& hit);
    // Colliders on a layer in the mask that touch the sphere, up to the buffer's size; returns
    // how many were written. Allocates nothing.
    int OverlapSphere(const glm::vec3& centre, float radius, std::span<Collider*> buffer,
                      std::uint32_t layerMask);

    glm::vec3 Gravity() const { return {0.0f, kGravityY, 0.0f}; }

    // Component side, called by Collider and RigidBody.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshMembership(Collider& collider);
    void OnTriggerChanged(Collider& collider);
    void OnShapeChanged(Collider& collider);
    void AddBody(RigidBody& body);
    // Without rehoming (a body destroyed outside the lifecycle) its colliders simply leave.
    void RemoveBody(RigidBody& body, bool rehome = true);
    void OnBodyHierarchyChanged(RigidBody& body);
    void OnBodySettingsChanged(RigidBody& body);
    void ApplyVelocities(RigidBody& body);
    glm::vec3 BodyVelocity(const RigidBody& body) const;
    glm::vec3 BodyAngularVelocity(const RigidBody& body) const;

    // The collider a Bullet object and compound child index stand for, or null.
    static ColliderEntry* Resolve(const btCollisionObject* object, int childIndex);

private:
    // Applying: work handed over by a contact hook runs; the world may change but not step.
    enum class Phase { Idle, Stepping, Delivering, Applying };
    class PhaseScope;

    void RunDeferredWork();

    BodyEntry* NearestBody(const Collider& collider) const;
    void Place(ColliderEntry& entry, BodyEntry* body);
    void Unplace(ColliderEntry& entry);
    void RemoveBodyObjects(BodyEntry& body);
    void UpdateTriggerObjectPresence(BodyEntry& body);
    void UpdateMassProperties(BodyEntry& body);
    void ClaimColliders(BodyEntry& body);
    void ConfigureRigidBody(BodyEntry& body);

    // Copies transforms into Bullet where they changed. With updateBroadphase false the
    // broadphase bounds of moved objects are left stale (marked) so that the call allocates
    // nothing; a ray cast or a step brings them up to date.
    void SyncPoses(bool applyMoves, bool updateBroadphase);
    void SyncBody(BodyEntry& body, bool applyMoves, bool updateBroadphase);
    void SyncCollider(ColliderEntry& entry, bool updateBroadphase);
    void RefreshBounds(btCollisionObject& object, bool updateBroadphase);
    void RefreshStaleBounds();
    void WriteBackBodies();
    void CollectContacts();

    EngineContext& _engine;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    // Registration order; removal swaps the last entry into the gap, which keeps the order a
    // pure function of the calls made, so runs repeat exactly.
    std::vector<std::unique_ptr<ColliderEntry>> _colliders;
    std::vector<std::unique_ptr<BodyEntry>> _bodies;
    std::vector<ContactTracker::Event> _events;
    // Queued by the contact hook running now; empty at every other time.
    std::vector<std::function<void()>> _deferred;
    ContactTracker _contacts;
    Phase _phase = Phase::Idle;
    // Numbers colliders as they join this world: the order of contact events, which must
    // depend on the scene alone and never on what the process allocated before.
    std::uint64_t _nextColliderSerial = 1;
    bool _boundsStale = false;
    bool _staleStatics = false;
};

}  // namespace Tollmere::Platform
