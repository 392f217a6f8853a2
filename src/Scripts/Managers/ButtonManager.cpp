/*
 * Turns button presses into signals and scene loads, and redraws the buttons from what the other
 * managers report. A press changes no money or level number here: it raises a signal, and a
 * listener such as GameManager does the work, while leaving a level goes straight to LevelManager.
 * Redrawing runs the other way, reading prices, money and lives afresh on each refresh. OnCreate
 * must fill the level button list before OnFirstFrame decorates it. The same code serves both
 * scenes, so a manager, signal hub or widget that is absent is skipped by a null check.
 */
#include "Scripts/Managers/ButtonManager.h"

#include <string>

#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/MenuKit/PlayPopupOpener.h"
#include "Platform/Services/Log.h"
#include "Platform/Store/SettingsStore.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/SnapScrollView.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/HapticManager.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Managers/StationManager.h"
#include "Scripts/Managers/StatsManager.h"
#include "Scripts/Managers/TimeManager.h"
#include "Scripts/Objects/StarOpener.h"
#include "Scripts/SavedKeys.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"
#include "Scripts/Signals/LevelSignals.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Scripts::Managers {

using Platform::Ref;
using Platform::SceneObject;
using Signals::CoreGameSignals;
using Signals::IdleSignals;
using Signals::LevelSignals;
using Signals::UISignals;

