#pragma once

#include <cstdint>

#include "Platform/Core/Object.h"

namespace Tollmere::Platform {

class SceneObject;
class Transform;
class Collider;

// Base of every component. The engine calls the hooks at the moments they are named after;
// the order between them is the one of the frame (Engine::RunFrame). A component that is
// being destroyed gets no hook but its teardown (OnDeactivate if it was active, OnDestroyed).
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;

    // Activated and not being destroyed: it takes part in the frame.
    bool IsActive() const { return _activated && !_destroying; }

    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnTriggerBegin(Collider&) {}
    virtual void OnTriggerEnd(Collider&) {}
    virtual void OnCollisionBegin(Collider&) {}
    virtual void OnPress() {}
    virtual void OnQuit() {}
    virtual void OnDestroyed() {}

    // Engine-side notice that this component's object, or one above it, changed parent.
    virtual void OnHierarchyChanged() {}

private:
    friend class SceneObject;
    friend class Lifecycle;

    // Runs as the component is deactivated, before OnDeactivate: what its activity owned ends.
    virtual void ReleaseOnDeactivate() {}

    SceneObject* _owner = nullptr;
    bool _created = false;
    bool _activated = false;
    bool _hadFirstFrame = false;
    std::uint64_t _activatedFrame = 0;
    std::int64_t _activeListIndex = -1;
};

}  // namespace Tollmere::Platform
