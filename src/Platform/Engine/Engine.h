#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/FrameClock.h"
#include "Platform/Core/Lifecycle.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Signal.h"
#include "Platform/Core/Templates.h"

namespace Tollmere::Platform {

class Log;
class SettingsStore;
class Clock;
class Random;
class Haptics;
class PublisherSdk;
class RoutineScheduler;
class TweenService;
class PhysicsWorld;
class PointerInput;
class SceneObject;
class Component;
class Scene;
class AudioDevice;

// The outside services a run is given. Every one has a null or recording backend, so tests,
// headless runs and the driver run the same game code with no device behind it.
struct EngineServices {
    Log* log = nullptr;
    SettingsStore* store = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    Haptics* haptics = nullptr;
    PublisherSdk* sdk = nullptr;
    // Runs at the start of every frame with its number and duration: where the wall clock is
    // driven by frames (headless, driver, tests) it moves the clock on, and recorders stamp
    // what they record with the frame.
    std::function<void(std::uint64_t frame, double seconds)> onFrameStart;
    // On quitting, after the quit hooks and the store's flush, while the scene still stands.
    std::function<void()> onQuitting;
    // Sees every signal raise from the first build on (the driver's event log); may be empty.
    RaiseTap raiseTap;
};

// Owns everything one run of the game needs and runs its frames. There is no current engine:
// everything is handed the engine it works for (a component through its scene, the front end
// and tests through the session or fixture that made it), so engines side by side in one process
// never reach into each other.
class Engine {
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
    bool HasQuit() const { return _hasQuit; }

    // Between the start and the end of RunFrame.
    bool IsInFrame() const { return _inFrame; }
    // An exception left RunFrame part-way; the engine runs no further frame.
    bool FrameWasInterrupted() const { return _frameInterrupted; }

    // Every scene object, transform and component of this engine.
    ObjectRegistry& Objects() { return _objects; }
    const ObjectRegistry& Objects() const { return _objects; }

    SceneManager& Scenes() { return _scenes; }
    Scene* ActiveScene() { return _scenes.ActiveScene(); }
    FrameClock& Clock() { return _clock; }
    const FrameClock& Clock() const { return _clock; }
    TemplateRegistry& Templates() { return _templates; }
    RoutineScheduler& Routines() { return *_routines; }
    TweenService& Tweens() { return *_tweens; }
    PhysicsWorld& Physics() { return *_physics; }
    PointerInput& Input() { return *_input; }

    Log& GetLog() const { return *_services.log; }
    SettingsStore& Store() const { return *_services.store; }
    Platform::Clock& WallClock() const { return *_services.clock; }
    Random& GetRandom() const { return *_services.random; }
    Haptics& GetHaptics() const { return *_services.haptics; }
    PublisherSdk& Sdk() const { return *_services.sdk; }
    const RaiseTap& GetRaiseTap() const { return _services.raiseTap; }
    void SetRaiseTap(RaiseTap tap) { _services.raiseTap = std::move(tap); }

    // The drawing surface of this run (cameras and the interface read it) and the device its
    // sounds play on (AudioService; null plays nothing). Each engine has its own, so a test, or a
    // second engine in one process, never sees another's.
    static constexpr int kDefaultScreenWidth = 1080;
    static constexpr int kDefaultScreenHeight = 1920;
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // A size that is not positive in both directions is refused with a log line.
    void SetScreenSize(int width, int height);
    AudioDevice* InstalledAudioDevice() const { return _audioDevice; }
    void InstallAudioDevice(AudioDevice* device) { _audioDevice = device; }

    // Deferred destroy: takes effect at the end of the frame in which it is due.
    void Destroy(SceneObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);

    // While a build scope is open no activation hook runs; when the outermost closes, the
    // objects touched meanwhile are activated in the order they were touched.
    void OpenBuildScope() { ++_buildDepth; }
    void CloseBuildScope();
    bool IsBuilding() const { return _buildDepth > 0; }
    void NoteTouchedWhileBuilding(SceneObject& object);

    // The instance slot of one kind of single-instance component (Singleton) in this engine.
    Ref<Component>& SingletonSlot(std::size_t index);
    const Ref<Component>& SingletonSlot(std::size_t index) const;
    // A number for a new kind of single-instance component, the same in every engine.
    static std::size_t NewSingletonSlotIndex();

    // The activation walks' reused snapshots (Lifecycle).
    WalkBuffers& LifecycleWalkBuffers() { return _walkBuffers; }

    // Test hook: runs between steps 3 and 4 of each frame. Lets a test act "during" a frame.
    std::function<void()> duringFrame;

private:
    struct PendingDestroy {
        Ref<Object> target;
        bool isObject = false;
        double dueTime = 0.0;
        bool immediate = true;
    };

    class FrameGuard;

    void RunSteps(double seconds);
    void RunBehaviours();
    void ApplyDueDestroys();
    void QuitNow();

    EngineServices _services;
    // Made first and ended last: everything below may hold objects or Refs to them.
    ObjectRegistry _objects;
    FrameClock _clock;
    SceneManager _scenes;
    TemplateRegistry _templates;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<TweenService> _tweens;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<PointerInput> _input;
    std::vector<PendingDestroy> _pendingDestroys;
    int _buildDepth = 0;
    std::vector<Ref<SceneObject>> _touchedWhileBuilding;
    WalkBuffers _walkBuffers;
    std::vector<Ref<Component>> _singletonSlots;
    bool _hasQuit = false;
    int _screenWidth = kDefaultScreenWidth;
    int _screenHeight = kDefaultScreenHeight;
    AudioDevice* _audioDevice = nullptr;
    bool _quitRequested = false;
    bool _inFrame = false;
    bool _frameInterrupted = false;
};

// RAII build scope.
class BuildScope {
public:
    explicit BuildScope(Engine& engine) : _engine(engine) { _engine.OpenBuildScope(); }
    ~BuildScope() { _engine.CloseBuildScope(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Engine& _engine;
};

}  // namespace Tollmere::Platform