namespace {

// Scene numbers as OnLevelLoad expects them. They are not level indexes: which level is played is
// settled separately, through OnSelectLevel.
constexpr int kMainScreen = 1;
constexpr int kLevelScene = 2;

void LoadScene(const Platform::Engine& engine, int sceneID) {
    if (CoreGameSignals* core = CoreGameSignals::Instance(engine)) {
        core->OnLevelLoad.Raise(sceneID);
    }
}

// With no GameManager the answer is 0, which leaves everything that has a price disabled.
int CurrentMoney(const Platform::Engine& engine) {
    const GameManager* game = GameManager::Instance(engine);
    return game ? game->GetMoney() : 0;
}

// Without the keeper of lives in the scene nothing counts them: Play always plays and there
// are no lives to refill.
const TimeManager* Lives(const Platform::Engine& engine) {
    return TimeManager::Instance(engine);
}

// Passes null through and checks the bound, so calls can be nested down a hierarchy and only the
// final result needs testing. A missing layer anywhere gives null.
SceneObject* ChildOf(const SceneObject* parent, std::size_t index) {
    return parent && index < parent->ChildCount() ? parent->GetChild(index) : nullptr;
}

void SetShown(SceneObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void SetText(const Ref<Platform::Text>& label, std::string text) {
    if (Platform::Text* shown = label.Get()) {
        shown->text = std::move(text);
    }
}

void SetInteractable(const Ref<Platform::Button>& button, bool interactable) {
    if (Platform::Button* shown = button.Get()) {
        shown->interactable = interactable;
    }
}

// A level button's parts.
constexpr std::size_t kLockedView = 0;
// The two views are children of the level button itself. The marker, image and number label below
// are children of the unlocked view, which is why index 0 can stand for both the locked view and
// the marker.
constexpr std::size_t kUnlockedView = 1;
constexpr std::size_t kCurrentLevelMarker = 0;
constexpr std::size_t kLevelImage = 3;
constexpr std::size_t kLevelNumberLabel = 4;

}  // namespace

void ButtonManager::OnCreate() {
    Init();
}

void ButtonManager::OnFirstFrame() {
    SetLevelButtonStats();
    UpdateButtonInterfaces();
}

// Numbers the level buttons and collects them. In a scene with no list content it returns at once
// and _levelButtons stays empty, which later keeps the unlocking loop from running.
void ButtonManager::Init() {
    const Platform::Transform* content = scrollViewContent.Get();
    if (!content) {
        return;
    }
    const SceneObject& list = content->GetSceneObject();
    for (std::size_t i = 0; i < list.ChildCount(); ++i) {
        SceneObject* levelButton = list.GetChild(i);
        if (auto* label = ChildOf(ChildOf(levelButton, kUnlockedView), kLevelNumberLabel)) {
            if (auto* text = label->GetComponent<Platform::Text>()) {
                // Level indexes count from 0 but players see them from 1, so index 0 reads "1".
                text->text = std::to_string(i + 1);
            }
        }
        // Added even when the number label was not found, because the position in _levelButtons
        // has to stay equal to the level index.
        _levelButtons.emplace_back(&levelButton->GetTransform());
    }
}

// Opens the buttons from index 0 up to the highest level reached and leaves later ones as the
// scene set them. With a highest level of 3, buttons 0 to 2 get the past-level sprite and button 3
// gets the current-level marker.
void ButtonManager::SetLevelButtonStats() {
    const Platform::Transform* content = scrollViewContent.Get();
    if (!content) {
        return;
    }
    const GameManager* game = GameManager::Instance(Engine());
    const int highest = game ? game->GetHighestLevel() : 0;
    // The list opens at the highest level reached; the scroll view takes its starting panel on
    // its own first frame, which comes after this one's.
    if (const SceneObject* holder = content->GetSceneObject().Parent()) {
        if (const SceneObject* scrollView = holder->Parent()) {
            if (auto* view = scrollView->GetComponent<Platform::SnapScrollView>()) {
                view->startingPanel = highest;
            }
        }
    }
    Platform::SettingsStore& store = Store();
    // The second test matters when the highest level lies beyond the last button: every listed
    // button is then treated as a past level and none gets the marker.
    for (int i = 0; i <= highest && static_cast<std::size_t>(i) < _levelButtons.size(); ++i) {
        const Platform::Transform* entry = _levelButtons[static_cast<std::size_t>(i)].Get();
        SceneObject* levelButton = entry ? &entry->GetSceneObject() : nullptr;
        SceneObject* unlocked = ChildOf(levelButton, kUnlockedView);
        if (!unlocked) {
            continue;
        }
        // A level with no saved result counts as 0 stars, as the newly reached one normally does.
        const int stars = store.GetInt(SavedKeys::LevelStars(i), 0);
        if (auto* opener = unlocked->GetComponent<Objects::StarOpener>()) {
            opener->OpenStars(stars);
        }
        SetShown(unlocked, true);
        SetShown(ChildOf(levelButton, kLockedView), false);
        // The popup is given its stars and level index here, ahead of any press, so both are as
        // fresh as this first-frame pass.
        if (auto* popupOpener = unlocked->GetComponent<Platform::MenuKit::PlayPopupOpener>()) {
            popupOpener->SetLevel(stars, i);
        }
        if (i == highest) {
            SetShown(ChildOf(unlocked, kCurrentLevelMarker), true);
        } else if (SceneObject* image = ChildOf(unlocked, kLevelImage)) {
            if (auto* picture = image->GetComponent<Platform::Image>()) {
                picture->sprite = pastLevelSprite;
            }
        }
    }
}

// Runs on the first frame and on every OnUpdateInterface. An unset customerButton is the sign of
// being in the level, where only the restart and the locked buttons need refreshing.
void ButtonManager::UpdateButtonInterfaces() {
    const int money = CurrentMoney(Engine());
    if (!customerButton) {
        UpdateLevelButtons();
        return;
    }
    UpdateCustomerButton(money);
    UpdateWagonButton(money);
    UpdateTripButton(money);
    UpdateIncomeButton();
    UpdateLiveButton(money);
}

// Draws one upgrade button for the customer, wagon and trip tracks alike. A price of 0 means there
// is no further step to buy, so it disables the button rather than making it free. At a price of
// 200, money of 200 enables it and 199 does not, yet the level and price are shown either way.
void ButtonManager::UpdateUpgradeButton(const UpgradeTrack& track, int money) {
    SetInteractable(track.button, money >= track.price && track.price != 0 && track.extraCondition);
    if (track.price != 0) {
        // Stored levels count from 0, so level 0 is shown as "Level 1".
        SetText(track.levelText, "Level " + std::to_string(track.level + 1));
        SetText(track.priceText, std::to_string(track.price));
        return;
    }
    // The track's prices are used up; nothing brings the button back from here.
    if (Platform::Text* label = track.levelText.Get()) {
        label->text = kMaxLabel;
        label->bold = true;
    }
    SetText(track.priceText, "");
    if (const Platform::Button* button = track.button.Get()) {
        const SceneObject& object = button->GetSceneObject();
        // Hides the button's last child, so the order of children in the scene matters. For a
        // button without children the subtraction gives an index that ChildOf rejects, and nothing
        // is hidden.
        SetShown(ChildOf(&object, object.ChildCount() - 1), false);
    }
}

void ButtonManager::UpdateCustomerButton(int money) {
    const StatsManager* stats = StatsManager::Instance(Engine());
    const StationManager* station = StationManager::Instance(Engine());
    if (!stats) {
        SetInteractable(customerButton, false);
        return;
    }
    // Customers are the one upgrade with a condition besides money: the station must have room to
    // take another passenger. Without a StationManager the button stays disabled however much
    // money there is.
    UpdateUpgradeButton({customerButton, customerLevelText, customerPriceText, stats->GetCustomerPrice(),
                         stats->GetCustomerLevel(), station != nullptr && station->AbleToTakePassenger()},
                        money);
}

void ButtonManager::UpdateWagonButton(int money) {
    const StatsManager* stats = StatsManager::Instance(Engine());
    if (!stats) {
        SetInteractable(wagonButton, false);
        return;
    }
    UpdateUpgradeButton(
        {wagonButton, wagonLevelText, wagonPriceText, stats->GetTrainPrice(), stats->GetTrainLevel(), true},
        money);
}

void ButtonManager::UpdateTripButton(int money) {
    const StatsManager* stats = StatsManager::Instance(Engine());
    if (!stats) {
        SetInteractable(tripButton, false);
        return;
    }
    UpdateUpgradeButton(
        {tripButton, tripLevelText, tripPriceText, stats->GetTripPrice(), stats->GetTripLevel(), true},
        money);
}

// Collecting costs nothing, so money plays no part: the button is enabled as soon as there is
// income to collect.
void ButtonManager::UpdateIncomeButton() {
    const StatsManager* stats = StatsManager::Instance(Engine());
    const int income = stats ? stats->GetStationIncome() : 0;
    SetInteractable(incomeButton, income > 0);
    SetText(incomeText, std::to_string(income));
}

// Needs a life missing as well as the money. At full lives the button is disabled, matching the
// refusal in ExtraLiveButton.
void ButtonManager::UpdateLiveButton(int money) {
    const TimeManager* lives = Lives(Engine());
    SetInteractable(extraLiveButton,
                    lives && lives->GetLiveCount() < lives->GetMaxLiveCount() && money >= kExtraLivePrice);
}

void ButtonManager::UpdateLevelButtons() {
    const LevelManager* referee = LevelManager::Instance(Engine());
    // These are the conditions under which InGameRestartButton acts. A change to one must be made
    // in the other, or the button would look enabled and do nothing.
    SetInteractable(inGameRestartButton,
                    referee && referee->GetCurrentLives() >= 2 && !_isRestarting && !referee->IsLevelWin());
    for (const Ref<Platform::Button>& button : outOfLivesLockedButtons) {
        SetInteractable(button, !_outOfLives);
    }
}

void ButtonManager::OnActivate() {
    Subscribe();
}

void ButtonManager::OnDeactivate() {
    UnSubscribe();
}

// Runs on each activation and is undone as a whole by ReleaseSubscriptions on deactivation, so a
// handler added here needs no matching line in UnSubscribe.
void ButtonManager::Subscribe() {
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        SubscribeTo(core->OnOutOfLives, &ButtonManager::OnOutOfLives);
        SubscribeTo(core->OnLevelWin, &ButtonManager::OnLevelEnd);
        SubscribeTo(core->OnLevelFail, &ButtonManager::OnLevelEnd);
    }
    if (LevelSignals* level = LevelSignals::Instance(Engine())) {
        SubscribeTo(level->OnLevelRestart, &ButtonManager::OnRestart);
    }
    if (UISignals* ui = UISignals::Instance(Engine())) {
        SubscribeTo(ui->OnUpdateInterface, &ButtonManager::UpdateButtonInterfaces);
    }
}

