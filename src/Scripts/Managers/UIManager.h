#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/Animator.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

namespace Tollmere::Scripts::Managers {

// The heads-up display of the main screen and the level scene. It keeps no game state: it turns
// the hub's signals into counting money labels, the level label, the win and lose panels, the
// stars with their sounds and haptics, the attempts left, the main screen's life icons and
// refill timer, and the out-of-lives popup.
class UIManager : public Platform::Behaviour, public Platform::Singleton<UIManager> {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> levelWinStars;
    std::vector<Platform::Ref<Platform::SceneObject>> inGameLives =
        std::vector<Platform::Ref<Platform::SceneObject>>(3);
    Platform::Ref<Platform::SceneObject> restartButton;
    Platform::Ref<Platform::SceneObject> outOfLivesPanel;
    Platform::Ref<Platform::SceneObject> gamePanel;
    Platform::Ref<Platform::SceneObject> winPanel;
    Platform::Ref<Platform::SceneObject> losePanel;
    Platform::Ref<Platform::SceneObject> storePanel;
    Platform::Ref<Platform::SceneObject> timer;
    std::vector<Platform::Ref<Platform::SceneObject>> mainLiveIcons =
        std::vector<Platform::Ref<Platform::SceneObject>>(5);
    bool onMainUI = false;
    std::vector<Platform::Ref<Platform::Text>> moneyTexts;
    std::vector<Platform::Ref<Platform::Text>> levelTexts;
    Platform::Ref<Platform::Text> earnedMoneyText;
    Platform::Ref<Platform::Text> timerText;
    Platform::Ref<Platform::Button> liveShopButton;
    std::shared_ptr<const Platform::AudioClip> starSound;
    std::shared_ptr<const Platform::AudioClip> winSound;

    static inline const int Pressed = Platform::Animator::StringToHash("Pressed");

    // The timer box's anchored y while the refill timer runs, and while it is tucked away.
    static constexpr float kTimerShownY = -138.0f;
    static constexpr float kTimerHiddenY = -50.0f;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

    void LevelWin();
    void LevelLose();
    void OnGameStart();
    void OnOutOfLives();
    void SetMoneyTexts();
    void ShowEarnedValue(int earnedMoney);
    void ShowLevelTexts(int currentLevel);
    // A level tapped in the list is the one Play opens from then on, its popup closed or not:
    // the labels name it at once.
    void ShowSelectedLevel(int selectedLevel);
    void CalculateStars(int earnedStars);
    void ShowInGameLives(int currentLives);
    void ShowTimerText(std::string time);
    void SetTimer(bool isOn);
    void ShowMainLiveIcons(int liveCount);

    // The money value the labels show now, for tests and automation.
    int ShownMoney() const { return _tempMoney; }

private:
    void Subscribe();
    void UnSubscribe();
    Platform::Routine ShowStars(int earnedStars);
    Platform::Routine PlayLiveBounce(int currentLives);
    Platform::Routine OpenMainLiveIcons(int liveCount);

    Platform::Ref<Platform::AudioSource> _audioSource;
    int _tempMoney = 0;
};

}  // namespace Tollmere::Scripts::Managers
