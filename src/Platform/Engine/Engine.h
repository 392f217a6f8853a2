#pragma once

#include <memory>

#include "Platform/Core/EngineContext.h"

namespace Tollmere::Platform {

// The composition root: owns everything one run of the game needs (the context every part is
// handed, and the subsystems it makes) and runs its frames. There is no current engine:
// everything is handed the engine it works for (a component through its scene, the front end
// and tests through the session or fixture that made it), so engines side by side in one process
// never reach into each other.
class Engine : public EngineContext {
public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One whole frame, in the fixed order documented in Engine.cpp. Refused (a failed check)
    // when called from inside a frame, and after a frame was cut short by an exception: the
    // rest of that frame never ran, so the game is in no state to go on.
    void RunFrame(double seconds = 1.0 / 60.0);
    // Quit hooks, store flush, tear-down. Safe to call once; later calls do nothing. Called
    // during a frame, it takes effect at the end of that frame, after the scene switch step, so
    // nothing is torn down under running code.
    void Quit();

    // Test hook: runs between steps 3 and 4 of each frame. Lets a test act "during" a frame.
    std::function<void()> duringFrame;

private:
    class FrameGuard;

    void RunSteps(double seconds);
    void RunBehaviours();
    void QuitNow();

    std::unique_ptr<RoutineScheduler> _routineScheduler;
    std::unique_ptr<TweenService> _tweenService;
    std::unique_ptr<PhysicsWorld> _physicsWorld;
    std::unique_ptr<PointerInput> _pointerInput;
    bool _quitRequested = false;
};

}  // namespace Tollmere::Platform
