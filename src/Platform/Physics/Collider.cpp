#include "Platform/Physics/Collider.h"

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Physics/PhysicsEntries.h"
#include "Platform/Physics/PhysicsWorld.h"

namespace Tollmere::Platform {

Collider::~Collider() {
    // Only a collider torn down outside the lifecycle still has a world here; the world clears
    // the link when it goes first.
    if (_world) {
        _world->RemoveCollider(*this);
    }
}

void Collider::SetTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger || !WorldAllows("Collider::SetTrigger")) {
        return;
    }
    _isTrigger = isTrigger;
    if (_world) {
        _world->OnTriggerChanged(*this);
    }
}

RigidBody* Collider::AttachedRigidBody() const {
    return _entry && _entry->body ? _entry->body->body : nullptr;
}

void Collider::OnActivate() {
    GetSceneObject().GetScene().Context().Physics().AddCollider(*this);
}

void Collider::OnDeactivate() {
    if (_world) {
        _world->RemoveCollider(*this);
    }
}

void Collider::OnHierarchyChanged() {
    if (_world) {
        _world->RefreshMembership(*this);
    }
}

bool Collider::WorldAllows(const char* what) const {
    return !_world || _world->MayChange(what);
}

void Collider::MarkShapeChanged() {
    if (_world) {
        _world->OnShapeChanged(*this);
    }
}

}  // namespace Tollmere::Platform
