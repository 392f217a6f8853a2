#include "Platform/Engine/Engine.h"

#include <exception>

#include "Platform/Core/Assert.h"
#include "Platform/Core/Lifecycle.h"
#include "Platform/Core/Scene.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Routines/RoutineScheduler.h"
#include "Platform/Services/Log.h"
#include "Platform/Store/SettingsStore.h"
#include "Platform/Tween/TweenService.h"

namespace Tollmere::Platform {

Engine::Engine(EngineServices services)
    : _services(std::move(services)),
      _scenes(*this),
      _templates(*this),
      _routines(std::make_unique<RoutineScheduler>(_clock)),
      _tweens(std::make_unique<TweenService>(*this)),
      _physics(std::make_unique<PhysicsWorld>(*this)),
      _input(std::make_unique<PointerInput>(*this)) {
    TOLLMERE_ASSERT(_services.log && _services.store && _services.clock && _services.random &&
                        _services.haptics && _services.sdk,
                    "every engine service needs a backend (a null one will do)");
}

Engine::~Engine() {
    // The scene goes first: its components leave the physics world and the schedulers,
    // which must still exist for that.
    _scenes.UnloadActive();
    _pendingDestroys.clear();
    _tweens.reset();
    _routines.reset();
    _input.reset();
    _physics.reset();
}

// Marks the frame as running for its whole length, and notes a frame that an exception cut short.
class Engine::FrameGuard {
public:
    explicit FrameGuard(Engine& engine) : _engine(engine), _exceptions(std::uncaught_exceptions()) {
        _engine._inFrame = true;
    }
    ~FrameGuard() {
        _engine._inFrame = false;
        if (std::uncaught_exceptions() > _exceptions) {
            _engine._frameInterrupted = true;
        }
    }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    Engine& _engine;
    int _exceptions;
};

void Engine::RunFrame(double seconds) {
    if (!TOLLMERE_CHECK(!_inFrame, "RunFrame was called from inside a frame; frames never nest") ||
        !TOLLMERE_CHECK(!_frameInterrupted,
                        "RunFrame was called after a frame was cut short by an exception")) {
        return;
    }
    if (_hasQuit) {
        return;
    }
    {
        FrameGuard guard(*this);
        RunSteps(seconds);
    }
    if (_quitRequested) {
        QuitNow();
    }
}

// The frame, in the one order that every component and test may rely on.
void Engine::RunSteps(double seconds) {
    _clock.BeginFrame(seconds);
    _services.log->SetFrame(_clock.frame);
    if (_services.onFrameStart) {
        _services.onFrameStart(_clock.frame, seconds);
    }

    // 1. Input: sample the pointer; a press on a collider reaches its body object.
    _input->ProcessFrame();

    // 2. Physics: one step of scaled time, then the contact events.
    if (_clock.deltaTime > 0.0f) {
        _physics->Step(_clock.deltaTime);
    }

    // 3. First frames, then every frame, in activation order.
    RunBehaviours();
    if (duringFrame) {
        duringFrame();
    }

    // 4. Due routines, then due delayed calls.
    _routines->ResumeDue();
    _routines->RunDueCalls();

    // 5. Tweens.
    _tweens->Update(_clock.deltaTime, _clock.unscaledDeltaTime);

    // 6. End of frame: due destroys, then a requested scene switch.
    ApplyDueDestroys();
    _scenes.ApplyPendingSwitch();
    if (Scene* scene = _scenes.ActiveScene()) {
        scene->CompactActivationOrder();
    }
}

void Engine::RunBehaviours() {
    if (Scene* scene = _scenes.ActiveScene()) {
        Lifecycle::RunFrameHooks(*scene, _clock.frame);
    }
}

void Engine::Quit() {
    if (_inFrame) {
        _quitRequested = true;
        return;
    }
    QuitNow();
}

void Engine::QuitNow() {
    if (_hasQuit) {
        return;
    }
    _hasQuit = true;
    if (Scene* scene = _scenes.ActiveScene()) {
        std::vector<Ref<Component>> order(scene->ActivationOrder().begin(), scene->ActivationOrder().end());
        for (const Ref<Component>& ref : order) {
            if (Component* component = ref.Get(); component && component->IsActive()) {
                component->OnQuit();
            }
        }
    }
    // The store has logged a failure itself; nothing is left to try at quitting.
    static_cast<void>(_services.store->Flush());
    if (_services.onQuitting) {
        _services.onQuitting();
    }
    _scenes.UnloadActive();
}

void Engine::Destroy(SceneObject& object, float delaySeconds) {
    if (object.IsDestroying()) {
        return;
    }
    const bool immediate = delaySeconds <= 0.0f;
    if (immediate) {
        Lifecycle::MarkDestroying(object);
    }
    _pendingDestroys.push_back(
        PendingDestroy{Ref<Object>(&object), true, _clock.time + delaySeconds, immediate});
}

void Engine::Destroy(Component& component, float delaySeconds) {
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

void Engine::ApplyDueDestroys() {
    std::vector<PendingDestroy> due;
    std::erase_if(_pendingDestroys, [&](const PendingDestroy& pending) {
        if (!pending.target) {
            return true;
        }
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

void Engine::SetScreenSize(int width, int height) {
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

Ref<Component>& Engine::SingletonSlot(std::size_t index) {
    if (index >= _singletonSlots.size()) {
        _singletonSlots.resize(index + 1);
    }
    return _singletonSlots[index];
}

const Ref<Component>& Engine::SingletonSlot(std::size_t index) const {
    static const Ref<Component> empty;
    return index < _singletonSlots.size() ? _singletonSlots[index] : empty;
}

std::size_t Engine::NewSingletonSlotIndex() {
    // Kinds of component, not state of any run: the same numbering serves every engine.
    static std::size_t next = 0;
    return next++;
}

void Engine::CloseBuildScope() {
    TOLLMERE_ASSERT(_buildDepth > 0, "build scope closed more often than opened");
    if (--_buildDepth > 0) {
        return;
    }
    std::vector<Ref<SceneObject>> touched;
    touched.swap(_touchedWhileBuilding);
    for (const Ref<SceneObject>& ref : touched) {
        if (SceneObject* object = ref.Get()) {
            Lifecycle::ActivateSubtree(*object);
        }
    }
}

void Engine::NoteTouchedWhileBuilding(SceneObject& object) {
    _touchedWhileBuilding.emplace_back(&object);
}

}  // namespace Tollmere::Platform
