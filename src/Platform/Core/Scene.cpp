/*
 * Owns a scene's root objects and answers searches over them by walking the tree in pre-order,
 * leaving out inactive or dying branches whole. Re-parenting moves objects in and out of the root
 * list through AddRoot and TakeRoot. Compaction closes the holes that deactivation leaves in the
 * two component lists and rewrites the position each component stores.
 */
#include "Platform/Core/Scene.h"

#include <algorithm>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Lifecycle.h"

namespace Tollmere::Platform {

Scene::Scene(EngineContext& context, int buildIndex) : _context(context), _buildIndex(buildIndex) {}

Engine& Scene::GetEngine() const {
    return _context.WholeEngine();
}

Scene::~Scene() {
    // Popping from the back destroys the newest root first; a vector's own destructor promises no
    // order.
    while (!_roots.empty()) {
        _roots.pop_back();
    }
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    // Taken before the move, which leaves the pointer null. The object keeps its heap address, so
    // the reference stays good when the owning vector grows.
    SceneObject& reference = *object;
    if (parent) {
        reference._parent = parent;
        parent->_children.push_back(std::move(object));
    } else {
        _roots.push_back(std::move(object));
    }
    // A bare object has no component yet, so nothing runs; its components run their hooks
    // as they are added, or when the build scope closes.
    if (_context.IsBuilding()) {
        _context.NoteTouchedWhileBuilding(reference);
    }
    return reference;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    _roots.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& object) {
    auto it =
        std::find_if(_roots.begin(), _roots.end(), [&object](const auto& r) { return r.get() == &object; });
    if (it == _roots.end()) {
        return nullptr;
    }
    // Moved out before the erase, since erasing a slot that still owns the object would destroy
    // it.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

namespace {
void CollectActive(SceneObject& object, std::vector<SceneObject*>& out) {
    // ActiveSelf reads only the object's own flag, but the walk starts at the roots and stops
    // here, so whatever it reaches has active ancestors too.
    if (!object.ActiveSelf() || object.IsDestroying()) {
        return;
    }
    out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectActive(*object.GetChild(i), out);
    }
}

SceneObject* FindIn(SceneObject& object, std::string_view name) {
    if (!object.ActiveSelf() || object.IsDestroying()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return &object;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (SceneObject* found = FindIn(*object.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& root : _roots) {
        if (SceneObject* found = FindIn(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::ActiveObjects() const {
    std::vector<SceneObject*> out;
    ActiveObjects(out);
    return out;
}

void Scene::ActiveObjects(std::vector<SceneObject*>& out) const {
    out.clear();
    for (const auto& root : _roots) {
        CollectActive(*root, out);
    }
}

void Scene::CompactActivationOrder() {
    if (_emptiedEntries == 0) {
        return;
    }
    _emptiedEntries = 0;
    std::size_t kept = 0;
    // Compacts in place: [A, null, C] becomes [A, C], and C is told its new index 1. The write
    // position never passes the read position, so no unread entry is overwritten.
    for (Component* component : _frameList) {
        if (component) {
            Lifecycle::SetFrameListIndex(*component, static_cast<std::int64_t>(kept));
            _frameList[kept++] = component;
        }
    }
    _frameList.resize(kept);
    std::size_t write = 0;
    for (std::size_t read = 0; read < _activationOrder.size(); ++read) {
        Component* component = _activationOrder[read].Get();
        if (component && component->IsActive()) {
            Lifecycle::SetActiveListIndex(*component, static_cast<std::int64_t>(write));
            _activationOrder[write++] = _activationOrder[read];
        }
    }
    _activationOrder.resize(write);
}

}  // namespace Tollmere::Platform
