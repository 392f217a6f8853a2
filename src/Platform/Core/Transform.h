#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Core/Object.h"

namespace Tollmere::Platform {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. Y is up and an
// object's forward axis is its local +Z. The local-to-world matrix, the world rotation and the
// lossy scale are kept between reads and made again only after this transform, one above it or
// its parent changed (a change marks the whole subtree below), so a change anywhere above is
// still seen at once, and what is read is bit for bit what the parent chain gives.
class Transform : public Object {
public:
    explicit Transform(SceneObject& owner);

    SceneObject& GetSceneObject() const { return *_owner; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    // Turns the forward axis (+Z) towards the target, with world Y as up. A target straight
    // above or below, or at the object's own position, leaves the rotation as it is.
    void LookAt(const glm::vec3& target);
    void LookAt(const Transform& target) { LookAt(target.Position()); }

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Hierarchy, kept by the scene object; these forward to it.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool keepWorldPose = true);
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped on every change of this transform's own values (a value set to what it already
    // is changes nothing); physics uses it to notice objects moved by tweens or game code
    // rather than by the solver.
    std::uint64_t ChangeCount() const { return _changeCount; }
    // Bumped on the changes of the local scale alone: what lies below a body depends on the
    // scale above it, not on where the body is.
    std::uint64_t ScaleChangeCount() const { return _scaleChangeCount; }

    // The kept world matrix of this transform and everything below it is stale: its parent
    // changed (the scene object calls it when it moves in the hierarchy).
    void ParentChanged() { MarkWorldStale(); }

private:
    void Changed();
    void MarkWorldStale();

    SceneObject* _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    std::uint64_t _changeCount = 0;
    std::uint64_t _scaleChangeCount = 0;
    // The world matrix, rotation and scale are kept between reads, each made from its parent's,
    // made first. So a transform with any of them kept has every ancestor with one kept too,
    // and one with none kept has a whole subtree with none: marking stops there.
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldScale{1.0f};
    mutable bool _worldStale = true;
    mutable bool _rotationStale = true;
    mutable bool _scaleStale = true;
};

}  // namespace Tollmere::Platform
