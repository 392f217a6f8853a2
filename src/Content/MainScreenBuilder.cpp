#include <string>

#include "Content/GameClips.h"
#include "Content/InterfaceBuilders.h"
#include "Content/InterfaceWidgets.h"
#include "Content/StationScenery.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Engine.h"
#include "Platform/Services/MenuKit/Popup.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Managers/ButtonManager.h"
#include "Scripts/Managers/UIManager.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;
using Scripts::Managers::ButtonManager;
using Scripts::Managers::UIManager;

namespace {

// The lives box at the top left, with the refill timer box tucked behind it: the timer is the
// earlier sibling, so the lives box covers it at its resting y and it shows below when it
// slides down.
void BuildLives(Scene& scene, SceneObject& canvas, UIManager& hud) {
    SceneObject& bar =
        MakeRect(scene, "LivesBar", canvas, {kTopLeft, kTopLeft, {40.0f, -40.0f}, {440.0f, 120.0f}});

    Image& timerBox =
        MakeBox(scene, "timer", bar, {kTop, {0.5f, 0.5f}, {0.0f, UIManager::kTimerHiddenY}, {320.0f, 76.0f}},
                Palette::kPanel, 38.0f);
    hud.timer = &timerBox.GetSceneObject();
    hud.timerText = &MakeLabel(scene, "timerText", timerBox.GetSceneObject(),
                               {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 4.0f}, {320.0f, 44.0f}}, "", 38.0f);

    Image& box = MakeBox(scene, "LivesBox", bar, {kTop, kTop, {0.0f, 0.0f}, {440.0f, 120.0f}},
                         Palette::kSolidPanel, 60.0f);
    for (int i = 0; i < 5; ++i) {
        const Place slot{
            {0.0f, 0.5f}, {0.5f, 0.5f}, {60.0f + 80.0f * static_cast<float>(i), 0.0f}, {80.0f, 80.0f}};
        Text& empty =
            MakeLabel(scene, "LifeSlot" + std::to_string(i), box.GetSceneObject(), slot, "\u2665", 72.0f);
        empty.colour = Palette::kSpent;
        // The icons open one by one once the lives are counted; until then the slots show empty.
        Text& icon = MakeLabel(scene, "mainLiveIcons[" + std::to_string(i) + "]", empty.GetSceneObject(),
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}}, "\u2665", 72.0f);
        icon.colour = Palette::kHeart;
        icon.GetSceneObject().SetActive(false);
        hud.mainLiveIcons[static_cast<std::size_t>(i)] = &icon.GetSceneObject();
    }
}

void BuildOutOfLivesPopup(Scene& scene, SceneObject& canvas, UIManager& hud, ButtonManager& buttons) {
    Image& card =
        MakeBox(scene, "outOfLivesPanel", canvas,
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 640.0f}}, Palette::kSolidPanel, 60.0f);
    card.raycastTarget = true;
    SceneObject& panel = card.GetSceneObject();
    panel.AddComponent<MenuKit::Popup>();
    MakeLabel(scene, "OutOfLivesTitle", panel, {kTop, kTop, {0.0f, -60.0f}, {800.0f, 120.0f}}, "OUT OF LIVES",
              84.0f);
    Text& heart = MakeLabel(scene, "OutOfLivesHeart", panel, {kTop, kTop, {0.0f, -170.0f}, {200.0f, 160.0f}},
                            "\u2665", 150.0f);
    heart.colour = Palette::kSpent;
    MakeLabel(scene, "OutOfLivesMessage", panel, {kTop, kTop, {0.0f, -340.0f}, {800.0f, 70.0f}},
              "A new life is on its way.", 44.0f);
    const Ref<ButtonManager> manager(&buttons);
    const Ref<Transform> panelTransform(&panel.GetTransform());
    MakeButton(scene, "CloseButton", panel, {kBottom, kBottom, {0.0f, 50.0f}, {460.0f, 140.0f}}, "OK",
               Palette::kCalm, [manager, panelTransform] {
                   if (manager && panelTransform) {
                       manager->CloseButton(*panelTransform);
                   }
               });
    panel.SetActive(false);
    hud.outOfLivesPanel = &panel;
}

}  // namespace

void BuildMainScreenContent(Scene& scene) {
    BuildStationScenery(scene);

    auto& buttons = scene.CreateObject("ButtonManager").AddComponent<ButtonManager>();
    const Ref<ButtonManager> manager(&buttons);

    SceneObject& canvas = MakeCanvas(scene, "Canvas");
    auto& audio = canvas.AddComponent<AudioSource>();
    audio.clip = GameClips::Get().starChime;
    auto& hud = canvas.AddComponent<UIManager>();
    hud.onMainUI = true;
    hud.starSound = GameClips::Get().starChime;
    hud.winSound = GameClips::Get().winJingle;

    BuildLives(scene, canvas, hud);

    Image& moneyPill =
        MakeBox(scene, "MoneyBox", canvas, {kTopRight, kTopRight, {-40.0f, -40.0f}, {360.0f, 120.0f}},
                Palette::kSolidPanel, 60.0f);
    hud.moneyTexts.emplace_back(&MakeLabel(scene, "moneyTexts[0]", moneyPill.GetSceneObject(),
                                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 100.0f}}, "$0",
                                           64.0f));

    MakeLabel(scene, "Title", canvas, {kTop, kTop, {0.0f, -230.0f}, {1000.0f, 170.0f}}, kGameTitle, 136.0f);
    MakeLabel(scene, "Tagline", canvas, {kTop, kTop, {0.0f, -390.0f}, {1000.0f, 60.0f}},
              "Draw the routes. Deliver everyone.", 44.0f);

    // The main screen's copy hears no level signal, so its label is filled from the saved level
    // when the scene is built.
    const int currentLevel = Engine::Current().Store().GetInt("currentLevel", 0);
    Image& levelPill = MakeBox(scene, "LevelBox", canvas,
                               {kBottom, kBottom, {0.0f, 420.0f}, {480.0f, 100.0f}}, Palette::kPill, 50.0f);
    hud.levelTexts.emplace_back(&MakeLabel(scene, "levelTexts[0]", levelPill.GetSceneObject(),
                                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 90.0f}},
                                           "LEVEL " + std::to_string(currentLevel + 1), 60.0f));
    MakeButton(scene, "PlayButton", canvas, {kBottom, kBottom, {0.0f, 200.0f}, {640.0f, 190.0f}}, "PLAY",
               Palette::kGo, CallOn(manager, &ButtonManager::PlayButton));

    BuildOutOfLivesPopup(scene, canvas, hud, buttons);
}

}  // namespace Tollmere::Content
