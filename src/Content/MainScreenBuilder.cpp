/*
 * Puts the main screen together: the scenery, the button manager, and a canvas that carries the
 * interface manager and the visible controls. Both managers are made before the controls, because
 * the builders called afterwards store widgets in them and bind presses to them. Children added
 * later to the canvas draw over earlier ones, so the order of the calls also settles what covers
 * what.
 */
#include <string>

#include "Content/GameClips.h"
#include "Content/InterfaceBuilders.h"
#include "Content/InterfaceWidgets.h"
#include "Content/MainScreenInterface.h"
#include "Content/StationScenery.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Engine/Engine.h"
#include "Platform/MenuKit/Popup.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Managers/ButtonManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/UIManager.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;
using Scripts::Managers::ButtonManager;
using Scripts::Managers::UIManager;

namespace {

void BuildOutOfLivesPopup(Scene& scene, SceneObject& canvas, UIManager& hud, ButtonManager& buttons) {
    // Modal: nothing behind it, a level button or Play, takes a press while it shows.
    SceneObject& backdrop = MakeModalPanel(scene, "OutOfLivesBackdrop", canvas);
    // Backdrop and card both start hidden. The backdrop is made first so that it lies under the
    // card.
    backdrop.SetActive(false);
    Image& card =
        MakeBox(scene, "outOfLivesPanel", canvas,
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 640.0f}}, Palette::kSolidPanel, 60.0f);
    card.raycastTarget = true;
    SceneObject& panel = card.GetSceneObject();
    // The popup is told of its backdrop here; the interface manager is given the panel alone.
    panel.AddComponent<MenuKit::Popup>().backdrop = &backdrop;
    MakeLabel(scene, "OutOfLivesTitle", panel, {kTop, kTop, {0.0f, -60.0f}, {800.0f, 120.0f}}, "OUT OF LIVES",
              84.0f);
    Text& heart = MakeLabel(scene, "OutOfLivesHeart", panel, {kTop, kTop, {0.0f, -170.0f}, {200.0f, 160.0f}},
                            "\u2665", 150.0f);
    heart.colour = Palette::kSpent;
    MakeLabel(scene, "OutOfLivesMessage", panel, {kTop, kTop, {0.0f, -340.0f}, {800.0f, 70.0f}},
              "A new life is on its way.", 44.0f);
    // The press comes long after this function has returned, so the handler holds its own Refs and
    // tests both before use.
    const Ref<ButtonManager> manager(&buttons);
    const Ref<Transform> panelTransform(&panel.GetTransform());
    MakeButton(scene, "CloseButton", panel, {kBottom, kBottom, {0.0f, 50.0f}, {460.0f, 140.0f}}, "OK",
               Palette::kCalm, [manager, panelTransform] {
                   if (manager && panelTransform) {
                       manager->CloseButton(*panelTransform);
                   }
               });
    // Switched off once its contents are in place.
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

    BuildTopBar(scene, canvas, hud, buttons);
    BuildAudioSwitches(scene, canvas);

    // The main screen's copy hears no level signal, so its label is filled from the saved level
    // when the scene is built.
    const int currentLevel = Scripts::Managers::GameManager::SavedCurrentLevel(scene.GetEngine().Store());
    // The saved level counts from 0 and the label from 1, so a saved 0 reads LEVEL 1.
    Text& level =
        MakeLabel(scene, "levelTexts[0]", canvas, {kBottom, kBottom, {0.0f, 455.0f}, {600.0f, 56.0f}},
                  "LEVEL " + std::to_string(currentLevel + 1), 44.0f);
    level.bestFit = true;
    hud.levelTexts.emplace_back(&level);
    BuildUpgradeButtons(scene, canvas, buttons);
    BuildLevelList(scene, canvas, buttons);
    MakeButton(scene, "PlayButton", canvas, {kBottom, kBottom, {0.0f, 40.0f}, {560.0f, 150.0f}}, "PLAY",
               Palette::kGo, CallOn(manager, &ButtonManager::PlayButton));

    // Built after the list and Play, so that its backdrop lies over them and takes their presses.
    BuildOutOfLivesPopup(scene, canvas, hud, buttons);
    // Last on the canvas, so that flying coins pass over the other controls.
    BuildCoinLayer(scene, canvas);
}

}  // namespace Tollmere::Content
