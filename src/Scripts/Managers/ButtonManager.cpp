#include "Scripts/Managers/ButtonManager.h"

#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Services/Log.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/HapticManager.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Managers/TimeManager.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/LevelSignals.h"

namespace Tollmere::Scripts::Managers {

using Signals::CoreGameSignals;
using Signals::LevelSignals;

namespace {

constexpr int kMainScreen = 1;
constexpr int kLevelScene = 2;

void LoadScene(int sceneID) {
    if (CoreGameSignals* core = CoreGameSignals::Instance()) {
        core->OnLevelLoad.Raise(sceneID);
    }
}

}  // namespace

void ButtonManager::OnActivate() {
    Subscribe();
}

void ButtonManager::OnDeactivate() {
    UnSubscribe();
}

void ButtonManager::Subscribe() {
    if (CoreGameSignals* core = CoreGameSignals::Instance()) {
        core->OnOutOfLives.Add(this, &ButtonManager::OnOutOfLives);
    }
    if (LevelSignals* level = LevelSignals::Instance()) {
        level->OnLevelRestart.Add(this, &ButtonManager::OnRestart);
    }
}

void ButtonManager::UnSubscribe() {
    if (CoreGameSignals* core = CoreGameSignals::Instance()) {
        core->OnOutOfLives.Remove(this, &ButtonManager::OnOutOfLives);
    }
    if (LevelSignals* level = LevelSignals::Instance()) {
        level->OnLevelRestart.Remove(this, &ButtonManager::OnRestart);
    }
}

void ButtonManager::PlaySelectionHaptic() {
    if (HapticManager* haptics = HapticManager::Instance()) {
        haptics->PlaySelectionHaptic();
    }
}

void ButtonManager::OnOutOfLives() {
    _outOfLives = true;
}

void ButtonManager::OnRestart() {
    _isRestarting = true;
}

void ButtonManager::SelectLevel(int /*levelID*/) {
    PlaySelectionHaptic();
}

void ButtonManager::PlayButton() {
    PlaySelectionHaptic();
    CoreGameSignals* core = CoreGameSignals::Instance();
    if (!core) {
        return;
    }
    // Without the keeper of lives in the scene nothing counts them, so Play plays; with it, an
    // empty count opens the out-of-lives popup instead.
    const TimeManager* lives = TimeManager::Instance();
    if (lives && lives->GetLiveCount() <= 0) {
        core->OnOutOfLives.Raise();
        return;
    }
    core->OnGameStart.Raise();
    core->OnLevelLoad.Raise(kLevelScene);
}

void ButtonManager::NextButton() {
    if (CoreGameSignals* core = CoreGameSignals::Instance()) {
        if (const GameManager* game = GameManager::Instance()) {
            core->OnSelectLevel.Raise(game->GetNextLevel());
        }
        core->OnLevelLoad.Raise(kLevelScene);
    }
    PlaySelectionHaptic();
}

void ButtonManager::InGameRestartButton() {
    const LevelManager* referee = LevelManager::Instance();
    // The last attempt cannot be thrown away, a restart already under way is not doubled, and
    // a won level is not restarted out of its win.
    if (!referee || referee->GetCurrentLives() < 2 || _isRestarting || referee->IsLevelWin()) {
        return;
    }
    Platform::Engine::Current().GetLog().Write(
        "Restarting the level with " + std::to_string(referee->GetCurrentLives()) + " attempts left.");
    if (LevelSignals* level = LevelSignals::Instance()) {
        level->OnLevelRestart.Raise();
    }
    LoadScene(kLevelScene);
    PlaySelectionHaptic();
}

void ButtonManager::RestartButton() {
    if (_outOfLives) {
        return;
    }
    LoadScene(kLevelScene);
    PlaySelectionHaptic();
}

void ButtonManager::MenuButton() {
    if (_outOfLives) {
        return;
    }
    // Leaving a level through Menu costs what quitting there costs.
    if (LevelManager* referee = LevelManager::Instance()) {
        referee->LeaveLevel();
    }
    LoadScene(kMainScreen);
    PlaySelectionHaptic();
}

void ButtonManager::CloseButton(Platform::Transform& panel) {
    const Platform::Ref<Platform::SceneObject> object(&panel.GetSceneObject());
    Platform::Tweens::Scale(panel, glm::vec3(0.0f), 0.5f)
        .SetEase(Platform::Ease::InBack)
        .OnComplete([object] {
            if (Platform::SceneObject* target = object.Get()) {
                target->SetActive(false);
            }
        });
}

}  // namespace Tollmere::Scripts::Managers
