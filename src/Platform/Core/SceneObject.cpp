/*
 * Implements a node of the scene tree: ownership, activation and re-parenting. An object is owned
 * by either its parent's child list or the scene's root list, and moves between them as a
 * unique_ptr. It counts as active only when its own flag and those of all its ancestors are set;
 * changes to that result are passed to Lifecycle. While the scene's hooks may not run yet,
 * activation is replaced by a note in the engine context.
 */
#include "Platform/Core/SceneObject.h"

#include <algorithm>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Lifecycle.h"
#include "Platform/Core/Scene.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

SceneObject::SceneObject(Scene& scene, std::string name)
    : Object(scene.Context().Objects()), _scene(&scene), _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, then own components, each in reverse order of creation.
    while (!_children.empty()) {
        _children.pop_back();
    }
    while (!_components.empty()) {
        _components.pop_back();
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        _scene->Context().GetLog().Write("Layer " + std::to_string(layer) + " of object \"" + _name +
                                         "\" is outside 0-31; it stays " + std::to_string(_layer) + ".");
        return;
    }
    _layer = layer;
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->_parent) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    // Compares the effective state, not just the flag. Under an inactive parent both values are
    // false, so no hook runs; the new flag counts once the ancestors are active.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    const bool isActive = ActiveInHierarchy();
    if (wasActive == isActive) {
        return;
    }
    if (isActive) {
        if (Lifecycle::HooksRunIn(*_scene)) {
            Lifecycle::ActivateSubtree(*this);
        } else {
            _scene->Context().NoteTouchedWhileBuilding(*this);
        }
    } else {
        Lifecycle::DeactivateSubtree(*this);
    }
}

SceneObject* SceneObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

std::size_t SceneObject::SiblingIndex() const {
    if (_parent) {
        for (std::size_t i = 0; i < _parent->_children.size(); ++i) {
            if (_parent->_children[i].get() == this) {
                return i;
            }
        }
        return 0;
    }
    for (std::size_t i = 0; i < _scene->_roots.size(); ++i) {
        if (_scene->_roots[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const std::size_t current = SiblingIndex();
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    // Clamped after the removal, so index is the final position. With A B C D, moving A to 2
    // leaves B C D and then gives B C A D; 3 or more puts it last.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        // The caller receives the only owner of this object and must store it, or the object is
        // destroyed while its own method is still running.
        std::unique_ptr<SceneObject> owned = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
        return owned;
    }
    return _scene->TakeRoot(*this);
}

namespace {
void NotifyHierarchyChanged(SceneObject& object) {
    // Indexing with the count read again at each step keeps the loop valid when a hook adds a
    // component and the vector reallocates.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (component->IsActive()) {
            component->OnHierarchyChanged();
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        NotifyHierarchyChanged(*object.GetChild(i));
    }
}
}  // namespace

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == _parent) {
        return;
    }
    // The walk starts at the new parent itself, so making an object its own parent is refused too.
    // A cycle would leave the branch owning itself, cut off from the roots.
    for (SceneObject* ancestor = parent; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            _scene->Context().GetLog().Write(
                "Object \"" + _name + "\" cannot become a child of its own descendant; the parent is kept.");
            return;
        }
    }
    // The world pose has to be read while the old parent is still in place, because the same local
    // values give another pose under the new one.
    const glm::vec3 worldPosition = _transform.Position();
    const glm::quat worldRotation = _transform.Rotation();
    const glm::vec3 worldScale = _transform.LossyScale();
    const bool wasActive = ActiveInHierarchy();

    std::unique_ptr<SceneObject> owned = DetachFromOwner();
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        _scene->AddRoot(std::move(owned));
    }
    _transform.ParentChanged();

    if (keepWorldPose) {
        _transform.SetPosition(worldPosition);
        _transform.SetRotation(worldRotation);
        // The local scale is worked out per axis: a world scale of 6 under a parent scale of 2
        // becomes 3. A root divides by 1.
        const glm::vec3 parentScale = parent ? parent->_transform.LossyScale() : glm::vec3(1.0f);
        _transform.SetLocalScale(worldScale / parentScale);
    }

    const bool isActive = ActiveInHierarchy();
    // Deactivation comes before the notification and activation after it, so OnHierarchyChanged
    // reaches only components active both before and after the move. Those activated below run
    // their hooks with the new parent already set.
    if (wasActive && !isActive) {
        Lifecycle::DeactivateSubtree(*this);
    }
    NotifyHierarchyChanged(*this);
    if (!wasActive && isActive) {
        if (Lifecycle::HooksRunIn(*_scene)) {
            Lifecycle::ActivateSubtree(*this);
        } else {
            _scene->Context().NoteTouchedWhileBuilding(*this);
        }
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Registry, owner and list entry are all set before activation, so the component's first hooks
    // can use its owner and find it through GetComponent. AddComponent has filled in the type tag
    // and hook flags by then.
    component->JoinRegistry(_scene->Context().Objects());
    component->_owner = this;
    Component& reference = *component;
    _components.push_back(std::move(component));
    // On an inactive or dying object the component is stored without running any hook.
    if (!ActiveInHierarchy() || _destroying) {
        return;
    }
    if (Lifecycle::HooksRunIn(*_scene)) {
        Lifecycle::ActivateComponent(reference);
    } else {
        _scene->Context().NoteTouchedWhileBuilding(*this);
    }
}

// Passes ownership to the caller, so the component lives until that pointer is dropped. Returns
// null when the component is not on this object.
std::unique_ptr<Component> SceneObject::RemoveComponent(Component& component) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&component](const auto& c) { return c.get() == &component; });
    if (it == _components.end()) {
        return nullptr;
    }
    std::unique_ptr<Component> owned = std::move(*it);
    _components.erase(it);
    return owned;
}

}  // namespace Tollmere::Platform
