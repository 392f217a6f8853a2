/*
 * Hands out the ids through which a Ref finds its object or learns that it is gone. Each registry
 * takes an entry in a table shared by the whole process, and each object that joins takes a slot
 * in its registry. Freed entries and slots are reused, last freed first, and generation counters
 * tell the holders apart.
 */
#include "Platform/Core/Object.h"

#include <vector>

#include "Platform/Core/Assert.h"

namespace Tollmere::Platform {

namespace Detail {
// Empty until the first registry: constant-initialised, so it is usable before any other static.
std::vector<RegistryTableEntry> g_objectRegistries;
}  // namespace Detail

namespace {
std::vector<std::uint16_t> g_freeRegistries;
using Detail::g_objectRegistries;
using TableEntry = Detail::RegistryTableEntry;
}  // namespace

ObjectRegistry::ObjectRegistry() {
    if (g_objectRegistries.empty()) {
        g_objectRegistries.emplace_back();  // entry 0 is never handed out
    }
    if (!g_freeRegistries.empty()) {
        _tableIndex = g_freeRegistries.back();
        g_freeRegistries.pop_back();
    } else {
        TOLLMERE_ASSERT(g_objectRegistries.size() <= UINT16_MAX, "too many engines alive at once");
        _tableIndex = static_cast<std::uint16_t>(g_objectRegistries.size());
        g_objectRegistries.emplace_back();
    }
    TableEntry& entry = g_objectRegistries[_tableIndex];
    entry.registry = this;
    // A new entry's first registry gets generation 1, its destructor makes that 2, and the next
    // registry gets 3, so ids carrying 1 no longer match.
    _tableGeneration = ++entry.generation;
}

ObjectRegistry::~ObjectRegistry() {
    TableEntry& entry = g_objectRegistries[_tableIndex];
    entry.registry = nullptr;
    ++entry.generation;
    g_freeRegistries.push_back(_tableIndex);
}

ObjectId ObjectRegistry::Add(Object& object) {
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(Slot{});
    }
    Slot& slot = _slots[index];
    slot.object = &object;
    ++slot.generation;
    ++_live;
    return ObjectId{index, slot.generation, _tableIndex, _tableGeneration};
}

void ObjectRegistry::Remove(ObjectId id) {
    // The id must still be live: a second removal would put the slot on the free list twice.
    Slot& slot = _slots[id.index];
    slot.object = nullptr;
    ++slot.generation;
    _freeSlots.push_back(id.index);
    --_live;
}

Object::Object(ObjectRegistry& registry) {
    JoinRegistry(registry);
}

Object::Object() = default;

Object::~Object() {
    // A component that was never added to an object has no registry and so no slot to give back.
    if (_registry) {
        _registry->Remove(_id);
    }
}

void Object::JoinRegistry(ObjectRegistry& registry) {
    if (_registry) {
        return;
    }
    _registry = &registry;
    _id = registry.Add(*this);
}

}  // namespace Tollmere::Platform
