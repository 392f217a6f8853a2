/*
 * Turns the touching pairs of one step into begin and end events and calls the component hooks for
 * them. Note gathers raw pairs in _current; Finish sorts them and walks them beside _tracked, the
 * sorted pairs left by the step before, so a pair found in only one list has begun or ended.
 * Deliver then takes each event to both colliders. Hooks may destroy or deactivate objects, so
 * references are resolved again before each call.
 */
#include "Platform/Physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "Platform/Core/SceneObject.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/RigidBody.h"

namespace Tollmere::Platform {

namespace {

// Compares the first serial, then the second: (1, 9) comes before (2, 3).
template <class P>
bool PairLess(const P& a, const P& b) {
    return std::tie(a.firstSerial, a.secondSerial) < std::tie(b.firstSerial, b.secondSerial);
}

template <class P>
bool SameKey(const P& a, const P& b) {
    return a.firstSerial == b.firstSerial && a.secondSerial == b.secondSerial;
}

bool InWorld(const Collider* collider) {
    return collider && collider->IsActive();
}

void CallHook(Component& component, ContactTracker::Kind kind, Collider& other) {
    switch (kind) {
        case ContactTracker::Kind::TriggerBegin:
            component.OnTriggerBegin(other);
            break;
        case ContactTracker::Kind::TriggerEnd:
            component.OnTriggerEnd(other);
            break;
        case ContactTracker::Kind::CollisionBegin:
            component.OnCollisionBegin(other);
            break;
    }
}

void DeliverSide(const Ref<Collider>& self, const Ref<Collider>& other, ContactTracker::Kind kind,
                 std::vector<Ref<Component>>& recipients, const std::function<void()>& afterEachHook) {
    Collider* collider = self.Get();
    // A hook called earlier in this delivery may have taken either collider out of the world, and
    // then this side hears nothing.
    if (!InWorld(collider) || !InWorld(other.Get())) {
        return;
    }
    // A snapshot, because a handler may add or destroy components or move the collider to
    // another body; each component is listed once even when the body is on the same object.
    recipients.clear();
    SceneObject& owner = collider->GetSceneObject();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        recipients.emplace_back(owner.GetComponentAt(i));
    }
    if (RigidBody* body = collider->AttachedRigidBody(); body && &body->GetSceneObject() != &owner) {
        SceneObject& bodyOwner = body->GetSceneObject();
        for (std::size_t i = 0; i < bodyOwner.ComponentCount(); ++i) {
            recipients.emplace_back(bodyOwner.GetComponentAt(i));
        }
    }
    for (const Ref<Component>& ref : recipients) {
        // Looked up anew on each pass, because the hook before may have destroyed this component
        // or the other collider.
        Component* component = ref.Get();
        Collider* otherCollider = other.Get();
        if (!component || !component->IsActive() || !InWorld(otherCollider)) {
            continue;
        }
        CallHook(*component, kind, *otherCollider);
        afterEachHook();
    }
}

}  // namespace

void ContactTracker::Begin() {
    _current.clear();
}

void ContactTracker::Note(std::uint64_t serialA, const Collider& a, std::uint64_t serialB, const Collider& b,
                          bool isTriggerPair) {
    // Serials 7 and 3 give the key (3, 7) whichever way round they come; the ids are swapped with
    // them so that each stays beside its serial.
    if (serialB < serialA) {
        _current.push_back(Pair{serialB, serialA, b.Id(), a.Id(), isTriggerPair});
    } else {
        _current.push_back(Pair{serialA, serialB, a.Id(), b.Id(), isTriggerPair});
    }
}

void ContactTracker::Finish(std::vector<Event>& events) {
    events.clear();
    // Sorting comes first because std::unique drops only neighbours that are equal, and the merge
    // below needs key order.
    std::sort(_current.begin(), _current.end(), PairLess<Pair>);
    _current.erase(std::unique(_current.begin(), _current.end(), SameKey<Pair>), _current.end());

    auto makeEvent = [](Kind kind, const Pair& pair) {
        // The cast holds because a pair's ids were taken from Collider objects in Note.
        return Event{kind, Ref<Collider>(static_cast<Collider*>(Object::Lookup(pair.first))),
                     Ref<Collider>(static_cast<Collider*>(Object::Lookup(pair.second)))};
    };
    _merged.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < _current.size() || j < _tracked.size()) {
        // With (1, 2), (3, 4) in _current and (1, 2), (2, 5) in _tracked, (1, 2) matches and
        // stays, (2, 5) is smaller than (3, 4) and so has ended, and (3, 4) begins once _tracked
        // is used up.
        const bool takeCurrent =
            j == _tracked.size() || (i < _current.size() && PairLess(_current[i], _tracked[j]));
        const bool takeTracked =
            i == _current.size() || (j < _tracked.size() && PairLess(_tracked[j], _current[i]));
        if (takeCurrent) {
            _merged.push_back(_current[i]);
            events.push_back(
                makeEvent(_current[i].trigger ? Kind::TriggerBegin : Kind::CollisionBegin, _current[i]));
            ++i;
        } else if (takeTracked) {
            if (_tracked[j].trigger) {
                events.push_back(makeEvent(Kind::TriggerEnd, _tracked[j]));
            }
            ++j;
        } else {
            // Still touching: the pair keeps the kind it began with.
            _merged.push_back(_tracked[j]);
            ++i;
            ++j;
        }
    }
    // _merged was filled in key order, so the next step can merge against it without sorting; the
    // swap also keeps both buffers' memory for reuse.
    _tracked.swap(_merged);
}

void ContactTracker::Reserve(std::size_t pairs) {
    // A step notes a pair once per touching part, so the raw list gets more room than the
    // merged ones.
    _current.reserve(pairs * 2);
    _tracked.reserve(pairs);
    _merged.reserve(pairs);
}

void ContactTracker::Forget(ObjectId collider) {
    // Erasing keeps the order of the remaining pairs, which the merge in Finish relies on.
    std::erase_if(_tracked,
                  [collider](const Pair& pair) { return pair.first == collider || pair.second == collider; });
}

void ContactTracker::Deliver(const std::vector<Event>& events, const std::function<void()>& afterEachHook) {
    std::vector<Ref<Component>>& recipients = _recipients;
    // Room for the components of a collider's object and its body's object up front, so that
    // the first contacts in play do not grow it step by step.
    constexpr std::size_t kRecipientsUpFront = 32;
    recipients.reserve(kRecipientsUpFront);
    for (const Event& event : events) {
        // Each side gets the other as its argument; the first collider's hooks all run before the
        // second's.
        DeliverSide(event.first, event.second, event.kind, recipients, afterEachHook);
        DeliverSide(event.second, event.first, event.kind, recipients, afterEachHook);
    }
    // Lets go of the references but keeps the capacity for the next delivery.
    recipients.clear();
}

}  // namespace Tollmere::Platform