void ButtonManager::UnSubscribe() {
    ReleaseSubscriptions();
}

void ButtonManager::PlaySelectionHaptic() {
    if (HapticManager* haptics = HapticManager::Instance(Engine())) {
        haptics->PlaySelectionHaptic();
    }
}

// Also reached on the main screen, when PlayButton finds no life left. PlayButton itself does not
// read the flag, so Play works again once lives are refilled.
void ButtonManager::OnOutOfLives() {
    _outOfLives = true;
    UpdateLevelButtons();
}

// The refresh asks the referee whether the level is won, so the restart is dimmed after a win only
// if the referee has recorded it before OnLevelWin gets here.
void ButtonManager::OnLevelEnd() {
    if (Platform::MenuKit::Popup* question = leaveLevelPopup.Get(); question && question->IsOpen()) {
        question->Close();
    }
    UpdateLevelButtons();
}

// The signal comes from this manager's own InGameRestartButton, and this handler is the one place
// that sets the flag.
void ButtonManager::OnRestart() {
    _isRestarting = true;
    UpdateLevelButtons();
}

// Gives only the haptic. The index is ignored and OnSelectLevel is not raised, so the current
// level does not change here.
void ButtonManager::SelectLevel(int /*levelID*/) {
    PlaySelectionHaptic();
}

