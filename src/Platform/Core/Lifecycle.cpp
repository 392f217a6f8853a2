#include "Platform/Core/Lifecycle.h"

#include <deque>
#include <vector>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"

namespace Tollmere::Platform {

namespace {

// The snapshot of the components one activation or deactivation walk visits. Walks nest (an
// activation hook may show another object), so each depth has its own buffer; buffers are kept
// for the next walk at their depth, so showing and hiding objects allocates nothing once they
// have grown to the largest subtree seen.
class SnapshotScope {
public:
    explicit SnapshotScope(WalkBuffers& owner) : _owner(owner), _buffer(Acquire(owner)) { _buffer.clear(); }
    ~SnapshotScope() {
        _buffer.clear();
        --_owner.depth;
    }
    SnapshotScope(const SnapshotScope&) = delete;
    SnapshotScope& operator=(const SnapshotScope&) = delete;

    std::vector<Ref<Component>>& Get() { return _buffer; }

private:
    static std::vector<Ref<Component>>& Acquire(WalkBuffers& owner) {
        if (owner.depth == owner.buffers.size()) {
            owner.buffers.emplace_back();
        }
        return owner.buffers[owner.depth++];
    }

    WalkBuffers& _owner;
    std::vector<Ref<Component>>& _buffer;
};

void CollectComponents(SceneObject& object, bool activeOnly, std::vector<Ref<Component>>& out) {
    if (activeOnly && !object.ActiveSelf()) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        out.emplace_back(object.GetComponentAt(i));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectComponents(*object.GetChild(i), activeOnly, out);
    }
}

}  // namespace

bool Lifecycle::HooksRunIn(const Scene& scene) {
    return !scene._tearingDown && !scene.Context().IsBuilding();
}

bool Lifecycle::HadFirstFrame(const Component& component) {
    return component._hadFirstFrame;
}
void Lifecycle::SetHadFirstFrame(Component& component) {
    component._hadFirstFrame = true;
}
std::uint64_t Lifecycle::ActivatedFrame(const Component& component) {
    return component._activatedFrame;
}
void Lifecycle::SetActiveListIndex(Component& component, std::int64_t index) {
    component._activeListIndex = index;
}
void Lifecycle::SetFrameListIndex(Component& component, std::int64_t index) {
    component._frameListIndex = index;
}

void Lifecycle::RunFrameHooks(Scene& scene, std::uint64_t frame) {
    // By index and up to the length at the start: hooks may activate components (appended
    // behind, for the next frame) and deactivate them (their entries emptied in place).
    std::vector<Component*>& list = scene._frameList;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || component->_destroying || component->_hadFirstFrame ||
            component->_activatedFrame == frame) {
            continue;
        }
        component->_hadFirstFrame = true;
        if (component->_frameHooks & Component::kRunsOnFirstFrame) {
            component->OnFirstFrame();
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (!component || component->_destroying || !component->_hadFirstFrame ||
            component->_activatedFrame == frame) {
            continue;
        }
        if (component->_frameHooks & Component::kRunsOnFrame) {
            component->OnFrame();
        }
    }
}

void Lifecycle::ActivateSubtree(SceneObject& root) {
    if (!root.ActiveInHierarchy()) {
        return;
    }
    SnapshotScope scope(root.GetScene().Context().LifecycleWalkBuffers());
    std::vector<Ref<Component>>& snapshot = scope.Get();
    CollectComponents(root, true, snapshot);
    for (const Ref<Component>& ref : snapshot) {
        if (Component* component = ref.Get()) {
            ActivateComponent(*component);
        }
    }
}

