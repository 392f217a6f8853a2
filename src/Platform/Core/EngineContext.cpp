/*
 * Queues destroys, gathers objects touched during building, and keeps one engine's screen size and
 * singleton slots. Both Destroy overloads add to one list, which ApplyDueDestroys later drains
 * through Lifecycle. Closing the outermost build scope activates the gathered objects.
 * AttachSubsystems must run before the subsystem accessors are used, since they dereference
 * pointers that start null.
 */
#include "Platform/Core/EngineContext.h"

#include <string>

#include "Platform/Core/Assert.h"
#include "Platform/Core/Lifecycle.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

EngineContext::EngineContext(EngineServices services, Engine& whole)
    : _services(std::move(services)), _whole(whole), _scenes(*this), _templates(*this) {}

void EngineContext::AttachSubsystems(Subsystems subsystems) {
    _routines = subsystems.routines;
    _tweens = subsystems.tweens;
    _physics = subsystems.physics;
    _input = subsystems.input;
}

void EngineContext::Destroy(SceneObject& object, float delaySeconds) {
    if (object.IsDestroying()) {
        return;
    }
    // Without a delay the whole subtree is marked now, so a repeated call returns above. A delayed
    // object stays unmarked until it falls due and can be queued twice; the later entry then finds
    // its Ref empty.
    const bool immediate = delaySeconds <= 0.0f;
    if (immediate) {
        Lifecycle::MarkDestroying(object);
    }
    _pendingDestroys.push_back(
        PendingDestroy{Ref<Object>(&object), true, _clock.time + delaySeconds, immediate});
}

void EngineContext::Destroy(Component& component, float delaySeconds) {
    if (component.IsDestroying()) {
        return;
    }
    const bool immediate = delaySeconds <= 0.0f;
    if (immediate) {
        Lifecycle::MarkDestroying(component);
    }
    _pendingDestroys.push_back(
        PendingDestroy{Ref<Object>(&component), false, _clock.time + delaySeconds, immediate});
}

void EngineContext::ApplyDueDestroys() {
    std::vector<PendingDestroy> due;
    // Due entries leave the queue before anything is destroyed, because OnDestroyed hooks may call
    // Destroy and grow it; what they add waits for the next pass.
    std::erase_if(_pendingDestroys, [&](const PendingDestroy& pending) {
        if (!pending.target) {
            return true;
        }
        // The margin absorbs rounding: a 0.5 s delay set at time 2.0 is due at 2.5 and already
        // passes at 2.4999995.
        if (pending.immediate || pending.dueTime <= _clock.time + 1e-6) {
            due.push_back(pending);
            return true;
        }
        return false;
    });
    for (const PendingDestroy& pending : due) {
        Object* target = pending.target.Get();
        if (!target) {
            continue;  // went with an ancestor destroyed just before
        }
        if (pending.isObject) {
            Lifecycle::DestroyNow(*static_cast<SceneObject*>(target));
        } else {
            Lifecycle::DestroyNow(*static_cast<Component*>(target));
        }
    }
}

void EngineContext::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // A minimised window can report a zero size; keeping the last good one keeps every
        // projection finite.
        GetLog().Write("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                       " is not positive; it stays " + std::to_string(_screenWidth) + "x" +
                       std::to_string(_screenHeight) + ".");
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
}

Ref<Component>& EngineContext::SingletonSlot(std::size_t index) {
    if (index >= _singletonSlots.size()) {
        // Growing can move the slots, so a reference returned earlier may dangle after a call with
        // a higher index.
        _singletonSlots.resize(index + 1);
    }
    return _singletonSlots[index];
}

const Ref<Component>& EngineContext::SingletonSlot(std::size_t index) const {
    static const Ref<Component> empty;
    return index < _singletonSlots.size() ? _singletonSlots[index] : empty;
}

std::size_t EngineContext::NewSingletonSlotIndex() {
    // Kinds of component, not state of any run: the same numbering serves every engine.
    static std::size_t next = 0;
    return next++;
}

void EngineContext::CloseBuildScope() {
    TOLLMERE_ASSERT(_buildDepth > 0, "build scope closed more often than opened");
    // The depth reaches 0 before activation, as Lifecycle runs no activation hooks while
    // IsBuilding holds.
    if (--_buildDepth > 0) {
        return;
    }
    std::vector<Ref<SceneObject>> touched;
    // Activation hooks may open build scopes of their own, which would change the member list
    // during the loop.
    touched.swap(_touchedWhileBuilding);
    for (const Ref<SceneObject>& ref : touched) {
        if (SceneObject* object = ref.Get()) {
            Lifecycle::ActivateSubtree(*object);
        }
    }
}

void EngineContext::NoteTouchedWhileBuilding(SceneObject& object) {
    _touchedWhileBuilding.emplace_back(&object);
}

}  // namespace Tollmere::Platform