void ButtonManager::PlayButton() {
    PlaySelectionHaptic();
    CoreGameSignals* core = CoreGameSignals::Instance(Engine());
    if (!core) {
        return;
    }
    // With no life left, the out-of-lives popup opens instead.
    const TimeManager* lives = Lives(Engine());
    if (lives && lives->GetLiveCount() <= 0) {
        core->OnOutOfLives.Raise();
        return;
    }
    // Must come before the load: GameManager answers by clearing the lost lives and copying the
    // live count from TimeManager, which exists only on the main screen, then saving both.
    core->OnGameStart.Raise();
    core->OnLevelLoad.Raise(kLevelScene);
}

void ButtonManager::NextButton() {
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        const GameManager* game = GameManager::Instance(Engine());
        // A daily level has no next one: Next goes back to the main screen.
        if (game && game->IsDailyLevel()) {
            core->OnLevelLoad.Raise(kMainScreen);
            PlaySelectionHaptic();
            return;
        }
        if (game) {
            // Raised before the load so that GameManager has stored the new current level by the
            // time the level scene reads it. Without a GameManager the level scene is loaded with
            // the saved level unchanged.
            core->OnSelectLevel.Raise(game->GetNextLevel());
        }
        core->OnLevelLoad.Raise(kLevelScene);
    }
    PlaySelectionHaptic();
}

void ButtonManager::InGameRestartButton() {
    const LevelManager* referee = LevelManager::Instance(Engine());
    // The last attempt cannot be thrown away, a restart already under way is not doubled, and
    // a won level is not restarted out of its win.
    if (!referee || referee->GetCurrentLives() < 2 || _isRestarting || referee->IsLevelWin()) {
        return;
    }
    Log().Write("Restarting the level with " + std::to_string(referee->GetCurrentLives()) +
                " attempts left.");
    // Announced before the load, so that OnRestart has set the flag that turns away a second press
    // while the scene reloads.
    if (LevelSignals* level = LevelSignals::Instance(Engine())) {
        level->OnLevelRestart.Raise();
    }
    LoadScene(Engine(), kLevelScene);
    PlaySelectionHaptic();
}

// For the end panels, where the attempt is already over: unlike the in-level restart it raises no
// OnLevelRestart and checks only the out-of-lives lock.
void ButtonManager::RestartButton() {
    if (_outOfLives) {
        return;
    }
    LoadScene(Engine(), kLevelScene);
    PlaySelectionHaptic();
}

