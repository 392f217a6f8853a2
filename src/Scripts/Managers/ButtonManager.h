#pragma once

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Transform.h"

namespace Tollmere::Scripts::Managers {

// What the level-flow buttons of both playing scenes do: Play on the main screen; the in-level
// restart and Menu of the level's HUD; Next, Restart and Menu of the win and lose panels; the
// selection of a level and the closing of a panel. Every press but closing ends in a selection
// haptic. The scenes bind these operations to their buttons; nothing else calls them. One per
// scene, not a singleton.
//
// The station's upgrade buttons, the income collection, the extra life and the level list are
// not here yet: they belong with the station and lives managers.
class ButtonManager : public Platform::Behaviour {
public:
    void OnActivate() override;
    void OnDeactivate() override;

    void SelectLevel(int levelID);
    void PlayButton();
    void NextButton();
    void InGameRestartButton();
    void RestartButton();
    void MenuButton();
    void CloseButton(Platform::Transform& panel);

    void OnOutOfLives();
    void OnRestart();

    bool IsOutOfLives() const { return _outOfLives; }
    bool IsRestarting() const { return _isRestarting; }

private:
    void Subscribe();
    void UnSubscribe();
    void PlaySelectionHaptic();

    // Both only ever become true; a new scene brings a new manager.
    // Keeps the lose panel's buttons from loading a scene while the loader already heads home.
    bool _outOfLives = false;
    // Keeps a second in-level restart from starting while the first reload runs.
    bool _isRestarting = false;
};

}  // namespace Tollmere::Scripts::Managers
