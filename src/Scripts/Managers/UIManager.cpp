/*
 * Turns game and interface signals into what the player sees: panels, money and level labels,
 * stars, life icons and the refill timer. Handlers either change scene objects at once, start a
 * tween, or start a routine that spreads its steps over time. The money labels share _tempMoney,
 * the amount currently displayed, and each count-up runs from it to the game manager's figure.
 * Scene references are tested where they are used, so a missing object costs only its own part of
 * the effect.
 */
#include "Scripts/Managers/UIManager.h"

#include <algorithm>

#include "Platform/Core/Transform.h"
#include "Platform/Engine/Engine.h"
#include "Platform/MenuKit/Popup.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/HapticManager.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Scripts::Managers {

using Platform::Ref;
using Platform::SceneObject;
using Platform::Text;
namespace Tweens = Platform::Tweens;
using Signals::CoreGameSignals;
using Signals::UISignals;

namespace {

// Without a game manager the money reads as 0, so the labels count towards "$0".
int CurrentMoney(const Platform::Engine& engine) {
    const GameManager* game = GameManager::Instance(engine);
    return game ? game->GetMoney() : 0;
}

HapticManager* Haptics(const Platform::Engine& engine) {
    return HapticManager::Instance(engine);
}

// An empty reference is skipped, so a handler can name a panel that the scene does not have.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

}  // namespace

void UIManager::OnCreate() {
    if (!ClaimInstance(*this)) {
        return;
    }
    // Stays unset when the claim above fails; ShowStars tests it before each sound.
    _audioSource = GetSceneObject().GetComponent<Platform::AudioSource>();
}

void UIManager::OnActivate() {
    Subscribe();
}

void UIManager::OnDeactivate() {
    UnSubscribe();
}

void UIManager::OnFirstFrame() {
    // Fills the labels at the start, without waiting for the first OnUpdateInterface.
    SetMoneyTexts();
}

void UIManager::Subscribe() {
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        SubscribeTo(core->OnLevelWin, &UIManager::LevelWin);
        SubscribeTo(core->OnLevelFail, &UIManager::LevelLose);
        SubscribeTo(core->OnGameStart, &UIManager::OnGameStart);
        SubscribeTo(core->OnOutOfLives, &UIManager::OnOutOfLives);
        SubscribeTo(core->OnSelectLevel, &UIManager::ShowSelectedLevel);
    }
    if (UISignals* ui = UISignals::Instance(Engine())) {
        SubscribeTo(ui->OnUpdateInterface, &UIManager::SetMoneyTexts);
        SubscribeTo(ui->OnShowIncome, &UIManager::ShowEarnedValue);
        SubscribeTo(ui->OnShowLevels, &UIManager::ShowLevelTexts);
        SubscribeTo(ui->OnShowStars, &UIManager::CalculateStars);
        SubscribeTo(ui->OnShowInGameLives, &UIManager::ShowInGameLives);
        SubscribeTo(ui->OnShowTimer, &UIManager::ShowTimerText);
        SubscribeTo(ui->OnTimerIsOn, &UIManager::SetTimer);
        SubscribeTo(ui->OnShowLiveIcons, &UIManager::ShowMainLiveIcons);
    }
}

void UIManager::UnSubscribe() {
    ReleaseSubscriptions();
}

void UIManager::LevelWin() {
    SetShown(gamePanel, false);
    SetShown(winPanel, true);
}

void UIManager::LevelLose() {
    SetShown(gamePanel, false);
    SetShown(losePanel, true);
    if (HapticManager* haptics = Haptics(Engine())) {
        haptics->PlayFailureHaptic();
    }
}

void UIManager::OnGameStart() {}

void UIManager::OnOutOfLives() {
    // The level scene answers running out of lives by going back to the main screen.
    if (!onMainUI) {
        return;
    }
    SceneObject* panel = outOfLivesPanel.Get();
    if (!panel) {
        return;
    }
    // The scale is zeroed before the panel is opened and activated, so that it does not flash up
    // at full size first. ShowMainLiveIcons takes the panel away again once a life is there.
    panel->GetTransform().SetLocalScale(glm::vec3(0.0f));
    if (auto* popup = panel->GetComponent<Platform::MenuKit::Popup>()) {
        popup->Open();
    }
    panel->SetActive(true);
}