void ButtonManager::MenuButton() {
    if (_outOfLives) {
        return;
    }
    // Leaving a level through Menu costs what quitting there costs.
    if (LevelManager* referee = LevelManager::Instance(Engine())) {
        // Settled while the level's LevelManager still exists, ahead of the scene change.
        referee->LeaveLevel();
    }
    LoadScene(Engine(), kMainScreen);
    PlaySelectionHaptic();
}

void ButtonManager::InGameMenuButton() {
    if (_outOfLives) {
        return;
    }
    const LevelManager* referee = LevelManager::Instance(Engine());
    Platform::MenuKit::Popup* question = leaveLevelPopup.Get();
    // Without the popup or the referee there is nothing to ask, so the press leaves at once.
    // MenuButton plays its own haptic, hence the early return.
    if (!question || !referee || !referee->LeavingCostsALife()) {
        MenuButton();
        return;
    }
    question->Open();
    PlaySelectionHaptic();
}

void ButtonManager::CloseButton(Platform::Transform& panel) {
    // The panel may be gone when the half-second shrink ends, so the callback holds a Ref and
    // looks it up again instead of keeping the reference passed in.
    const Platform::Ref<Platform::SceneObject> object(&panel.GetSceneObject());
    Platform::Tweens::Scale(panel, glm::vec3(0.0f), 0.5f)
        .SetEase(Platform::Ease::InBack)
        .OnComplete(*this, [object] {
            if (Platform::SceneObject* target = object.Get()) {
                target->SetActive(false);
            }
        });
}

void ButtonManager::CollectButton() {
    if (IdleSignals* idle = IdleSignals::Instance(Engine())) {
        idle->OnCollectIncome.Raise();
    }
    PlaySelectionHaptic();
}

// Shared by the three upgrades. Whether the step can be afforded is decided earlier, by
// UpdateUpgradeButton enabling the button, and is not tested again here.
template <class RaiseStep>
void ButtonManager::BuyStep(int price, RaiseStep raiseStep) {
    raiseStep();
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        // OnTrade adds its value to the money, so a cost is sent as a negative. With 500 in hand
        // and a price of 200, GameManager ends at 300.
        core->OnTrade.Raise(-price);
    }
    if (UISignals* ui = UISignals::Instance(Engine())) {
        // Comes last so that the buttons are redrawn with the reduced money and the next step's
        // price.
        ui->OnUpdateInterface.Raise();
    }
    PlaySelectionHaptic();
}

void ButtonManager::AddCustomerButton() {
    const StatsManager* stats = StatsManager::Instance(Engine());
    // The price is read as an argument, before BuyStep runs the lambda, so the player pays the
    // price that was on the button and not the raised one.
    BuyStep(stats ? stats->GetCustomerPrice() : 0, [this] {
        if (IdleSignals* idle = IdleSignals::Instance(Engine())) {
            idle->OnAddCustomer.Raise();
        }
    });
}

void ButtonManager::AddWagonButton() {
    const StatsManager* stats = StatsManager::Instance(Engine());
    BuyStep(stats ? stats->GetTrainPrice() : 0, [this] {
        if (IdleSignals* idle = IdleSignals::Instance(Engine())) {
            idle->OnAddWagon.Raise();
        }
    });
}

void ButtonManager::AddTripButton() {
    const StatsManager* stats = StatsManager::Instance(Engine());
    BuyStep(stats ? stats->GetTripPrice() : 0, [this] {
        if (IdleSignals* idle = IdleSignals::Instance(Engine())) {
            idle->OnAddTrip.Raise();
        }
    });
}

void ButtonManager::ExtraLiveButton() {
    const TimeManager* lives = Lives(Engine());
    // Refuses before any money moves, so full lives are never paid for.
    if (!lives || lives->GetLiveCount() >= lives->GetMaxLiveCount()) {
        return;
    }
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        core->OnTrade.Raise(-kExtraLivePrice);
        // Carries no count: one fixed payment covers the refill, however many lives are missing.
        core->OnRefillLives.Raise();
    }
    if (UISignals* ui = UISignals::Instance(Engine())) {
        ui->OnUpdateInterface.Raise();
    }
    PlaySelectionHaptic();
}

}  // namespace Tollmere::Scripts::Managers
