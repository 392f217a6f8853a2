#include "Content/InterfaceBuilders.h"
#include "Content/InterfaceWidgets.h"
#include "Platform/Core/Scene.h"
#include "Platform/UI/Canvas.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;

namespace {
// Above every other canvas of a scene, so the panel covers the whole screen while it shows.
constexpr int kLoadingSortOrder = 1000;
}  // namespace

SceneObject& BuildLoadingPanel(Scene& scene, SceneObject& parent, const char* message) {
    SceneObject& canvas = MakeCanvas(scene, "LoadingCanvas");
    canvas.SetParent(&parent);
    canvas.GetComponent<Canvas>()->sortOrder = kLoadingSortOrder;

    SceneObject& panel = MakeFill(scene, "loadingPanel", canvas);
    auto& backdrop = panel.AddComponent<Image>();
    backdrop.colour = Palette::kSolidPanel;
    // Presses meanwhile land on the panel, not on the scene being left.
    backdrop.raycastTarget = true;

    MakeLabel(scene, "Title", panel, {kCentre, kCentre, {0.0f, 260.0f}, {1000.0f, 170.0f}}, kGameTitle,
              136.0f);
    // A little train of the game's colours: a locomotive and two wagons.
    const glm::vec4 colours[] = {Palette::kWarn, Palette::kGo, Palette::kCalm};
    for (int i = 0; i < 3; ++i) {
        const float x = -200.0f + 200.0f * static_cast<float>(i);
        MakeBox(scene, "Car " + std::to_string(i + 1), panel, {kCentre, kCentre, {x, 0.0f}, {170.0f, 110.0f}},
                colours[i], 28.0f);
    }
    Text& loading = MakeLabel(scene, "Loading", panel, {kCentre, kCentre, {0.0f, -200.0f}, {1000.0f, 80.0f}},
                              message, 56.0f);
    loading.colour = Palette::kGold;

    panel.SetActive(false);
    return panel;
}

}  // namespace Tollmere::Content
