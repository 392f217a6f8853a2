#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Core/Object.h"

namespace Tollmere::Platform {

class Engine;
class EngineContext;
class SceneObject;
class Transform;
class Collider;
class PointerEventHandler;

// One address per component class: the identity of a component's own class, set when it is
// added, so that finding a component of a type compares addresses instead of running a cast.
template <class T>
inline constexpr char kComponentTypeTag = 0;

// Base of every component. The engine calls the hooks at the moments they are named after;
// the order between them is the one of the frame (Engine::RunFrame). A component that is
// being destroyed gets no hook but its teardown (OnDeactivate if it was active, OnDestroyed).
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;
    // The engine that runs this component's scene: how a component reaches its services. Game
    // code takes the whole engine; Platform's own parts, which sit below it, take its context.
    Platform::Engine& Engine() const;
    EngineContext& Context() const;
    // False only for a component not (yet) added to an object: it has no engine to reach.
    bool HasOwner() const { return _owner != nullptr; }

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

    // The tag of the component's own class (see kComponentTypeTag); null for a component that
    // was not added through SceneObject::AddComponent.
    const void* TypeTag() const { return _typeTag; }

    // The component as an interface pointer handler, or null: set from its class when it is
    // added (SceneObject::AddComponent), so the pointer paths ask without a cross-cast.
    PointerEventHandler* AsPointerEventHandler() const { return _pointerHandler; }

    // Engine-side notice that this component's object, or one above it, changed parent.
    virtual void OnHierarchyChanged() {}

    // Which per-frame hooks a component class overrides, worked out from its type when it is
    // added (SceneObject::AddComponent): only those components join the scene's frame list.
    enum FrameHook : std::uint8_t { kRunsOnFirstFrame = 1, kRunsOnFrame = 2 };
    template <class T>
    static constexpr std::uint8_t FrameHooksOf() {
        std::uint8_t hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>) {
            hooks |= kRunsOnFirstFrame;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) {
            hooks |= kRunsOnFrame;
        }
        return hooks;
    }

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
    std::uint8_t _frameHooks = 0;
    const void* _typeTag = nullptr;
    PointerEventHandler* _pointerHandler = nullptr;
    // Its place in the scene's frame list while it is active there; -1 otherwise.
    std::int64_t _frameListIndex = -1;
};

// The component as a T, or null. Its own class is recognised by its tag; for a base class of it
// (a Collider asked of a BoxCollider) dynamic_cast answers once per class pair and the answer is
// kept, since it never changes: no cast and no string compare on the per-frame paths that ask.
template <class T>
T* ComponentCast(Component* component) {
    static_assert(std::is_base_of_v<Component, T>, "components are found by a component type");
    if (!component) {
        return nullptr;
    }
    const void* tag = component->TypeTag();
    if (tag == &kComponentTypeTag<T>) {
        return static_cast<T*>(component);
    }
    if constexpr (std::is_final_v<T>) {
        return nullptr;
    } else {
        if (!tag) {
            return dynamic_cast<T*>(component);
        }
        // Few classes reach any one T, so a short list beats a map. Never shrinks: classes are
        // fixed for the life of the program.
        static std::vector<std::pair<const void*, bool>> known;
        for (const auto& [knownTag, isT] : known) {
            if (knownTag == tag) {
                return isT ? static_cast<T*>(component) : nullptr;
            }
        }
        T* cast = dynamic_cast<T*>(component);
        known.emplace_back(tag, cast != nullptr);
        return cast;
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace Tollmere::Platform
