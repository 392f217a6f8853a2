// Shorthands over the current engine, for the front end (src/App) and tests, which run one engine
// at a time. Engine and game code never use them: they are handed their engine (through their
// scene, their component or the subsystem that made them).
#include <cmath>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Core/Assert.h"
#include "Platform/Core/FrameClock.h"
#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Physics/Physics.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/UI/InterfaceScreen.h"

namespace Tollmere::Platform {

// A parent decides the scene, even when another one is active; without a parent the active scene
// must exist.
SceneObject& CreateObject(std::string name, SceneObject* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? &parent->GetScene() : engine.ActiveScene();
    TOLLMERE_ASSERT(scene != nullptr, "objects are created in a loaded scene");
    return scene->CreateObject(std::move(name), parent);
}

void Destroy(SceneObject& object, float delaySeconds) {
    Engine::Current().Destroy(object, delaySeconds);
}
void Destroy(Component& component, float delaySeconds) {
    Engine::Current().Destroy(component, delaySeconds);
}

// With no scene loaded this is null rather than a failed assertion, unlike CreateObject.
SceneObject* Find(std::string_view name) {
    Scene* scene = Engine::Current().ActiveScene();
    return scene ? scene->Find(name) : nullptr;
}

// The Time functions keep nothing themselves: each call reads or writes the current engine's
// clock. During a frame that clock has already been moved on, because RunSteps begins it before
// any other step.
float Time::DeltaTime() {
    return Engine::Current().Clock().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().Clock().unscaledDeltaTime;
}
double Time::GameTime() {
    return Engine::Current().Clock().time;
}
double Time::UnscaledTime() {
    return Engine::Current().Clock().unscaledTime;
}
float Time::TimeScale() {
    return Engine::Current().Clock().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Current().Clock().SetTimeScale(scale);
}
int Time::TargetFrameRate() {
    return Engine::Current().Clock().targetFrameRate;
}
// Stored as given, without a range check here; the time scale, by contrast, goes through the
// clock's own setter.
void Time::SetTargetFrameRate(int framesPerSecond) {
    Engine::Current().Clock().targetFrameRate = framesPerSecond;
}
std::uint64_t Time::FrameCount() {
    return Engine::Current().Clock().frame;
}

// Size queries also work with no engine, through CurrentOrNull, and then give the default size.
// The Time functions above have no such fallback.
int Screen::Width() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->ScreenWidth() : kDefaultWidth;
}

int Screen::Height() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->ScreenHeight() : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->SetScreenSize(width, height);
    }  // no run, no screen: the next engine starts at the default size
}

// Rounds to the nearest whole pixel, where a bare cast would cut off the fraction: 1919.6 becomes
// 1920, not 1919.
void SetInterfaceScreenSize(glm::vec2 pixels) {
    Screen::SetSize(static_cast<int>(std::lround(pixels.x)), static_cast<int>(std::lround(pixels.y)));
}

// The silent device is static because a reference to it is returned and must outlive the call;
// every caller without an engine shares that one object.
AudioDevice& AudioService::Device() {
    static NullAudioDevice silence;
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? Device(*engine) : silence;
}

// With no engine the device is not remembered, so it has to be installed after the engine is made.
void AudioService::Install(AudioDevice* device) {
    if (Engine* engine = Engine::CurrentOrNull()) {
        engine->InstallAudioDevice(device);
    }
}

// Null when there is no engine or no active scene, so callers must check before use.
Camera* Camera::Main() {
    Platform::Engine* engine = Engine::CurrentOrNull();
    const Scene* scene = engine ? engine->ActiveScene() : nullptr;
    return scene ? Main(*scene) : nullptr;
}

namespace {
const PointerState& Pointer() {
    return Engine::Current().Input().State();
}
}  // namespace

// The pointer stands in for button 0. Any other number is false before the engine is even looked
// up, and the same holds for the down and up queries below.
bool Input::GetMouseButton(int button) {
    return button == 0 && Pointer().held;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Pointer().pressedThisFrame;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Pointer().releasedThisFrame;
}
// The pointer has no depth, so z is always 0.
glm::vec3 Input::MousePosition() {
    return {Pointer().position, 0.0f};
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit& hit) {
    return Engine::Current().Physics().Raycast(origin, direction, maxDistance, layerMask, hit);
}

int Physics::OverlapSphere(const glm::vec3& centre, float radius, std::span<Collider*> buffer,
                           std::uint32_t layerMask) {
    return Engine::Current().Physics().OverlapSphere(centre, radius, buffer, layerMask);
}

glm::vec3 Physics::Gravity() {
    return Engine::Current().Physics().Gravity();
}

}  // namespace Tollmere::Platform
