#include "Scripts/Managers/SceneLoader.h"

#include "Platform/Engine/Engine.h"
#include "Scripts/Signals/CoreGameSignals.h"

namespace Tollmere::Scripts::Managers {

using Platform::Engine;
using Signals::CoreGameSignals;

void SceneLoader::OnActivate() {
    Subscribe();
}
void SceneLoader::OnDeactivate() {
    UnSubscribe();
}

void SceneLoader::Subscribe() {
    if (CoreGameSignals* signals = CoreGameSignals::Instance(Engine())) {
        SubscribeTo(signals->OnLevelLoad, &SceneLoader::LoadScene);
        SubscribeTo(signals->OnOutOfLives, &SceneLoader::OnOutOfLives);
    }
}

void SceneLoader::UnSubscribe() {
    ReleaseSubscriptions();
}

void SceneLoader::OnFirstFrame() {
    if (Engine().Scenes().ActiveSceneIndex() == 0) {
        LoadScene(1);
    }
}

void SceneLoader::ShowLoadingPanel() {
    // The panel is optional: without one the load still goes ahead.
    if (Platform::SceneObject* panel = loadingPanel.Get()) {
        panel->SetActive(true);
    }
}

void SceneLoader::LoadScene(int sceneID) {
    ShowLoadingPanel();
    StartRoutine(LoadSceneAsync(sceneID, 0.0f));
}

void SceneLoader::OnOutOfLives() {
    // In the main screen the out-of-lives panel answers this; only a level is left.
    if (Engine().Scenes().ActiveSceneIndex() != 2) {
        return;
    }
    // The loading panel covers every canvas; it waits for the switch so that the player sees
    // the lose panel, and so learns that the level was lost, for the two seconds before it.
    StartRoutine(LoadSceneAsync(1, 2.0f));
}

Platform::Routine SceneLoader::LoadSceneAsync(int sceneID, float delay) {
    // Even a delay of 0 hands control back to the frame loop once.
    co_await Platform::WaitSeconds{delay};
    ShowLoadingPanel();
    auto operation = Engine().Scenes().LoadSceneAsync(sceneID);
    while (!operation->isDone) {
        co_await Platform::NextFrame{};
    }
}

}  // namespace Tollmere::Scripts::Managers