// Starts one count-up per label. With 100 on display and 160 owned, the labels wait half a second
// and then climb for one second; with 40 owned they start falling at once.
void UIManager::SetMoneyTexts() {
    for (const Ref<Text>& entry : moneyTexts) {
        if (!entry) {
            continue;
        }
        const int target = CurrentMoney(Engine());
        // A rise waits while the coins of a collection fly to the counter; a fall is a purchase
        // and shows at once.
        const float delay = _tempMoney < target ? 0.5f : 0.0f;
        // Running count-ups are never stopped: every one writes the shared _tempMoney, so the
        // labels settle on the money once the last one completes. The tweens die with this
        // component, which is what makes capturing `this` safe.
        Tweens::To(
            *this, [this] { return _tempMoney; },
            [this, entry](int value) {
                _tempMoney = value;
                // Looked up again on every step, since the label can disappear while the count-up
                // is still running.
                if (Text* label = entry.Get()) {
                    label->text = "$" + std::to_string(value);
                }
            },
            target, 1.0f)
            .SetEase(Platform::Ease::OutSine)
            .SetDelay(delay)
            .OnComplete(*this, [this] { _tempMoney = CurrentMoney(Engine()); });
    }
}

// Counts from 0 to the earned amount, then shakes the label. The counter is shared by the two
// lambdas because both outlive this call, and each call gets its own, so it does not touch
// _tempMoney.
void UIManager::ShowEarnedValue(int earnedMoney) {
    auto counter = std::make_shared<int>(0);
    const Ref<Text> label = earnedMoneyText;
    Tweens::To(
        *this, [counter] { return *counter; },
        [counter, label](int value) {
            *counter = value;
            if (Text* text = label.Get()) {
                text->text = std::to_string(value);
            }
        },
        earnedMoney, 1.25f)
        .SetEase(Platform::Ease::OutSine)
        .OnComplete(*this, [label] {
            // The shake waits for completion, so it falls on the final number. Only the z
            // component is set, which keeps the turn in the plane of the screen.
            if (Text* text = label.Get()) {
                Tweens::ShakeRotation(text->GetTransform(), 0.3f, glm::vec3(0.0f, 0.0f, 30.0f), 7, 100.0f,
                                      false);
            }
        });
}

void UIManager::ShowLevelTexts(int currentLevel) {
    // The signal carries the index counted from 0; players count from 1.
    const std::string shown = "LEVEL " + std::to_string(currentLevel + 1);
    for (const Ref<Text>& entry : levelTexts) {
        if (Text* label = entry.Get()) {
            label->text = shown;
        }
    }
}

void UIManager::ShowSelectedLevel(int selectedLevel) {
    // The game manager, built and subscribed before the interface, has taken the selection and
    // brought it within range by now.
    const GameManager* game = GameManager::Instance(Engine());
    // The raw argument is used only when there is no game manager; otherwise the label shows the
    // level the manager settled on.
    ShowLevelTexts(game ? game->GetCurrentLevel() : selectedLevel);
}

void UIManager::CalculateStars(int earnedStars) {
    StartRoutine(ShowStars(earnedStars));
}

// Reveals the stars one by one, with about 0.3 seconds (0.25 + 0.05) for each, so three take about
// 0.9 seconds and the win effects follow 0.3 seconds later. Managers and components are fetched
// again after each wait, because they may be gone by the time the routine resumes.
Platform::Routine UIManager::ShowStars(int earnedStars) {
    for (int i = 0; i < earnedStars; ++i) {
        // A star beyond the list shows nothing but still takes its time, haptic and sound.
        if (static_cast<std::size_t>(i) < levelWinStars.size()) {
            if (SceneObject* star = levelWinStars[static_cast<std::size_t>(i)].Get()) {
                star->SetActive(true);
                if (auto* animator = star->GetComponent<Platform::Animator>()) {
                    animator->enabled = true;
                }
            }
        }
        co_await Platform::WaitSeconds{0.25};
        if (HapticManager* haptics = Haptics(Engine())) {
            haptics->PlayRigidHaptic();
        }
        // Each star sounds a step higher than the last; the rise is kept for the scene's life.
        if (Platform::AudioSource* source = _audioSource.Get()) {
            source->pitch += 0.2f;
            source->PlayOneShot(starSound);
        }
        co_await Platform::WaitSeconds{0.05};
    }
    // One or two stars end here; the win sound, confetti and success haptic need at least three.
    if (earnedStars < 3) {
        co_return;
    }
    co_await Platform::WaitSeconds{0.3};
    if (Platform::AudioSource* source = _audioSource.Get()) {
        source->PlayOneShot(winSound);
    }
    if (UISignals* ui = UISignals::Instance(Engine())) {
        ui->OnPlayConfetti.Raise();
    }
    if (HapticManager* haptics = Haptics(Engine())) {
        haptics->PlaySuccessHaptic();
    }
}

