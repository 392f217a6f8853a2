#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Tollmere::Platform {

class Object;
class ObjectRegistry;

// Identity of a live engine object: its slot in its engine's registry, and that registry's place
// in the process's table of live registries. Index 0 is never handed out, so a zero id means
// "none". Both generations change every time their slot is reused, so an id of a destroyed
// object, or of an object of an engine that has ended, never matches what later takes its slot.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    std::uint16_t registry = 0;
    std::uint16_t registryGeneration = 0;

    friend bool operator==(ObjectId, ObjectId) = default;
    explicit operator bool() const { return index != 0; }
};

// The objects of one engine: its slots hand out the ids of its scene objects, transforms and
// components, so one engine's ids never depend on what another engine made.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    std::size_t LiveCount() const { return _live; }

private:
    friend class Object;

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };

    ObjectId Add(Object& object);
    void Remove(ObjectId id);
    Object* Find(ObjectId id) const {
        if (id.index >= _slots.size()) {
            return nullptr;
        }
        const Slot& slot = _slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    std::vector<Slot> _slots{Slot{}};  // slot 0 stays empty: index 0 means none
    std::vector<std::uint32_t> _freeSlots;
    std::size_t _live = 0;
    std::uint16_t _tableIndex = 0;
    std::uint16_t _tableGeneration = 0;
};

namespace Detail {
// The registries alive, by table index, so that an id finds its registry in one step. Entry 0
// stays empty, so that a zero id finds nothing. A freed entry keeps its generation for the next
// registry that takes it. Read inline by every Ref, written only by ObjectRegistry.
struct RegistryTableEntry {
    ObjectRegistry* registry = nullptr;
    std::uint16_t generation = 0;
};
extern std::vector<RegistryTableEntry> g_objectRegistries;
}  // namespace Detail

// Base of everything a Ref can point at: scene objects, transforms and components.
class Object {
public:
    // An object of the registry's engine (scene objects and their transforms).
    explicit Object(ObjectRegistry& registry);
    // A component, which joins its registry when it is added to an object (JoinRegistry);
    // until then it has no id, so no Ref can point at it.
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

    // Marked for destruction at the end of the frame: it gets no further hook, signal or
    // callback, though its memory is still there.
    bool IsDestroying() const { return _destroying; }

    // Looks an id up; null when the object is gone, or its engine has ended.
    static Object* Lookup(ObjectId id) {
        if (id.index == 0 || id.registry >= Detail::g_objectRegistries.size()) {
            return nullptr;
        }
        const Detail::RegistryTableEntry& entry = Detail::g_objectRegistries[id.registry];
        return entry.generation == id.registryGeneration && entry.registry ? entry.registry->Find(id)
                                                                           : nullptr;
    }

protected:
    // Set by the lifecycle only.
    bool _destroying = false;

private:
    friend class SceneObject;

    // Once, as the object joins its engine; later calls change nothing.
    void JoinRegistry(ObjectRegistry& registry);

    ObjectRegistry* _registry = nullptr;
    ObjectId _id;
};

// A weak handle: tests false once its target is destroyed. This is the only way a reference to
// an engine object may be kept past the call that obtained it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    Ref(T& target) : _id(static_cast<const Object&>(target).Id()) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* object = Object::Lookup(_id);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectId _id;
};

}  // namespace Tollmere::Platform
