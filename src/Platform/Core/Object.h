#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Tollmere::Platform {

// Identity of a live engine object. Index 0 is never handed out, so a zero id means "none".
// The generation changes every time a slot is reused, so an id of a destroyed object never
// matches the object that later takes its slot.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(ObjectId, ObjectId) = default;
    explicit operator bool() const { return index != 0; }
};

// Base of everything a Ref can point at: scene objects, transforms and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

    // Marked for destruction at the end of the frame: it gets no further hook, signal or
    // callback, though its memory is still there.
    bool IsDestroying() const { return _destroying; }

    // Looks an id up; null when the object is gone.
    static Object* Lookup(ObjectId id);
    static std::size_t LiveCount();

protected:
    // Set by the lifecycle only.
    bool _destroying = false;

private:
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
