/*
 * Maps build numbers to builder functions and keeps at most one scene active. LoadSceneAsync only
 * records the wanted number and ApplyPendingSwitch carries it out later, while LoadImmediately
 * switches on the spot. Both tear down the old scene before building the next one.
 */
#include "Platform/Core/SceneManager.h"

#include "Platform/Core/Assert.h"
#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Lifecycle.h"
#include "Platform/Core/Scene.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

SceneManager::SceneManager(EngineContext& engine) : _engine(engine) {}

SceneManager::~SceneManager() {
    UnloadActive();
}

void SceneManager::Register(int buildIndex, Builder builder) {
    _builders[buildIndex] = std::move(builder);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!HasBuilder(buildIndex)) {
        _engine.GetLog().Write("Scene " + std::to_string(buildIndex) +
                               " does not exist; the load is ignored.");
        operation->isDone = true;
        return operation;
    }
    // A later request in the same frame wins; every caller's operation completes with it.
    _pending = buildIndex;
    _pendingOperations.push_back(operation);
    return operation;
}

bool SceneManager::LoadImmediately(int buildIndex) {
    if (!TOLLMERE_CHECK(!_engine.IsInFrame(),
                        "LoadImmediately was called during a frame, which would tear the scene down under "
                        "running code; use LoadSceneAsync")) {
        return false;
    }
    if (!HasBuilder(buildIndex)) {
        _engine.GetLog().Write("Scene " + std::to_string(buildIndex) +
                               " does not exist; it cannot be opened.");
        return false;
    }
    // Read before UnloadActive, which clears _active and would turn this into -1.
    const int from = ActiveSceneIndex();
    UnloadActive();
    Build(from, buildIndex);
    if (onSwitch) {
        onSwitch(from, buildIndex);
    }
    return true;
}

int SceneManager::ActiveSceneIndex() const {
    return _active ? _active->BuildIndex() : -1;
}

bool SceneManager::ApplyPendingSwitch() {
    if (!_pending) {
        return false;
    }
    const int target = *_pending;
    // The request and its operations are taken out before any scene code runs, so a load requested
    // during the teardown or build below counts as a new one and waits for the next call.
    _pending.reset();
    std::vector<std::shared_ptr<AsyncOperation>> operations;
    operations.swap(_pendingOperations);
    const int from = ActiveSceneIndex();
    UnloadActive();
    Build(from, target);
    // Marked only after Build returns, so a caller that sees isDone finds the new scene already
    // active.
    for (auto& operation : operations) {
        operation->isDone = true;
    }
    if (onSwitch) {
        onSwitch(from, target);
    }
    return true;
}

void SceneManager::UnloadActive() {
    if (!_active) {
        return;
    }
    // _active is still set during the teardown, so code run by it can reach the scene through
    // ActiveScene.
    Lifecycle::TearDown(*_active);
    _active.reset();
}

void SceneManager::Build(int from, int buildIndex) {
    if (onBuilding) {
        onBuilding(from, buildIndex);
    }
    // Set before the builder runs, so ActiveScene already returns the new scene to it.
    _active = std::make_unique<Scene>(_engine, buildIndex);
    _engine.GetLog().Write("Scene " + std::to_string(buildIndex) + " loaded.");
    BuildScope scope(_engine);
    // at() throws for an unknown number; both callers rely on an earlier HasBuilder check, and
    // builders are never unregistered.
    _builders.at(buildIndex)(*_active);
}

}  // namespace Tollmere::Platform
