#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/Transform.h"

namespace Tollmere::Platform {

class Scene;

// A node of a scene: name, tag, layer, its own active flag, a transform, owned components and
// owned children. Create objects through Scene::CreateObject (or CreateObject for the current
// scene); the scene or the parent owns them.
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Activation runs the hooks of the subtree in pre-order (see Lifecycle).
    void SetActive(bool active);

    // Hierarchy. Re-parenting is immediate; a null parent makes this a root of its scene,
    // placed after the existing roots.
    SceneObject* Parent() const { return _parent; }
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject* GetChild(std::size_t index) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    // Components. A component added to an active object of a running scene is created and
    // activated at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->_frameHooks = Component::FrameHooksOf<T>();
        component->_typeTag = &kComponentTypeTag<T>;
        if constexpr (std::is_base_of_v<PointerEventHandler, T>) {
            component->_pointerHandler = component.get();
        }
        T& reference = *component;
        Attach(std::move(component));
        return reference;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (!component->IsDestroying()) {
                if (T* typed = ComponentCast<T>(component.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (T* typed = ComponentCast<T>(component.get()); typed && !component->IsDestroying()) {
                out.push_back(typed);
            }
        }
    }

    // Itself first, then descendants in pre-order; inactive descendants are skipped.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (child->ActiveSelf()) {
                if (T* found = child->GetComponentInChildren<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Itself first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->_parent) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    std::size_t ComponentCount() const { return _components.size(); }
    Component* GetComponentAt(std::size_t index) const { return _components[index].get(); }

private:
    friend class Scene;
    friend class Lifecycle;

    void Attach(std::unique_ptr<Component> component);
    std::unique_ptr<SceneObject> DetachFromOwner();
    std::unique_ptr<Component> RemoveComponent(Component& component);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    Transform _transform{*this};
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace Tollmere::Platform
