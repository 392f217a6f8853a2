/*
 * Builds the interface shown during a level: the game panel, the win and lose panels, the hint
 * button and the question asked before leaving. BuildLevelInterface creates the button manager and
 * the UIManager first, then hands them to the builders. Control is wired both ways: buttons get
 * callbacks into the managers, and the managers get pointers to the widgets they work with. The
 * win and lose panels and the leaving question are built complete and then set inactive.
 */
#include <string>

#include "Content/GameClips.h"
#include "Content/InterfaceBuilders.h"
#include "Content/InterfaceWidgets.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/MenuKit/Popup.h"
#include "Platform/UI/Animator.h"
#include "Scripts/Managers/ButtonManager.h"
#include "Scripts/Managers/RouteHintManager.h"
#include "Scripts/Managers/UIManager.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;
using Scripts::Managers::ButtonManager;
using Scripts::Managers::RouteHintManager;
using Scripts::Managers::UIManager;

namespace {

// The clip is registered and triggered under this one name, which must be the same in both calls.
constexpr const char* kStarAppears = "Appear";

// Names an object after its place in a UIManager list: ("inGameLives", 2) gives "inGameLives[2]".
std::string Indexed(const char* field, int index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

void BuildGamePanel(Scene& scene, SceneObject& canvas, UIManager& hud, const Ref<ButtonManager>& buttons) {
    SceneObject& panel = MakeFill(scene, "gamePanel", canvas);
    hud.gamePanel = &panel;
    // Row one: Menu, the in-level restart and the hint at the left, the money at the right, with
    // room for "$2147483647"; row two: the level title alone, so "LEVEL 100" never meets the money.
    buttons->outOfLivesLockedButtons.emplace_back(
        &MakeButton(scene, "MenuButton", panel, {kTopLeft, kTopLeft, {40.0f, -40.0f}, {185.0f, 110.0f}},
                    "MENU", Palette::kCalm, CallOn(buttons, &ButtonManager::InGameMenuButton)));
    // Kept in a field of its own, whereas the Menu button above joins outOfLivesLockedButtons.
    buttons->inGameRestartButton = &MakeButton(
        scene, "InGameRestartButton", panel, {kTopLeft, kTopLeft, {240.0f, -40.0f}, {185.0f, 110.0f}},
        "RETRY", Palette::kWarn, CallOn(buttons, &ButtonManager::InGameRestartButton));
    // On a canvas 1080 wide the box spans 650 to 1040. The hint button, added later at 440 with a
    // width of 185, ends at 625, so widening either one soon closes the gap of 25.
    Image& moneyPill =
        MakeBox(scene, "MoneyBox", panel, {kTopRight, kTopRight, {-40.0f, -40.0f}, {390.0f, 110.0f}},
                Palette::kSolidPanel, 55.0f);
    Text& money = MakeLabel(scene, "moneyTexts[0]", moneyPill.GetSceneObject(),
                            {kCentre, kCentre, {0.0f, 0.0f}, {365.0f, 90.0f}}, "$0", 56.0f);
    money.bestFit = true;
    money.minFontSize = 28.0f;
    hud.moneyTexts.emplace_back(&money);
    Text& level = MakeLabel(scene, "levelTexts[0]", panel, {kTop, kTop, {0.0f, -175.0f}, {640.0f, 110.0f}},
                            "LEVEL 1", 76.0f);
    level.bestFit = true;
    hud.levelTexts.emplace_back(&level);

    // Each attempt is a dark heart whose last child, a red heart, marks it as still available.
    SceneObject& row = MakeRect(scene, "InGameLives", panel, {kTop, kTop, {0.0f, -290.0f}, {300.0f, 100.0f}});
    // Icons 100 wide are centred at 50, 150 and 250, which fills the row's 300 exactly.
    for (int i = 0; i < 3; ++i) {
        const Place place{
            {0.0f, 0.5f}, kCentre, {50.0f + 100.0f * static_cast<float>(i), 0.0f}, {100.0f, 100.0f}};
        Text& icon = MakeLabel(scene, Indexed("inGameLives", i), row, place, "\u2665", 84.0f);
        icon.colour = Palette::kSpent;
        icon.GetSceneObject().AddComponent<Animator>().RegisterClip(UIManager::Pressed,
                                                                    AnimatorClip::Bounce());
        // Anything else put under the icon must be created before this heart, or the heart is no
        // longer the last child.
        Text& available = MakeLabel(scene, "Available", icon.GetSceneObject(),
                                    {kCentre, kCentre, {0.0f, 0.0f}, {100.0f, 100.0f}}, "\u2665", 84.0f);
        available.colour = Palette::kHeart;
        hud.inGameLives[static_cast<std::size_t>(i)] = &icon.GetSceneObject();
    }
}

// Names come from the panel, so "winPanel" gives "winPanelCard" and "winPanelTitle". The returned
// object is the card, and the callers place their widgets relative to it rather than to the panel.
SceneObject& BuildCard(Scene& scene, SceneObject& panel, glm::vec2 size, const char* title) {
    Image& card = MakeBox(scene, std::string(panel.Name()) + "Card", panel,
                          {kCentre, kCentre, {0.0f, 0.0f}, size}, Palette::kSolidPanel, 60.0f);
    MakeLabel(scene, std::string(panel.Name()) + "Title", card.GetSceneObject(),
              {kTop, kTop, {0.0f, -60.0f}, {size.x - 60.0f, 120.0f}}, title, 84.0f);
    return card.GetSceneObject();
}

void BuildWinPanel(Scene& scene, SceneObject& canvas, UIManager& hud, const Ref<ButtonManager>& buttons) {
    SceneObject& panel = MakeModalPanel(scene, "winPanel", canvas);
    hud.winPanel = &panel;
    SceneObject& card = BuildCard(scene, panel, {900.0f, 1200.0f}, "LEVEL COMPLETE");

    // Every star has a dark slot; the gold star on it starts hidden, its animator disabled with
    // the appearing clip waiting, so enabling it plays the clip.
    for (int i = 0; i < 3; ++i) {
        // The slots stand at -250, 0 and 250, and the middle one is 40 higher. At 240 wide they
        // leave 10 between neighbours.
        const float x = -250.0f + 250.0f * static_cast<float>(i);
        const float y = i == 1 ? -230.0f : -270.0f;
        Text& slot = MakeLabel(scene, "StarSlot" + std::to_string(i), card,
                               {kTop, kTop, {x, y}, {240.0f, 240.0f}}, "\u2605", 220.0f);
        slot.colour = Palette::kSpent;
        Text& star = MakeLabel(scene, Indexed("levelWinStars", i), slot.GetSceneObject(),
                               {kCentre, kCentre, {0.0f, 0.0f}, {240.0f, 240.0f}}, "\u2605", 220.0f);
        star.colour = Palette::kGold;
        auto& animator = star.GetSceneObject().AddComponent<Animator>();
        animator.RegisterClip(kStarAppears, AnimatorClip::Appear());
        // The trigger is set after the clip exists and before the animator is disabled, which
        // leaves the clip pending. The star object is inactive as well, so both must be switched
        // on for it to appear.
        animator.SetTrigger(kStarAppears);
        animator.enabled = false;
        star.GetSceneObject().SetActive(false);
        // Stars are added from left to right, so the index in levelWinStars matches the slot's
        // number.
        hud.levelWinStars.emplace_back(&star.GetSceneObject());
    }

    MakeLabel(scene, "EarnedLabel", card, {kTop, kTop, {0.0f, -520.0f}, {600.0f, 60.0f}}, "EARNED", 48.0f);
    Text& earned = MakeLabel(scene, "earnedMoneyText", card, {kTop, kTop, {0.0f, -580.0f}, {600.0f, 130.0f}},
                             "0", 120.0f);
    earned.colour = Palette::kGold;
    hud.earnedMoneyText = &earned;

    // NEXT stays out of outOfLivesLockedButtons, unlike the MENU button below it.
    MakeButton(scene, "NextButton", card, {kBottom, kBottom, {0.0f, 230.0f}, {620.0f, 170.0f}}, "NEXT",
               Palette::kGo, CallOn(buttons, &ButtonManager::NextButton));
    buttons->outOfLivesLockedButtons.emplace_back(
        &MakeButton(scene, "MenuButton", card, {kBottom, kBottom, {0.0f, 60.0f}, {620.0f, 130.0f}}, "MENU",
                    Palette::kCalm, CallOn(buttons, &ButtonManager::MenuButton)));
    panel.SetActive(false);
}

// Both buttons of this panel go into outOfLivesLockedButtons, so whatever applies to that list
// applies to each way out of here.
void BuildLosePanel(Scene& scene, SceneObject& canvas, UIManager& hud, const Ref<ButtonManager>& buttons) {
    SceneObject& panel = MakeModalPanel(scene, "losePanel", canvas);
    hud.losePanel = &panel;
    SceneObject& card = BuildCard(scene, panel, {900.0f, 820.0f}, "LEVEL FAILED");
    MakeLabel(scene, "LoseMessage", card, {kTop, kTop, {0.0f, -220.0f}, {820.0f, 70.0f}},
              "The trains did not all get home.", 44.0f);
    buttons->outOfLivesLockedButtons.emplace_back(
        &MakeButton(scene, "RestartButton", card, {kBottom, kBottom, {0.0f, 220.0f}, {620.0f, 170.0f}},
                    "RETRY", Palette::kWarn, CallOn(buttons, &ButtonManager::RestartButton)));
    buttons->outOfLivesLockedButtons.emplace_back(
        &MakeButton(scene, "MenuButton", card, {kBottom, kBottom, {0.0f, 60.0f}, {620.0f, 130.0f}}, "MENU",
                    Palette::kCalm, CallOn(buttons, &ButtonManager::MenuButton)));
    panel.SetActive(false);
}

// Beside RETRY: the level's own route for the next train to draw, for a price.
void BuildHintButton(Scene& scene, SceneObject& panel) {
    // The manager gets an object of its own outside the canvas, and the button's callback holds it
    // through a Ref.
    const Ref<RouteHintManager> hints(
        &scene.CreateObject("RouteHintManager").AddComponent<RouteHintManager>());
    Button& button =
        MakeButton(scene, "HintButton", panel, {kTopLeft, kTopLeft, {440.0f, -40.0f}, {185.0f, 110.0f}},
                   "HINT", Palette::kGo, CallOn(hints, &RouteHintManager::HintButton));
    // Interactable only once the hint manager finds a hint it could give.
    button.interactable = false;
    // The manager must exist before the button, whose callback names it, so the link back to the
    // button can only be made here.
    if (RouteHintManager* manager = hints.Get()) {
        manager->hintButton = &button;
    }
}

// Asked by the in-level Menu: leaving a level that is neither won nor lost costs a life.
void BuildLeaveLevelPopup(Scene& scene, SceneObject& canvas, const Ref<ButtonManager>& buttons) {
    // The backdrop is a sibling of the card, not its parent, so switching one does not switch the
    // other. The popup is given the backdrop to tie them together, and both start inactive.
    SceneObject& backdrop = MakeModalPanel(scene, "LeaveLevelBackdrop", canvas);
    backdrop.SetActive(false);
    Image& card = MakeBox(scene, "leaveLevelPopup", canvas,
                          {kCentre, kCentre, {0.0f, 0.0f}, {880.0f, 480.0f}}, Palette::kSolidPanel, 60.0f);
    card.raycastTarget = true;
    SceneObject& panel = card.GetSceneObject();
    auto& popup = panel.AddComponent<MenuKit::Popup>();
    popup.backdrop = &backdrop;
    Text& question =
        MakeLabel(scene, "LeaveLevelQuestion", panel, {kTop, kTop, {0.0f, -70.0f}, {800.0f, 110.0f}},
                  "Leave the level? It costs a life.", 52.0f);
    question.bestFit = true;
    question.minFontSize = 30.0f;
    // The callback below outlives this function, so it captures this Ref by value and tests it
    // before closing the popup.
    const Ref<MenuKit::Popup> popupRef(&popup);
    // With centres at -205 and 205 and a width of 370, the two buttons span -390 to -20 and 20 to
    // 390, leaving 40 between them and 50 to each side of the card.
    MakeButton(scene, "StayButton", panel, {kBottom, kBottom, {-205.0f, 60.0f}, {370.0f, 140.0f}}, "STAY",
               Palette::kGo, [popupRef] {
                   if (popupRef) {
                       popupRef->Close();
                   }
               });
    // Leaving calls MenuButton, as the win and lose panels do, while the game panel's own button
    // calls InGameMenuButton.
    MakeButton(scene, "LeaveButton", panel, {kBottom, kBottom, {205.0f, 60.0f}, {370.0f, 140.0f}}, "LEAVE",
               Palette::kWarn, CallOn(buttons, &ButtonManager::MenuButton));
    panel.SetActive(false);
    if (ButtonManager* manager = buttons.Get()) {
        // Without this link the button manager would have no popup to open from the in-level Menu.
        manager->leaveLevelPopup = popupRef;
    }
}

}  // namespace

// The button manager lives on its own object and comes first, because the builders below take a
// Ref to it for their callbacks.
void BuildLevelInterface(Scene& scene) {
    const Ref<ButtonManager> buttons(&scene.CreateObject("ButtonManager").AddComponent<ButtonManager>());

    SceneObject& canvas = MakeCanvas(scene, "Canvas");
    auto& audio = canvas.AddComponent<AudioSource>();
    audio.clip = GameClips::Get().starChime;
    auto& hud = canvas.AddComponent<UIManager>();
    hud.onMainUI = false;
    hud.starSound = GameClips::Get().starChime;
    hud.winSound = GameClips::Get().winJingle;

    BuildGamePanel(scene, canvas, hud, buttons);
    // Has to follow BuildGamePanel, which sets the gamePanel pointer dereferenced here.
    BuildHintButton(scene, *hud.gamePanel);
    BuildWinPanel(scene, canvas, hud, buttons);
    BuildLosePanel(scene, canvas, hud, buttons);
    BuildLeaveLevelPopup(scene, canvas, buttons);
}

}  // namespace Tollmere::Content
