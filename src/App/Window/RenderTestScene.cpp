/*
 * Fills a scene with fixed objects at chosen places, so that one picture exercises meshes, a line,
 * particles and interface elements. Build only creates objects and sets their components' fields;
 * drawing and running the scene are left to the caller. The marker box and the route take their
 * colour from the same train number.
 */
#include "App/Window/RenderTestScene.h"

#include "Content/TrainColours.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Tollmere::App::RenderTestScene {

using namespace Tollmere::Platform;
using Content::TrainColour;

namespace {

// The position goes to the transform but the size to the mesh itself. The mesh is returned so that
// a caller can set more on it, as the marker box does with its label.
MeshRenderer& AddShape(Scene& scene, const char* name, MeshShape shape, glm::vec3 position, glm::vec3 size,
                       glm::vec4 colour) {
    SceneObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.colour = colour;
    return mesh;
}

}  // namespace

void Build(Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    // Placed before it is aimed, since a target point gives a direction only from a known
    // position. The target lies 11 below and 8 ahead, so the view slopes down by about 54 degrees.
    cameraObject.GetTransform().SetPosition({0.0f, 11.0f, -7.0f});
    cameraObject.GetTransform().LookAt(glm::vec3(0.0f, 0.0f, 1.0f));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 50.0f;

    // Centred at y -0.25 and 0.5 high, the board has its top at y 0. The other shapes sit at half
    // their height, such as the capsule at 0.8 with height 1.6, so they stand on it.
    AddShape(scene, "Board", MeshShape::Box, {0.0f, -0.25f, 1.0f}, {7.0f, 0.5f, 11.0f},
             {0.3f, 0.34f, 0.4f, 1.0f});
    // Mirrored (a negative width), as a flipped shape in a level may be: it must still show its
    // lit outside, not its inside.
    AddShape(scene, kMarkerName, MeshShape::Box, {1.5f, 0.4f, 2.0f}, {-1.4f, 0.8f, 2.2f},
             TrainColour(kMarkerTrainNumber))
        .label = std::to_string(kMarkerTrainNumber);
    AddShape(scene, "Cylinder", MeshShape::Cylinder, {-1.8f, 0.5f, 2.5f}, {1.0f, 1.0f, 1.0f}, TrainColour(3));
    AddShape(scene, "Capsule", MeshShape::Capsule, {-1.8f, 0.8f, -1.0f}, {0.6f, 1.6f, 0.6f}, TrainColour(4));
    AddShape(scene, "Sphere", MeshShape::Sphere, {1.8f, 0.5f, -1.5f}, {1.0f, 1.0f, 1.0f}, TrainColour(5));

    SceneObject& route = scene.CreateObject("Route");
    auto& line = route.AddComponent<LineRenderer>();
    line.colour = TrainColour(kMarkerTrainNumber);
    line.width = 0.3f;
    // The box reaches z 3.1 (2.0 plus half of 2.2), so the route starts just beyond its end.
    const glm::vec3 points[] = {
        {1.5f, 0.0f, 3.3f}, {1.5f, 0.0f, 5.0f}, {-0.5f, 0.0f, 5.5f}, {-2.5f, 0.0f, 4.5f}};
    // Sized first so that the indices set below exist; this count and the loop's bound must both
    // match the array.
    line.SetPositionCount(4);
    for (int i = 0; i < 4; ++i) {
        line.SetPosition(i, points[i]);
    }

    SceneObject& burst = scene.CreateObject("Burst");
    burst.GetTransform().SetPosition({0.0f, 1.0f, 0.5f});
    auto& effect = burst.AddComponent<ParticleEffect>();
    effect.style = ParticleStyle::Confetti;
    effect.duration = 60.0f;
    effect.particleCount = 40;

    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>().Stretch();
    SceneObject& panel = scene.CreateObject("TopPanel", &canvasObject);
    auto& panelRect = panel.AddComponent<RectTransform>();
    // Both anchors meet at the canvas's top centre and the pivot is the panel's own top centre, so
    // the panel spans from 40 to 190 units below the top edge.
    panelRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    panelRect.pivot = {0.5f, 1.0f};
    panelRect.anchoredPosition = {0.0f, -40.0f};
    panelRect.SetSize(700.0f, 150.0f);
    auto& panelImage = panel.AddComponent<Image>();
    panelImage.colour = {0.1f, 0.12f, 0.18f, 0.85f};
    panelImage.cornerRadius = 40.0f;
    SceneObject& title = scene.CreateObject("TitleText", &panel);
    // As a child of the panel, the title stretches over the panel's area rather than the whole
    // canvas.
    title.AddComponent<RectTransform>().Stretch();
    auto& text = title.AddComponent<Text>();
    text.text = "LEVEL 1";
    text.bold = true;
    text.fontSize = 72.0f;
}

}  // namespace Tollmere::App::RenderTestScene
