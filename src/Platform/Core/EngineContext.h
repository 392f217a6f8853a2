#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/FrameClock.h"
#include "Platform/Core/Lifecycle.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Signal.h"
#include "Platform/Core/Templates.h"

namespace Tollmere::Platform {

class Engine;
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

// What every part of one engine is handed: its objects, scenes, clock and templates, the outside
// services, and the subsystems that the composition root (Engine, which derives from this and
// makes them) runs each frame. Platform's parts reach their engine through this; it runs no frame
// and knows the subsystems only by name, so Core depends on none of them.
class EngineContext {
public:
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // The whole engine this belongs to, for the game code above Platform.
    Engine& WholeEngine() const { return _whole; }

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

    // The interface layout held fixed in this engine now (0: none), and the number the next hold
    // takes: see RectTransform::FixedLayout. Each engine has its own, so a frame gathered in one
    // never keeps another's layout.
    struct LayoutHold {
        std::uint64_t current = 0;
        std::uint64_t next = 1;
    };
    LayoutHold& InterfaceLayoutHold() { return _layoutHold; }
    const LayoutHold& InterfaceLayoutHold() const { return _layoutHold; }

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

protected:
    // The subsystems the composition root made; they must outlive every scene of this engine.
    struct Subsystems {
        RoutineScheduler* routines = nullptr;
        TweenService* tweens = nullptr;
        PhysicsWorld* physics = nullptr;
        PointerInput* input = nullptr;
    };

    EngineContext(EngineServices services, Engine& whole);
    ~EngineContext() = default;

    void AttachSubsystems(Subsystems subsystems);
    const EngineServices& Services() const { return _services; }
    // End of frame: the destroys that are due take effect.
    void ApplyDueDestroys();
    void DropPendingDestroys() { _pendingDestroys.clear(); }
    void MarkQuit() { _hasQuit = true; }
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }
    void MarkFrameInterrupted() { _frameInterrupted = true; }

private:
    struct PendingDestroy {
        Ref<Object> target;
        bool isObject = false;
        double dueTime = 0.0;
        bool immediate = true;
    };

    EngineServices _services;
    Engine& _whole;
    // Made first and ended last: everything below may hold objects or Refs to them.
    ObjectRegistry _objects;
    FrameClock _clock;
    SceneManager _scenes;
    TemplateRegistry _templates;
    RoutineScheduler* _routines = nullptr;
    TweenService* _tweens = nullptr;
    PhysicsWorld* _physics = nullptr;
    PointerInput* _input = nullptr;
    std::vector<PendingDestroy> _pendingDestroys;
    int _buildDepth = 0;
    std::vector<Ref<SceneObject>> _touchedWhileBuilding;
    WalkBuffers _walkBuffers;
    std::vector<Ref<Component>> _singletonSlots;
    bool _hasQuit = false;
    int _screenWidth = kDefaultScreenWidth;
    int _screenHeight = kDefaultScreenHeight;
    AudioDevice* _audioDevice = nullptr;
    bool _inFrame = false;
    bool _frameInterrupted = false;
    LayoutHold _layoutHold;
};

// RAII build scope.
class BuildScope {
public:
    explicit BuildScope(EngineContext& engine) : _engine(engine) { _engine.OpenBuildScope(); }
    ~BuildScope() { _engine.CloseBuildScope(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    EngineContext& _engine;
};

}  // namespace Tollmere::Platform