// Works on the last three icons of the list, so a list shorter than three is left alone. The
// remaining lives bounce in a routine while the spent ones are unmarked in this call.
void UIManager::ShowInGameLives(int currentLives) {
    const int count = static_cast<int>(inGameLives.size());
    if (count < 3) {
        return;
    }
    StartRoutine(PlayLiveBounce(currentLives));
    // The spent attempts lose their "available" mark, the last icon first.
    for (int k = 3; k >= currentLives + 1; --k) {
        // Maps attempts 3, 2, 1 to the last three icons. With three icons and one life left, k = 3
        // and k = 2 clear indexes 2 and 1, and icon 0 keeps its mark.
        const int index = k + count - 4;
        // A negative life count takes k down to 0 or less; with three icons k = 0 would give index
        // -1.
        if (index < 0 || index >= count) {
            continue;
        }
        SceneObject* icon = inGameLives[static_cast<std::size_t>(index)].Get();
        // The mark is the icon's last child, so the order of children in the scene matters here.
        // An icon without children has no mark to hide.
        if (icon && icon->ChildCount() > 0) {
            icon->GetChild(icon->ChildCount() - 1)->SetActive(false);
        }
    }
}

// Triggers the icons from the front of the list, 0.2 seconds apart. The short first wait puts the
// triggers after the loop in ShowInGameLives that clears the marks.
Platform::Routine UIManager::PlayLiveBounce(int currentLives) {
    co_await Platform::WaitSeconds{0.01};
    for (int i = 0; i < currentLives; ++i) {
        co_await Platform::WaitSeconds{0.2};
        if (static_cast<std::size_t>(i) >= inGameLives.size()) {
            continue;
        }
        if (SceneObject* icon = inGameLives[static_cast<std::size_t>(i)].Get()) {
            if (auto* animator = icon->GetComponent<Platform::Animator>()) {
                animator->SetTrigger(Pressed);
            }
        }
    }
}

// Receives the finished "mm:ss" text, which TimeManager publishes on each frame of the countdown;
// the copy is taken by value so that it can be moved into the label.
void UIManager::ShowTimerText(std::string time) {
    if (Text* label = timerText.Get()) {
        label->text = std::move(time);
    }
}

// Slides the timer box in or out. TimeManager's CheckLiveEarning raises "off" and then at once
// "on" while lives are missing, so two calls can come back to back; stopping the earlier slide
// leaves the last call to decide where the box ends.
void UIManager::SetTimer(bool isOn) {
    SceneObject* box = timer.Get();
    auto* rect = box ? box->GetComponent<Platform::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    // A slide still running stops where it is, and the new one starts from there.
    Tweens::Kill(*rect);
    Tweens::Kill(box->GetTransform());
    Tweens::AnchorPosY(*rect, isOn ? kTimerShownY : kTimerHiddenY, 1.0f)
        .SetEase(isOn ? Platform::Ease::OutBack : Platform::Ease::InBack);
}

void UIManager::ShowMainLiveIcons(int liveCount) {
    StartRoutine(OpenMainLiveIcons(liveCount));
    // "Out of lives" is no longer true once a life is there, refilled or bought.
    SceneObject* panel = outOfLivesPanel.Get();
    // The active check leaves an already hidden panel alone, and a count of 0 keeps the message
    // up.
    if (liveCount > 0 && panel && panel->ActiveSelf()) {
        if (auto* popup = panel->GetComponent<Platform::MenuKit::Popup>()) {
            popup->Close();
        } else {
            panel->SetActive(false);
        }
    }
}

Platform::Routine UIManager::OpenMainLiveIcons(int liveCount) {
    // Lives above five open no further icons: 7 is treated as 5. A count of 0 or less skips the
    // loop.
    liveCount = std::min(liveCount, 5);
    for (int i = 0; i < liveCount; ++i) {
        co_await Platform::WaitSeconds{0.1};
        if (static_cast<std::size_t>(i) >= mainLiveIcons.size()) {
            continue;
        }
        SceneObject* icon = mainLiveIcons[static_cast<std::size_t>(i)].Get();
        if (!icon) {
            continue;
        }
        Platform::Transform& transform = icon->GetTransform();
        const glm::vec3 restScale = transform.LocalScale();
        Tweens::Kill(transform);
        icon->SetActive(true);
        // Two yoyo loops go out and back, so an icon resting at scale 1.0 swells to 1.3 and ends
        // at 1.0 again.
        Tweens::Scale(transform, restScale + glm::vec3(0.3f), 0.3f).SetLoops(2, Platform::LoopType::Yoyo);
    }
}

}  // namespace Tollmere::Scripts::Managers
