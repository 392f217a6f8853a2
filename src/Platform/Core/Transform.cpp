#include "Platform/Core/Transform.h"

#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"

namespace Tollmere::Platform {

// The owner's scene is set before its transform is made (SceneObject's member order).
Transform::Transform(SceneObject& owner) : Object(owner.GetScene().Context().Objects()), _owner(&owner) {}

void Transform::Changed() {
    ++_changeCount;
    MarkWorldStale();
}

void Transform::MarkWorldStale() {
    // A transform with nothing kept has a subtree with nothing kept.
    if (_worldStale && _rotationStale && _scaleStale) {
        return;
    }
    _worldStale = true;
    _rotationStale = true;
    _scaleStale = true;
    for (std::size_t i = 0; i < _owner->ChildCount(); ++i) {
        _owner->GetChild(i)->GetTransform().MarkWorldStale();
    }
}

namespace {

// Bit for bit, so that a value put back exactly changes nothing and a signed zero or a NaN
// put in its place still does.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Transform::SetLocalPosition(const glm::vec3& position) {
    if (SameBits(position, _localPosition)) {
        return;
    }
    _localPosition = position;
    Changed();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // A rotation that is already of unit length (one read back from a transform) is kept bit for
    // bit: normalising it again can move it by a rounding step, and a rotation put back must be
    // the one that was read.
    const float lengthSquared = glm::dot(rotation, rotation);
    const glm::quat kept = std::abs(lengthSquared - 1.0f) <= 1e-6f ? rotation : glm::normalize(rotation);
    if (SameBits(kept, _localRotation)) {
        return;
    }
    _localRotation = kept;
    Changed();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    if (SameBits(scale, _localScale)) {
        return;
    }
    _localScale = scale;
    ++_scaleChangeCount;
    Changed();
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (_worldStale) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                                glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
        const Transform* parent = Parent();
        _localToWorld = parent ? parent->LocalToWorldMatrix() * local : local;
        _worldStale = false;
    }
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    // Needs a non-zero scale on each axis up the chain; a zero makes the matrix singular.
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    if (_rotationStale) {
        const Transform* parent = Parent();
        _worldRotation = parent ? parent->Rotation() * _localRotation : _localRotation;
        _rotationStale = false;
    }
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = Parent();
    // Undoes the parent's world rotation on the left, because Rotation() multiplies the parent's
    // in on that side.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::LossyScale() const {
    if (_scaleStale) {
        const Transform* parent = Parent();
        _worldScale = parent ? parent->LossyScale() * _localScale : _localScale;
        _scaleStale = false;
    }
    return _worldScale;
}

void Transform::LookAt(const glm::vec3& target) {
    glm::vec3 direction = target - Position();
    float length = glm::length(direction);
    if (length < 1e-6f) {
        return;
    }
    direction /= length;
    // Within about 0.26 degrees of vertical, the cross product with world up nearly vanishes and
    // gives no dependable right axis.
    if (std::abs(glm::dot(direction, glm::vec3(0, 1, 0))) > 0.99999f) {
        return;
    }
    // quatLookAtLH maps +Z onto the direction, which is our forward axis.
    SetRotation(glm::quatLookAtLH(direction, glm::vec3(0, 1, 0)));
}

Transform* Transform::Parent() const {
    SceneObject* parent = _owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    _owner->SetParent(parent ? &parent->GetSceneObject() : nullptr, keepWorldPose);
}

std::size_t Transform::ChildCount() const {
    return _owner->ChildCount();
}

Transform* Transform::GetChild(std::size_t index) const {
    SceneObject* child = _owner->GetChild(index);
    return child ? &child->GetTransform() : nullptr;
}

std::size_t Transform::SiblingIndex() const {
    return _owner->SiblingIndex();
}
void Transform::SetSiblingIndex(std::size_t index) {
    _owner->SetSiblingIndex(index);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace Tollmere::Platform
