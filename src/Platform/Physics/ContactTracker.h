#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/Core/Object.h"

namespace Tollmere::Platform {

class Collider;
class Component;

// Remembers which collider pairs touch, keyed by the two colliders alone, and turns each
// step's contacts into begin and end events. Because the key ignores body and trigger state, a
// collider that changes body or switches between trigger and solid while it overlaps does not
// begin its pairs again. A trigger end is reported for a pair that began as a trigger pair;
// collision pairs have no end event. Pairs of a collider that leaves the world are forgotten
// without an event.
class ContactTracker {
public:
    enum class Kind { TriggerBegin, TriggerEnd, CollisionBegin };

    struct Event {
        Kind kind;
        Ref<Collider> first;
        Ref<Collider> second;
    };

    // Collection of one step's contacts: Begin, Note for every touching pair (repeats are
    // fine), then Finish, which yields the events in the order of the pair keys. A pair's key
    // is its colliders' world serials (see PhysicsWorld), smaller first.
    void Begin();
    void Note(std::uint64_t serialA, const Collider& a, std::uint64_t serialB, const Collider& b,
              bool isTriggerPair);
    void Finish(std::vector<Event>& events);

    // Makes room for this many touching pairs so that steps up to that count do not allocate.
    void Reserve(std::size_t pairs);

    void Forget(ObjectId collider);
    std::size_t TrackedCount() const { return _tracked.size(); }

    // Calls the hooks on the components of each collider's object and of its body's object,
    // each component once, and afterEachHook when each hook has returned. What a hook or the
    // work after it changes, the next call sees: every call re-checks its targets.
    void Deliver(const std::vector<Event>& events, const std::function<void()>& afterEachHook);

private:
    struct Pair {
        std::uint64_t firstSerial = 0;
        std::uint64_t secondSerial = 0;
        ObjectId first;
        ObjectId second;
        bool trigger = false;
    };

    std::vector<Pair> _current;
    std::vector<Pair> _tracked;
    std::vector<Pair> _merged;
    // One snapshot buffer for a whole delivery, so that a step's contacts allocate nothing once
    // it has grown. Delivery never nests: it runs once per step, and no hook can start a step.
    std::vector<Ref<Component>> _recipients;
};

}  // namespace Tollmere::Platform
