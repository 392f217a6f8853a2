#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/SceneObject.h"

namespace Tollmere::Platform {

class Engine;
class EngineContext;

// One loaded scene: it owns its root objects (in build order) and keeps the activation order
// of its components, which is the order of every per-frame pass.
class Scene {
public:
    Scene(EngineContext& context, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return _buildIndex; }
    // The whole engine that runs this scene, for game code; Platform's parts use Context().
    Engine& GetEngine() const;
    EngineContext& Context() const { return _context; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    std::size_t RootCount() const { return _roots.size(); }
    SceneObject* GetRoot(std::size_t index) const { return _roots[index].get(); }

    // The first active object of that name in pre-order over the roots in build order.
    SceneObject* Find(std::string_view name) const;

    // Every active object in pre-order.
    std::vector<SceneObject*> ActiveObjects() const;
    // The same into `out`, emptied first: a caller that keeps the vector makes no heap
    // allocation once it has grown.
    void ActiveObjects(std::vector<SceneObject*>& out) const;

    template <class T>
    T* FindComponent() const {
        for (SceneObject* object : ActiveObjects()) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (SceneObject* object : ActiveObjects()) {
            object->GetComponents(found);
        }
        return found;
    }

    // Components in the order they were activated; entries of components deactivated since
    // are empty until the list is compacted at the end of the frame.
    const std::vector<Ref<Component>>& ActivationOrder() const { return _activationOrder; }
    // Drops the empty entries of the activation order and of the frame list; only between
    // passes, never while one walks them. Does nothing when nothing was deactivated.
    void CompactActivationOrder();

private:
    friend class SceneObject;
    friend class Lifecycle;

    void AddRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> TakeRoot(SceneObject& object);

    EngineContext& _context;
    int _buildIndex;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Ref<Component>> _activationOrder;
    // The active components with a first-frame or frame hook, in activation order: the frame's
    // pass walks this and nothing else. Kept up to date as components are activated (appended)
    // and deactivated (their entry emptied; every component is deactivated before it is
    // destroyed, so no entry outlives its component).
    std::vector<Component*> _frameList;
    std::size_t _emptiedEntries = 0;
    bool _tearingDown = false;
};

}  // namespace Tollmere::Platform
