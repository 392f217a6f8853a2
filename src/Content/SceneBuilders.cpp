#include "Content/SceneBuilders.h"

#include "Content/GameContent.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Scene.h"
#include "Scripts/Managers/HapticManager.h"
#include "Scripts/Managers/SceneLoader.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"
#include "Scripts/Signals/LevelSignals.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;
using namespace Tollmere::Scripts;

void BuildSignals(Scene& scene) {
    SceneObject& signals = scene.CreateObject("Signals");
    signals.AddComponent<Signals::CoreGameSignals>();
    signals.AddComponent<Signals::IdleSignals>();
    signals.AddComponent<Signals::LevelSignals>();
    signals.AddComponent<Signals::UISignals>();
}

void BuildSceneLoader(Scene& scene) {
    SceneObject& loaderObject = scene.CreateObject("SceneLoader");
    auto& loader = loaderObject.AddComponent<Managers::SceneLoader>();
    SceneObject& panel = scene.CreateObject("loadingPanel", &loaderObject);
    panel.SetActive(false);
    loader.loadingPanel = &panel;
}

void BuildHapticManager(Scene& scene) {
    scene.CreateObject("HapticManager").AddComponent<Managers::HapticManager>();
}

namespace {

void BuildStartUp(Scene& scene) {
    BuildSignals(scene);
    BuildSceneLoader(scene);
    BuildHapticManager(scene);
}

void BuildMainScreen(Scene& scene, const GameContent&) {
    BuildSignals(scene);
    BuildSceneLoader(scene);
    BuildHapticManager(scene);
}

void BuildLevelPlay(Scene& scene, const GameContent&) {
    BuildSignals(scene);
    BuildSceneLoader(scene);
    BuildHapticManager(scene);
}

}  // namespace

void RegisterScenes(Engine& engine, const GameContent& content) {
    engine.Scenes().Register(0, [](Scene& scene) { BuildStartUp(scene); });
    engine.Scenes().Register(1, [&content](Scene& scene) { BuildMainScreen(scene, content); });
    engine.Scenes().Register(2, [&content](Scene& scene) { BuildLevelPlay(scene, content); });
}

}  // namespace Tollmere::Content
