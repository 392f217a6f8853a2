/*
 * Ties colliders and rigid bodies to the Bullet objects that stand for them. A collider gets a
 * ColliderEntry holding its box; Place then puts that box into a compound of the nearest
 * registered body above it, or into a static object of its own when there is none, and Unplace
 * undoes this. A body owns two compounds, one for solids and one for triggers, and its entry
 * records which of its Bullet objects are in the world. Bullet holds raw pointers into these
 * entries, so an object has to leave Bullet before its entry is freed. The mutators called by
 * components first ask MayChange and do nothing when it refuses.
 */
#include "Platform/Physics/PhysicsWorld.h"

#include <algorithm>

#include "Platform/Core/Assert.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/PhysicsEntries.h"
#include "Platform/Physics/PhysicsPose.h"
#include "Platform/Physics/RigidBody.h"

namespace Tollmere::Platform {

namespace {

// Takes an entry out in constant time by moving the last one into its slot. Erasing index 1 of A,
// B, C, D leaves A, D, C, with D's registryIndex changed from 3 to 1. Ownership goes to the
// caller, so the entry dies at once if the result is dropped.
template <class Entry>
std::unique_ptr<Entry> EraseFromRegistry(std::vector<std::unique_ptr<Entry>>& registry, Entry& entry) {
    const std::size_t index = entry.registryIndex;
    TOLLMERE_ASSERT(index < registry.size() && registry[index].get() == &entry,
                    "physics registry out of step");
    std::unique_ptr<Entry> owned = std::move(registry[index]);
    // When the entry is the last one, its slot is already null after the move above, and writing
    // registryIndex through it would crash.
    if (index + 1 != registry.size()) {
        registry[index] = std::move(registry.back());
        registry[index]->registryIndex = index;
    }
    registry.pop_back();
    return owned;
}

// Mirrors btCompoundShape::removeChildShapeByIndex, which moves the last child into the gap.
void RemoveChild(btCompoundShape& compound, std::vector<ColliderEntry*>& children, ColliderEntry& entry) {
    const int index = entry.childIndex;
    TOLLMERE_ASSERT(index >= 0 && static_cast<std::size_t>(index) < children.size() &&
                        children[static_cast<std::size_t>(index)] == &entry,
                    "compound children out of step");
    compound.removeChildShapeByIndex(index);
    // Repeats Bullet's swap so that a position in children stays equal to the child index in the
    // compound. Removing child 0 of three gives the former child 2 index 0.
    children[static_cast<std::size_t>(index)] = children.back();
    children[static_cast<std::size_t>(index)]->childIndex = index;
    children.pop_back();
    // Bullet does not shrink the local bounds when a child is removed by index; without this they
    // would still cover the removed box.
    compound.recalculateLocalAabb();
    // This has to come last: if the entry was itself the last child, the swap has just written
    // index back into it.
    entry.childIndex = -1;
}

}  // namespace

PhysicsWorld::PhysicsWorld(EngineContext& engine)
    : _engine(engine),
      _configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    // Bullet copies the world's gravity into a body when the body is added, so it is set before
    // there are any.
    _world->setGravity(btVector3(0.0f, kGravityY, 0.0f));
    // Static colliders sleep and have their bounds refreshed only when they move; Bullet
    // would otherwise recompute every one of them every step.
    _world->setForceUpdateAllAabbs(false);
    // A hook hands over a piece of work or two; room for them up front keeps the first contacts
    // in play from allocating.
    constexpr std::size_t kDeferredUpFront = 8;
    _deferred.reserve(kDeferredUpFront);
}

// The world is declared before both registries and so outlives them during destruction. Their
// Bullet objects have to be taken out here, or the world would be left holding pointers to freed
// objects.
PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left through OnDeactivate already. Any that remain lose
    // their link here, so their destructors never reach a deleted world.
    for (auto& entry : _colliders) {
        if (entry->staticObject) {
            _world->removeCollisionObject(entry->staticObject.get());
        }
        entry->collider->_entry = nullptr;
        entry->collider->_world = nullptr;
    }
    for (auto& entry : _bodies) {
        RemoveBodyObjects(*entry);
        entry->body->_entry = nullptr;
        entry->body->_world = nullptr;
    }
    _colliders.clear();
    _bodies.clear();
}

// Starts at the collider's own object and walks up through its parents; null means the collider is
// static.
BodyEntry* PhysicsWorld::NearestBody(const Collider& collider) const {
    for (const SceneObject* object = &collider.GetSceneObject(); object; object = object->Parent()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            // A body without an entry is passed over. AddBody and RemoveBody rely on this: a body
            // attracts colliders from the moment _entry is set and stops as soon as it is cleared.
            if (auto* body = ComponentCast<RigidBody>(object->GetComponentAt(i)); body && body->_entry) {
                return body->_entry;
            }
        }
    }
    return nullptr;
}

