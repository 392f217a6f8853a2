/*
 * Puts the daily button under the scene's Canvas object, and a separate panel for the wait while a
 * level is made. The DailyButton component ties them together: it is handed the source, the streak
 * text and the panel, and clicks are routed to its Press. The canvas has to exist beforehand;
 * without one, nothing is built.
 */
#include "Content/InterfaceBuilders.h"
#include "Content/InterfaceWidgets.h"
#include "Platform/Core/Scene.h"
#include "Platform/UI/Button.h"
#include "Scripts/Objects/DailyButton.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;

void BuildDailyButton(Scene& scene, Scripts::Objects::DailyLevelSource& source) {
    SceneObject* canvas = scene.Find("Canvas");
    if (!canvas) {
        return;
    }
    // On the left under the money and the collect button, clear of the station's trains.
    Button& button =
        MakeButton(scene, "DailyButton", *canvas, {kTopLeft, kTopLeft, {40.0f, -430.0f}, {300.0f, 170.0f}},
                   "", Palette::kGold, [] {});
    SceneObject& object = button.GetSceneObject();
    MakeLabel(scene, "DailyTitle", object, {kTop, kTop, {0.0f, -14.0f}, {280.0f, 90.0f}}, "DAILY", 64.0f);
    Text& streak = MakeLabel(scene, "DailyStreak", object, {kBottom, kBottom, {0.0f, 14.0f}, {280.0f, 56.0f}},
                             "STREAK 0", 40.0f);
    streak.bestFit = true;

    auto& daily = object.AddComponent<Scripts::Objects::DailyButton>();
    // The component gets the address of the caller's object, so the source must live as long as
    // the button can use it.
    daily.source = &source;
    daily.streakText = &streak;
    // Its own holder, as the scene loader's: the panel's canvas covers the screen, not the button.
    SceneObject& panel = BuildLoadingPanel(scene, scene.CreateObject("DailyMaking"), "MAKING TODAY'S LEVEL");
    daily.makingPanel = &panel;
    Transform& panelTransform = panel.GetTransform();
    // The builder returns only the panel's root, so the text is found by its child's name.
    for (std::size_t i = 0; i < panelTransform.ChildCount(); ++i) {
        SceneObject& child = panelTransform.GetChild(i)->GetSceneObject();
        if (child.Name() == "Loading") {
            daily.makingText = child.GetComponent<Text>();
        }
    }
    button.RemoveAllListeners();
    // The Ref is tested on each click, so a click after the component has gone does nothing.
    button.AddListener([dailyRef = Ref<Scripts::Objects::DailyButton>(&daily)] {
        if (dailyRef) {
            dailyRef->Press();
        }
    });
}

}  // namespace Tollmere::Content
