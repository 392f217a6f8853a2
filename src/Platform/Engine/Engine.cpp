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
    : EngineContext(std::move(services), *this),
      _routineScheduler(std::make_unique<RoutineScheduler>(Clock())),
      _tweenService(std::make_unique<TweenService>(*this)),
      _physicsWorld(std::make_unique<PhysicsWorld>(*this)),
      _pointerInput(std::make_unique<PointerInput>(*this)) {
    AttachSubsystems(
        Subsystems{_routineScheduler.get(), _tweenService.get(), _physicsWorld.get(), _pointerInput.get()});
    const EngineServices& given = Services();
    TOLLMERE_ASSERT(given.log && given.store && given.clock && given.random && given.haptics && given.sdk,
                    "every engine service needs a backend (a null one will do)");
}

Engine::~Engine() {
    // The scene goes first: its components leave the physics world and the schedulers,
    // which must still exist for that.
    Scenes().UnloadActive();
    DropPendingDestroys();
    _tweenService.reset();
    _routineScheduler.reset();
    _pointerInput.reset();
    _physicsWorld.reset();
}

// Marks the frame as running for its whole length, and notes a frame that an exception cut short.
class Engine::FrameGuard {
public:
    explicit FrameGuard(Engine& engine) : _engine(engine), _exceptions(std::uncaught_exceptions()) {
        _engine.SetInFrame(true);
    }
    ~FrameGuard() {
        _engine.SetInFrame(false);
        if (std::uncaught_exceptions() > _exceptions) {
            _engine.MarkFrameInterrupted();
        }
    }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    Engine& _engine;
    int _exceptions;
};

void Engine::RunFrame(double seconds) {
    if (!TOLLMERE_CHECK(!IsInFrame(), "RunFrame was called from inside a frame; frames never nest") ||
        !TOLLMERE_CHECK(!FrameWasInterrupted(),
                        "RunFrame was called after a frame was cut short by an exception")) {
        return;
    }
    if (HasQuit()) {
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
    FrameClock& clock = Clock();
    clock.BeginFrame(seconds);
    GetLog().SetFrame(clock.frame);
    if (Services().onFrameStart) {
        Services().onFrameStart(clock.frame, seconds);
    }

    // 1. Input: sample the pointer; a press on a collider reaches its body object.
    _pointerInput->ProcessFrame();

    // 2. Physics: one step of scaled time, then the contact events.
    if (clock.deltaTime > 0.0f) {
        _physicsWorld->Step(clock.deltaTime);
    }

    // 3. First frames, then every frame, in activation order.
    RunBehaviours();
    if (duringFrame) {
        duringFrame();
    }

    // 4. Due routines, then due delayed calls.
    _routineScheduler->ResumeDue();
    _routineScheduler->RunDueCalls();

    // 5. Tweens.
    _tweenService->Update(clock.deltaTime, clock.unscaledDeltaTime);

    // 6. End of frame: due destroys, then a requested scene switch.
    ApplyDueDestroys();
    Scenes().ApplyPendingSwitch();
    if (Scene* scene = Scenes().ActiveScene()) {
        scene->CompactActivationOrder();
    }
}

void Engine::RunBehaviours() {
    if (Scene* scene = Scenes().ActiveScene()) {
        Lifecycle::RunFrameHooks(*scene, Clock().frame);
    }
}

void Engine::Quit() {
    if (IsInFrame()) {
        _quitRequested = true;
        return;
    }
    QuitNow();
}

void Engine::QuitNow() {
    if (HasQuit()) {
        return;
    }
    MarkQuit();
    if (Scene* scene = Scenes().ActiveScene()) {
        std::vector<Ref<Component>> order(scene->ActivationOrder().begin(), scene->ActivationOrder().end());
        for (const Ref<Component>& ref : order) {
            if (Component* component = ref.Get(); component && component->IsActive()) {
                component->OnQuit();
            }
        }
    }
    // The store has logged a failure itself; nothing is left to try at quitting.
    static_cast<void>(Store().Flush());
    if (Services().onQuitting) {
        Services().onQuitting();
    }
    Scenes().UnloadActive();
}

}  // namespace Tollmere::Platform
