#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Transform.h"
#include "Platform/MenuKit/Popup.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"

namespace Tollmere::Scripts::Managers {

// What the buttons of both playing scenes do, and the main screen's buttons kept up to date.
// On the main screen: the level list (unlocked up to the highest level reached, with the saved
// stars), Play, the three station upgrades, the income collection and the extra life, each
// enabled only while it can be paid for. In the level: the in-level restart and Menu of the
// HUD; Next, Restart and Menu of the win and lose panels. Every press but closing a panel ends
// in a selection haptic. The scenes bind these operations to their buttons; nothing else calls
// them. One per scene, not a singleton.
class ButtonManager : public Platform::Behaviour {
public:
    // The level list's content: child i is the button of level index i. Empty in the level.
    Platform::Ref<Platform::Transform> scrollViewContent;
    std::string pastLevelSprite;
    Platform::Ref<Platform::Button> customerButton;
    Platform::Ref<Platform::Button> wagonButton;
    Platform::Ref<Platform::Button> tripButton;
    Platform::Ref<Platform::Button> incomeButton;
    Platform::Ref<Platform::Button> extraLiveButton;
    Platform::Ref<Platform::Text> customerLevelText;
    Platform::Ref<Platform::Text> customerPriceText;
    Platform::Ref<Platform::Text> wagonLevelText;
    Platform::Ref<Platform::Text> wagonPriceText;
    Platform::Ref<Platform::Text> tripLevelText;
    Platform::Ref<Platform::Text> tripPriceText;
    Platform::Ref<Platform::Text> incomeText;
    // The level's buttons whose presses can be refused, kept interactable only while they would
    // act, so that the drawer shows them dimmed otherwise: the in-level restart, and the
    // Restart and Menu buttons that running out of lives locks. Empty on the main screen.
    Platform::Ref<Platform::Button> inGameRestartButton;
    std::vector<Platform::Ref<Platform::Button>> outOfLivesLockedButtons;
    // The level's "leave?" question, asked by the in-level Menu before leaving would cost a
    // life; its leave button runs MenuButton. Empty on the main screen.
    Platform::Ref<Platform::MenuKit::Popup> leaveLevelPopup;

    // The fixed price of refilling the lives.
    static constexpr int kExtraLivePrice = 500;
    static constexpr const char* kMaxLabel = "M A X";

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

    void SelectLevel(int levelID);
    void PlayButton();
    void NextButton();
    void InGameRestartButton();
    void RestartButton();
    void MenuButton();
    // The in-level Menu: asks first when leaving would cost a life, else leaves at once.
    void InGameMenuButton();
    void CloseButton(Platform::Transform& panel);
    void CollectButton();
    void AddCustomerButton();
    void AddWagonButton();
    void AddTripButton();
    void ExtraLiveButton();

    void UpdateButtonInterfaces();

    void OnOutOfLives();
    void OnRestart();
    // The level is won or lost: the leave question, whose "It costs a life" no longer holds,
    // goes, and the restart shows whether it still acts.
    void OnLevelEnd();

    bool IsOutOfLives() const { return _outOfLives; }
    bool IsRestarting() const { return _isRestarting; }

    const std::vector<Platform::Ref<Platform::Transform>>& LevelButtons() const { return _levelButtons; }

private:
    struct UpgradeTrack {
        const Platform::Ref<Platform::Button>& button;
        const Platform::Ref<Platform::Text>& levelText;
        const Platform::Ref<Platform::Text>& priceText;
        int price;
        int level;
        bool extraCondition;
    };

    void Init();
    void SetLevelButtonStats();
    void Subscribe();
    void UnSubscribe();
    void PlaySelectionHaptic();
    void UpdateCustomerButton(int money);
    void UpdateWagonButton(int money);
    void UpdateTripButton(int money);
    void UpdateIncomeButton();
    void UpdateLiveButton(int money);
    void UpdateLevelButtons();
    static void UpdateUpgradeButton(const UpgradeTrack& track, int money);
    // Reads the price before raising the step (which raises the price), then pays it.
    template <class RaiseStep>
    void BuyStep(int price, RaiseStep raiseStep);

    std::vector<Platform::Ref<Platform::Transform>> _levelButtons;

    // Both only ever become true; a new scene brings a new manager.
    // Keeps the lose panel's buttons from loading a scene while the loader already heads home.
    bool _outOfLives = false;
    // Keeps a second in-level restart from starting while the first reload runs.
    bool _isRestarting = false;
};

}  // namespace Tollmere::Scripts::Managers
