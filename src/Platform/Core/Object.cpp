/*
 * Gives each engine object an id and turns ids back into pointers. Construction claims a slot in
 * one process-wide registry, destruction frees it, and Lookup compares generations, which is how a
 * Ref notices that its target is gone.
 */
#include "Platform/Core/Object.h"

#include <vector>

namespace Tollmere::Platform {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: index 0 means none
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& registry = TheRegistry();
    std::uint32_t index;
    if (!registry.freeSlots.empty()) {
        index = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.push_back(Slot{});
    }
    // Taken only after push_back, which may move the slots.
    Slot& slot = registry.slots[index];
    slot.object = this;
    // A new slot goes from 0 to 1 here, to 2 in the destructor and to 3 on reuse, so an old id {5,
    // 1} matches neither the emptied slot nor its next object.
    ++slot.generation;
    _id = ObjectId{index, slot.generation};
    ++registry.live;
}

Object::~Object() {
    Registry& registry = TheRegistry();
    Slot& slot = registry.slots[_id.index];
    slot.object = nullptr;
    ++slot.generation;
    registry.freeSlots.push_back(_id.index);
    --registry.live;
}

Object* Object::Lookup(ObjectId id) {
    if (id.index == 0) {
        return nullptr;
    }
    const Registry& registry = TheRegistry();
    if (id.index >= registry.slots.size()) {
        return nullptr;
    }
    const Slot& slot = registry.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() {
    return TheRegistry().live;
}

}  // namespace Tollmere::Platform
