/*
 * Fills scenes 0, 1 and 2 with their objects through builder functions that RegisterScenes hands
 * to the engine. The scene builders put the signals and the event system in first, then the
 * managers a screen needs and its content. The daily source carries a choice from the main screen
 * to level play: BuildMainScreen clears it and hands it to the button, and BuildLevelPlay plays
 * the layout it finds there, or the ordinary levels when there is none.
 */
#include "Content/SceneBuilders.h"

#include "Content/DailyLayoutSource.h"
#include "Content/GameContent.h"
#include "Content/InterfaceBuilders.h"
#include "Content/LevelBuilder.h"
#include "Content/StationBuilder.h"
#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Input/EventSystem.h"
#include "Platform/Services/CalendarDay.h"
#include "Platform/UI/Text.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/HapticManager.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Managers/SceneLoader.h"
#include "Scripts/Managers/ShakeManager.h"
#include "Scripts/Managers/TimeManager.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"
#include "Scripts/Signals/LevelSignals.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;
using namespace Tollmere::Scripts;

void BuildSignals(Scene& scene) {
    SceneObject& signals = scene.CreateObject("Signals");
    signals.AddComponent<Signals::CoreGameSignals>();
    signals.AddComponent<Signals::IdleSignals>();
    signals.AddComponent<Signals::LevelSignals>();
    signals.AddComponent<Signals::UISignals>();
}

void BuildEventSystem(Scene& scene) {
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
}

void BuildSceneLoader(Scene& scene) {
    SceneObject& loaderObject = scene.CreateObject("SceneLoader");
    auto& loader = loaderObject.AddComponent<Managers::SceneLoader>();
    // The panel is filled in after AddComponent has returned, so nothing that runs while the
    // component is being added can count on it.
    loader.loadingPanel = &BuildLoadingPanel(scene, loaderObject);
}

void BuildHapticManager(Scene& scene) {
    scene.CreateObject("HapticManager").AddComponent<Managers::HapticManager>();
}

namespace {

void BuildStartUp(Scene& scene) {
    BuildSignals(scene);
    BuildEventSystem(scene);
    BuildSceneLoader(scene);
    BuildHapticManager(scene);
}

// The two callers differ in `onMainUI`: true for the main screen, false for level play. The
// reference returned lets BuildLevelPlay add the layouts afterwards.
Managers::GameManager& BuildGameManager(Scene& scene, const GameContent& content, bool onMainUI) {
    auto& manager = scene.CreateObject("GameManager").AddComponent<Managers::GameManager>();
    manager.onMainUI = onMainUI;
    manager.passengerIncomeMultiplier = content.game.passengerIncomeMultiplier;
    return manager;
}

void BuildTimeManager(Scene& scene, const GameContent& content) {
    auto& lives = scene.CreateObject("TimeManager").AddComponent<Managers::TimeManager>();
    lives.liveCoolDown = content.game.liveCoolDown;
}

void BuildMainScreen(Scene& scene, const GameContent& content, DailyLayoutSource* daily) {
    // BuildLevelPlay takes the daily level whenever the source holds a made layout, so one kept
    // from an earlier visit would be played in place of the ordinary levels.
    if (daily) {
        daily->Forget();
    }
    BuildSignals(scene);
    BuildEventSystem(scene);
    BuildGameManager(scene, content, true);
    BuildSceneLoader(scene);
    BuildHapticManager(scene);
    BuildStation(scene, content.station);
    BuildMainScreenContent(scene);
    if (daily) {
        BuildDailyButton(scene, *daily);
    }
    // Last, so that in every save its handler, which flushes the store, runs after the station's
    // savers, which only set their keys: a save is on storage whole when the raise ends.
    BuildTimeManager(scene, content);
}

// The daily level alone, labelled with its date instead of a level number.
void BuildDailyLevelPlay(Scene& scene, const GameContent& content, Managers::GameManager& game,
                         const DailyLayoutSource& daily) {
    // The caller has checked for a layout but not for a day, so day 0 stands in if the source has
    // none.
    const int day = daily.MadeDay().value_or(0);
    game.dailyDay = day;
    // Dereferenced without a check: BuildLevelPlay calls this only when MadeLayout gives a layout.
    game.dailyLayout = &BuildLevelLayout(scene, content, *daily.MadeLayout());
    BuildLevelInterface(scene);
    // The label is looked up by name, so the interface has to be built before this. If the object
    // or its Text is absent, the scene is still built, with the label left as it was.
    if (SceneObject* label = scene.Find("levelTexts[0]")) {
        if (Text* text = label->GetComponent<Text>()) {
            text->text = "DAILY " + FormatCalendarDay(day);
        }
    }
}

void BuildLevelPlay(Scene& scene, const GameContent& content, const DailyLayoutSource* daily) {
    BuildSignals(scene);
    BuildEventSystem(scene);
    Managers::GameManager& game = BuildGameManager(scene, content, false);
    scene.CreateObject("LevelManager").AddComponent<Managers::LevelManager>();
    scene.CreateObject("ShakeManager").AddComponent<Managers::ShakeManager>();
    BuildHapticManager(scene);
    BuildSceneLoader(scene);
    // A null source and a source without a layout both fall through to the ordinary levels. The
    // early return leaves `levels` and `fakeLevels` unfilled, and the interface is built by the
    // daily builder instead.
    if (daily && daily->MadeLayout()) {
        BuildDailyLevelPlay(scene, content, game, *daily);
        return;
    }
    // Every layout is built, inactive; the game manager shows the one being played.
    for (const LevelLayout& layout : content.levels) {
        // Added in the order of the content, so a position in this list matches the same position
        // in `content.levels`.
        game.levels.emplace_back(&BuildLevelLayout(scene, content, layout));
    }
    for (const LevelLayout& layout : content.fakeLevels) {
        game.fakeLevels.emplace_back(&BuildLevelLayout(scene, content, layout));
    }
    BuildLevelInterface(scene);
}

}  // namespace

// The builders run later than this call and hold `content` by reference and `daily` as a plain
// pointer, so both must outlive the registered scenes. The source is asked for its layout when the
// level scene is built, not here.
void RegisterScenes(Engine& engine, const GameContent& content, DailyLayoutSource* daily) {
    engine.Scenes().Register(0, [](Scene& scene) { BuildStartUp(scene); });
    engine.Scenes().Register(1, [&content, daily](Scene& scene) { BuildMainScreen(scene, content, daily); });
    engine.Scenes().Register(2, [&content, daily](Scene& scene) { BuildLevelPlay(scene, content, daily); });
}

}  // namespace Tollmere::Content