void Lifecycle::ActivateComponent(Component& component) {
    SceneObject& owner = *component._owner;
    Scene& scene = owner.GetScene();
    if (component._destroying || component._activated || !owner.ActiveInHierarchy() || !HooksRunIn(scene)) {
        return;
    }
    if (!component._created) {
        component._created = true;
        component.OnCreate();
        // OnCreate may have destroyed the component (a second singleton) or hidden its object.
        if (component._destroying || component._activated || !owner.ActiveInHierarchy()) {
            return;
        }
    }
    component._activated = true;
    component._activatedFrame = scene.Context().Clock().frame;
    component._activeListIndex = static_cast<std::int64_t>(scene._activationOrder.size());
    scene._activationOrder.emplace_back(&component);
    if (component._frameHooks != 0) {
        component._frameListIndex = static_cast<std::int64_t>(scene._frameList.size());
        scene._frameList.push_back(&component);
    }
    component.OnActivate();
}

void Lifecycle::DeactivateSubtree(SceneObject& root) {
    SnapshotScope scope(root.GetScene().Context().LifecycleWalkBuffers());
    std::vector<Ref<Component>>& snapshot = scope.Get();
    CollectComponents(root, false, snapshot);
    for (const Ref<Component>& ref : snapshot) {
        if (Component* component = ref.Get()) {
            DeactivateComponent(*component);
        }
    }
}

void Lifecycle::DeactivateComponent(Component& component) {
    if (!component._activated) {
        return;
    }
    component._activated = false;
    Scene& scene = component._owner->GetScene();
    if (component._activeListIndex >= 0 &&
        static_cast<std::size_t>(component._activeListIndex) < scene._activationOrder.size() &&
        scene._activationOrder[static_cast<std::size_t>(component._activeListIndex)].Get() == &component) {
        scene._activationOrder[static_cast<std::size_t>(component._activeListIndex)].Reset();
        ++scene._emptiedEntries;
    }
    component._activeListIndex = -1;
    if (component._frameListIndex >= 0) {
        scene._frameList[static_cast<std::size_t>(component._frameListIndex)] = nullptr;
        component._frameListIndex = -1;
        ++scene._emptiedEntries;
    }
    component.ReleaseOnDeactivate();
    component.OnDeactivate();
}

void Lifecycle::MarkDestroying(Component& component) {
    component._destroying = true;
}

void Lifecycle::MarkDestroying(SceneObject& object) {
    object._destroying = true;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        MarkDestroying(*object.GetComponentAt(i));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        MarkDestroying(*object.GetChild(i));
    }
}

namespace {

void RunDestroyedHooks(const std::vector<Ref<Component>>& components) {
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) {
            if (Lifecycle::WasCreated(*component)) {
                component->OnDestroyed();
            }
        }
    }
}
}  // namespace

bool Lifecycle::WasCreated(const Component& component) {
    return component._created;
}

void Lifecycle::DestroyNow(SceneObject& object) {
    MarkDestroying(object);
    DeactivateSubtree(object);
    std::vector<Ref<Component>> components;
    CollectComponents(object, false, components);
    RunDestroyedHooks(components);
    // The hooks above may have destroyed the object's parent chain already; look it up again.
    Ref<SceneObject> handle(&object);
    if (SceneObject* still = handle.Get()) {
        std::unique_ptr<SceneObject> owned = still->DetachFromOwner();
        owned.reset();
    }
}

void Lifecycle::DestroyNow(Component& component) {
    component._destroying = true;
    DeactivateComponent(component);
    if (component._created) {
        component.OnDestroyed();
    }
    std::unique_ptr<Component> owned = component._owner->RemoveComponent(component);
    owned.reset();
}

void Lifecycle::TearDown(Scene& scene) {
    // Teardown hooks only: no activation can happen while the scene goes.
    scene._tearingDown = true;
    std::vector<Ref<Component>> components;
    for (const auto& root : scene._roots) {
        CollectComponents(*root, false, components);
    }
    // Every component is deactivated while the scene is still whole, so that listeners find
    // the scene's signal components (and any other singleton) to unsubscribe from; only then is
    // everything marked as going and told so.
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) {
            DeactivateComponent(*component);
        }
    }
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) {
            component->_destroying = true;
        }
    }
    RunDestroyedHooks(components);
    while (!scene._roots.empty()) {
        scene._roots.pop_back();
    }
    scene._activationOrder.clear();
    scene._frameList.clear();
}

}  // namespace Tollmere::Platform