// ---- colliders -------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    // A refused collider keeps a null _entry, and the other collider calls then skip it.
    if (!MayChange("PhysicsWorld::AddCollider")) {
        return;
    }
    TOLLMERE_ASSERT(collider._entry == nullptr, "a collider joined the physics world twice");
    auto owned = std::make_unique<ColliderEntry>();
    // The entry lives on the heap, so this reference, collider._entry and Bullet's user pointer
    // stay valid when the vector grows or reorders.
    ColliderEntry& entry = *owned;
    entry.collider = &collider;
    entry.serial = _nextColliderSerial++;
    // The size is only a start; Place sets the real half extents before Bullet sees the shape.
    entry.shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
    entry.registryIndex = _colliders.size();
    _colliders.push_back(std::move(owned));
    // The contact buffers are sized while the scene is built, not in the middle of play the
    // first time the trains crowd together.
    constexpr std::size_t kPairsPerCollider = 4;
    // This is a starting capacity that grows with the scene: the tenth collider asks for room for
    // 40 pairs.
    _contacts.Reserve(_colliders.size() * kPairsPerCollider);
    _events.reserve(_colliders.size() * kPairsPerCollider);
    collider._entry = &entry;
    collider._world = this;
    Place(entry, NearestBody(collider));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!MayChange("PhysicsWorld::RemoveCollider")) {
        return;
    }
    ColliderEntry* entry = collider._entry;
    if (!entry) {
        return;
    }
    // Bullet has to let go of the shape first, since the entry that owns it is destroyed at the
    // end of this method.
    Unplace(*entry);
    _contacts.Forget(collider.Id());
    collider._entry = nullptr;
    collider._world = nullptr;
    EraseFromRegistry(_colliders, *entry);
}

void PhysicsWorld::RefreshMembership(Collider& collider) {
    if (!MayChange("PhysicsWorld::RefreshMembership")) {
        return;
    }
    ColliderEntry* entry = collider._entry;
    if (!entry) {
        return;
    }
    // Set even when the body stays the same, because a change of parents between the two can still
    // move the collider relative to it.
    entry->dirty = true;
    BodyEntry* nearest = NearestBody(collider);
    // The second test catches a collider that is in neither a compound nor a static object, as
    // RemoveBody leaves it without rehoming. Its body is null and so may nearest be, yet it still
    // needs placing.
    if (nearest != entry->body || (!entry->body && !entry->staticObject)) {
        Unplace(*entry);
        Place(*entry, nearest);
    }
}

void PhysicsWorld::OnTriggerChanged(Collider& collider) {
    if (!MayChange("PhysicsWorld::OnTriggerChanged")) {
        return;
    }
    if (ColliderEntry* entry = collider._entry) {
        // Saved first because Unplace clears entry->body. The collider stays with the same body
        // but has to move to the other compound, or to the other filter group if it is static.
        BodyEntry* body = entry->body;
        Unplace(*entry);
        Place(*entry, body);
    }
}

void PhysicsWorld::OnShapeChanged(Collider& collider) {
    if (!MayChange("PhysicsWorld::OnShapeChanged")) {
        return;
    }
    if (ColliderEntry* entry = collider._entry) {
        entry->dirty = true;
    }
}

