#include "Platform/Core/Object.h"

#include <vector>

#include "Platform/Core/Assert.h"

namespace Tollmere::Platform {

namespace {

// The registries alive, by table index, so that an id finds its registry in one step. Entry 0
// stays empty, so that a zero id finds nothing. A freed entry keeps its generation for the next
// registry that takes it.
struct TableEntry {
    ObjectRegistry* registry = nullptr;
    std::uint16_t generation = 0;
};

std::vector<TableEntry> g_registries{TableEntry{}};
std::vector<std::uint16_t> g_freeRegistries;

}  // namespace

ObjectRegistry::ObjectRegistry() {
    if (!g_freeRegistries.empty()) {
        _tableIndex = g_freeRegistries.back();
        g_freeRegistries.pop_back();
    } else {
        TOLLMERE_ASSERT(g_registries.size() <= UINT16_MAX, "too many engines alive at once");
        _tableIndex = static_cast<std::uint16_t>(g_registries.size());
        g_registries.emplace_back();
    }
    TableEntry& entry = g_registries[_tableIndex];
    entry.registry = this;
    _tableGeneration = ++entry.generation;
}

ObjectRegistry::~ObjectRegistry() {
    TableEntry& entry = g_registries[_tableIndex];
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

Object* Object::Lookup(ObjectId id) {
    if (id.index == 0 || id.registry >= g_registries.size()) {
        return nullptr;
    }
    const TableEntry& entry = g_registries[id.registry];
    return entry.generation == id.registryGeneration && entry.registry ? entry.registry->Find(id) : nullptr;
}

}  // namespace Tollmere::Platform
