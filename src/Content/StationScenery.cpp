/*
 * Creates the main screen's camera and a flat ground box, and leaves both in the scene passed in.
 */
#include "Content/StationScenery.h"

#include <string>

#include "Platform/Core/Scene.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshRenderer.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;

namespace {

constexpr glm::vec4 kGrass{0.42f, 0.66f, 0.38f, 1.0f};

// Size goes to the mesh and not to the transform, whose scale is left untouched.
SceneObject& AddShape(Scene& scene, std::string name, SceneObject* parent, MeshShape shape,
                      glm::vec3 position, glm::vec3 size, glm::vec4 colour) {
    SceneObject& object = scene.CreateObject(std::move(name), parent);
    object.GetTransform().SetLocalPosition(position);
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.colour = colour;
    return object;
}

}  // namespace

void BuildStationScenery(Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    // High enough to see both tunnel mouths between the title and the buttons.
    cameraObject.GetTransform().SetPosition({0.0f, 27.0f, -13.0f});
    // Needs the position set first, as the direction is taken from there: 27 down and 12 along z,
    // a steep downward view.
    cameraObject.GetTransform().LookAt(glm::vec3(0.0f, 0.0f, -1.0f));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 50.0f;
    camera.backgroundColour = {0.62f, 0.8f, 0.92f, 1.0f};

    // Sits half its 0.5 thickness below zero, so a box centred on its position has its top at y =
    // 0.
    AddShape(scene, "Ground", nullptr, MeshShape::Box, {0.0f, -0.25f, 0.0f}, {40.0f, 0.5f, 100.0f}, kGrass);
}

}  // namespace Tollmere::Content