// Expects an entry that is in no compound and has no static object. The pose is taken relative to
// the body's object when there is a body, and in world space otherwise.
void PhysicsWorld::Place(ColliderEntry& entry, BodyEntry* body) {
    entry.body = body;
    const ColliderPose pose =
        ComputeColliderPose(*entry.collider, body ? &body->body->GetSceneObject() : nullptr);
    entry.position = pose.position;
    entry.rotation = pose.rotation;
    entry.halfExtents = pose.halfExtents;
    entry.stamp = ColliderStamp(entry.collider->GetSceneObject(), body ? &body->body->GetSceneObject() : nullptr);
    entry.dirty = false;
    // The size has to be right before the shape is added, because Bullet works out the bounds of a
    // compound or an object at that point.
    ApplyHalfExtents(*entry.shape, pose.halfExtents);
    const btTransform transform = ToBullet(pose.position, pose.rotation);
    const bool trigger = entry.collider->IsTrigger();

    if (!body) {
        entry.staticObject = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *entry.staticObject;
        object.setCollisionShape(entry.shape.get());
        object.setWorldTransform(transform);
        object.setInterpolationWorldTransform(transform);
        // Without contact response Bullet still finds the contacts of a trigger but pushes nothing
        // apart.
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                 (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object.setUserIndex(static_cast<int>(ObjectRole::StaticCollider));
        object.setUserPointer(&entry);
        object.setActivationState(ISLAND_SLEEPING);
        _world->addCollisionObject(&object, trigger ? FilterGroup::StaticTrigger : FilterGroup::StaticSolid,
                                   trigger ? FilterGroup::StaticTriggerMask : FilterGroup::StaticSolidMask);
        return;
    }

    btCompoundShape& compound = trigger ? *body->triggers : *body->solids;
    std::vector<ColliderEntry*>& children = trigger ? body->triggerChildren : body->solidChildren;
    // Unplace goes by this record and not by IsTrigger, which may have changed by the time the
    // collider is taken out.
    entry.inTriggerCompound = trigger;
    // Bullet appends new children, so the size before the push is the index this one gets.
    entry.childIndex = static_cast<int>(children.size());
    compound.addChildShape(transform, entry.shape.get());
    children.push_back(&entry);
    if (trigger) {
        UpdateTriggerObjectPresence(*body);
        // If the trigger object was already in the world, the call above changed nothing, and its
        // broadphase bounds still have to grow to take in the new box.
        _world->updateSingleAabb(body->triggerObject.get());
    } else if (body->solidChildren.size() == 1) {
        // The first solid changes more than the mass: a kinematic body now enters the world, and a
        // dynamic one needs a real collision mask in place of 0. Both mean adding it again.
        OnBodySettingsChanged(*body->body);
    } else {
        UpdateMassProperties(*body);
        if (body->rigidBodyInWorld) {
            _world->updateSingleAabb(body->rigidBody.get());
        }
    }
}

// An entry is in a static object, in a body's compound or in neither; in the last case nothing
// happens. The shape stays with the entry, ready for the next Place.
void PhysicsWorld::Unplace(ColliderEntry& entry) {
    if (entry.staticObject) {
        _world->removeCollisionObject(entry.staticObject.get());
        entry.staticObject.reset();
    }
    if (BodyEntry* body = entry.body) {
        if (entry.inTriggerCompound) {
            RemoveChild(*body->triggers, body->triggerChildren, entry);
            UpdateTriggerObjectPresence(*body);
        } else {
            RemoveChild(*body->solids, body->solidChildren, entry);
            // With the last solid gone the body is configured again, which takes a kinematic one
            // out of the world and gives a dynamic one the empty mask.
            if (body->solidChildren.empty()) {
                OnBodySettingsChanged(*body->body);
            } else {
                UpdateMassProperties(*body);
            }
        }
        entry.body = nullptr;
    }
}

// ---- bodies ----------------------------------------------------------------------------

void PhysicsWorld::AddBody(RigidBody& body) {
    if (!MayChange("PhysicsWorld::AddBody")) {
        return;
    }
    TOLLMERE_ASSERT(body._entry == nullptr, "a rigid body joined the physics world twice");
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry& entry = *owned;
    entry.body = &body;
    entry.solids = std::make_unique<btCompoundShape>();
    entry.triggers = std::make_unique<btCompoundShape>();

    const Transform& transform = body.GetTransform();
    entry.position = transform.Position();
    entry.rotation = transform.Rotation();
    entry.stamp = ChainStamp(body.GetSceneObject());
    entry.dirty = false;
    const btTransform pose = ToBullet(entry.position, entry.rotation);

    // There is no motion state, so poses are set on the body directly. The inertia left out here
    // is filled in by ConfigureRigidBody.
    btRigidBody::btRigidBodyConstructionInfo info(body._mass, nullptr, entry.solids.get());
    entry.rigidBody = std::make_unique<btRigidBody>(info);
    entry.rigidBody->setWorldTransform(pose);
    entry.rigidBody->setInterpolationWorldTransform(pose);
    entry.rigidBody->setUserIndex(static_cast<int>(ObjectRole::BodySolids));
    entry.rigidBody->setUserPointer(&entry);
    // Sleeping would make event timing depend on how long a body lay still.
    entry.rigidBody->setActivationState(DISABLE_DEACTIVATION);

    entry.triggerObject = std::make_unique<btCollisionObject>();
    entry.triggerObject->setCollisionShape(entry.triggers.get());
    entry.triggerObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    entry.triggerObject->setWorldTransform(pose);
    entry.triggerObject->setInterpolationWorldTransform(pose);
    entry.triggerObject->setUserIndex(static_cast<int>(ObjectRole::BodyTriggers));
    entry.triggerObject->setUserPointer(&entry);
    entry.triggerObject->setActivationState(DISABLE_DEACTIVATION);
    // The two objects share one pose and may overlap all the time, so a body's triggers are kept
    // from reporting its own solids.
    entry.triggerObject->setIgnoreCollisionCheck(entry.rigidBody.get(), true);
    entry.rigidBody->setIgnoreCollisionCheck(entry.triggerObject.get(), true);

    entry.registryIndex = _bodies.size();
    _bodies.push_back(std::move(owned));
    body._entry = &entry;
    body._world = this;

    ConfigureRigidBody(entry);
    // Comes after ConfigureRigidBody, which may zero the velocities. A velocity set before
    // joining, or saved by RemoveBody, takes effect here.
    if (!body._isKinematic) {
        entry.rigidBody->setLinearVelocity(ToBullet(body._velocity));
        entry.rigidBody->setAngularVelocity(ToBullet(body._angularVelocity));
    }
    // Has to be last: NearestBody finds this body only once _entry is set, and Place then fills
    // its compounds.
    ClaimColliders(entry);
}

void PhysicsWorld::RemoveBody(RigidBody& body, bool rehome) {
    if (!MayChange("PhysicsWorld::RemoveBody")) {
        return;
    }
    BodyEntry* entry = body._entry;
    if (!entry) {
        return;
    }
    // Saved while the Bullet body still exists; BodyVelocity returns these values once _entry is
    // null, and AddBody hands them back to Bullet.
    body._velocity = ToGlm(entry->rigidBody->getLinearVelocity());
    body._angularVelocity = ToGlm(entry->rigidBody->getAngularVelocity());
    RemoveBodyObjects(*entry);
    // Cleared before rehoming, or NearestBody would give the colliders straight back to this body.
    body._entry = nullptr;
    body._world = nullptr;

    // Copied because the lists belong to the entry, while the members have to be reached after it
    // has left the registry.
    std::vector<ColliderEntry*> members = entry->solidChildren;
    members.insert(members.end(), entry->triggerChildren.begin(), entry->triggerChildren.end());
    for (ColliderEntry* member : members) {
        // The compounds go with the entry; the children only need to forget them.
        member->body = nullptr;
        member->childIndex = -1;
    }
    std::unique_ptr<BodyEntry> owned = EraseFromRegistry(_bodies, *entry);
    if (rehome) {
        for (ColliderEntry* member : members) {
            // If body A sits below body B, A's colliders move to B; with no body above, they
            // become static.
            Place(*member, NearestBody(*member->collider));
        }
    }
}

void PhysicsWorld::OnBodyHierarchyChanged(RigidBody& body) {
    if (!MayChange("PhysicsWorld::OnBodyHierarchyChanged")) {
        return;
    }
    if (BodyEntry* entry = body._entry) {
        entry->dirty = true;
    }
}

// Bullet takes the filter group and mask only when a body is added, so a change of settings means
// removing it and adding it again.
void PhysicsWorld::OnBodySettingsChanged(RigidBody& body) {
    if (!MayChange("PhysicsWorld::OnBodySettingsChanged")) {
        return;
    }
    if (BodyEntry* entry = body._entry) {
        if (entry->rigidBodyInWorld) {
            _world->removeRigidBody(entry->rigidBody.get());
            entry->rigidBodyInWorld = false;
        }
        ConfigureRigidBody(*entry);
    }
}

// Expects the body to be out of the world. On return it is in, unless it is kinematic and has no
// solids.
void PhysicsWorld::ConfigureRigidBody(BodyEntry& entry) {
    RigidBody& body = *entry.body;
    btRigidBody& rigid = *entry.rigidBody;
    const bool wasKinematic = entry.kinematicInWorld;
    if (body._isKinematic) {
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        if (wasKinematic) {
            // A body let go by its animation starts from rest; game code sets a velocity after.
            rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }
    entry.kinematicInWorld = body._isKinematic;
    // The flags and the mass have to be set before adding, because Bullet looks at both to decide
    // whether to give the body the world's gravity.
    rigid.setFlags(body._useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    UpdateMassProperties(entry);
    // A dynamic body of triggers only is still simulated, but its empty compound pairs with
    // nothing; a kinematic one has nothing to do in Bullet at all.
    const bool hasSolids = !entry.solidChildren.empty();
    if (body._isKinematic && !hasSolids) {
        return;
    }
    entry.rigidBodyInWorld = true;
    if (body._isKinematic) {
        _world->addRigidBody(&rigid, FilterGroup::KinematicSolid, FilterGroup::KinematicSolidMask);
    } else {
        _world->addRigidBody(&rigid, FilterGroup::DynamicSolid,
                             hasSolids ? FilterGroup::DynamicSolidMask : 0);
    }
    // With world gravity disabled Bullet leaves the body's earlier gravity alone, so one that fell
    // at -9.81 before the setting changed would go on falling.
    if (!body._useGravity || body._isKinematic) {
        rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    rigid.setActivationState(DISABLE_DEACTIVATION);
}

void PhysicsWorld::UpdateMassProperties(BodyEntry& entry) {
    btRigidBody& rigid = *entry.rigidBody;
    if (entry.body->_isKinematic) {
        // Zero mass is Bullet's way of saying immovable: contacts and forces do not push the body.
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        const float mass = entry.body->_mass;
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // The fallback follows from the box formula m * (a * a + b * b) / 12: with sides of 1 it
        // gives m / 6, so a mass of 3 gets 0.5 about each axis.
        if (entry.solids->getNumChildShapes() > 0) {
            entry.solids->calculateLocalInertia(mass, inertia);
        } else {
            // A body of triggers only still turns; give it the inertia of a unit cube.
            inertia = btVector3(mass / 6.0f, mass / 6.0f, mass / 6.0f);
        }
        rigid.setMassProps(mass, inertia);
    }
    // setMassProps changes only the local inertia; the solver uses the world-space tensor, which
    // is rebuilt here from the current rotation.
    rigid.updateInertiaTensor();
}

// The two flags make a second call harmless. The objects themselves stay with the entry.
void PhysicsWorld::RemoveBodyObjects(BodyEntry& entry) {
    if (entry.rigidBodyInWorld) {
        _world->removeRigidBody(entry.rigidBody.get());
        entry.rigidBodyInWorld = false;
    }
    if (entry.triggerObjectInWorld) {
        _world->removeCollisionObject(entry.triggerObject.get());
        entry.triggerObjectInWorld = false;
    }
}

// Keeps the trigger object in the world exactly while its compound has children; call it after
// each change to them.
void PhysicsWorld::UpdateTriggerObjectPresence(BodyEntry& entry) {
    const bool wanted = entry.triggers->getNumChildShapes() > 0;
    if (wanted == entry.triggerObjectInWorld) {
        return;
    }
    if (wanted) {
        // Takes the body's current pose before being added, so that the first bounds Bullet
        // computes are in the right place.
        entry.triggerObject->setWorldTransform(entry.rigidBody->getWorldTransform());
        _world->addCollisionObject(entry.triggerObject.get(), FilterGroup::BodyTrigger,
                                   FilterGroup::BodyTriggerMask);
    } else {
        _world->removeCollisionObject(entry.triggerObject.get());
    }
    entry.triggerObjectInWorld = wanted;
}

void PhysicsWorld::ClaimColliders(BodyEntry& entry) {
    // Every active collider below the body whose nearest body is now this one moves over.
    std::vector<SceneObject*> pending{&entry.body->GetSceneObject()};
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            if (auto* collider = ComponentCast<Collider>(object->GetComponentAt(i));
                collider && collider->_entry) {
                // A collider below a nested registered body finds that one nearer and stays where
                // it is.
                RefreshMembership(*collider);
            }
        }
        // Pushed in reverse so that the stack gives them back in sibling order: A, B, C go on as
        // C, B, A and A is visited first. That order decides the child indices. An inactive child
        // is skipped with everything below it.
        for (std::size_t i = object->ChildCount(); i > 0; --i) {
            if (SceneObject* child = object->GetChild(i - 1); child->ActiveSelf()) {
                pending.push_back(child);
            }
        }
    }
}

void PhysicsWorld::ApplyVelocities(RigidBody& body) {
    if (!MayChange("PhysicsWorld::ApplyVelocities")) {
        return;
    }
    // A kinematic body is left alone, as its velocity is not driven from here.
    if (BodyEntry* entry = body._entry; entry && !body._isKinematic) {
        entry->rigidBody->setLinearVelocity(ToBullet(body._velocity));
        entry->rigidBody->setAngularVelocity(ToBullet(body._angularVelocity));
    }
}

// Asks Bullet while the body is registered, since the stored value does not follow the simulation
// here; otherwise the stored value is the answer.
glm::vec3 PhysicsWorld::BodyVelocity(const RigidBody& body) const {
    return body._entry ? ToGlm(body._entry->rigidBody->getLinearVelocity()) : body._velocity;
}

glm::vec3 PhysicsWorld::BodyAngularVelocity(const RigidBody& body) const {
    return body._entry ? ToGlm(body._entry->rigidBody->getAngularVelocity()) : body._angularVelocity;
}

}  // namespace Tollmere::Platform
