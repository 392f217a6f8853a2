#include "Content/StationScenery.h"

#include <string>

#include "Content/LevelMeshes.h"
#include "Platform/Core/Scene.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Palette.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;

namespace {

constexpr glm::vec4 kGrass{0.42f, 0.66f, 0.38f, 1.0f};
constexpr glm::vec4 kPlatform{0.78f, 0.76f, 0.72f, 1.0f};
constexpr glm::vec4 kBallast{0.45f, 0.4f, 0.36f, 1.0f};
constexpr glm::vec4 kSteel{0.62f, 0.64f, 0.68f, 1.0f};
constexpr glm::vec4 kRoof{0.36f, 0.46f, 0.6f, 1.0f};

constexpr float kTrackX = 2.6f;
constexpr float kTrackLength = 30.0f;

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

void BuildRail(Scene& scene, SceneObject& station, int index, float x) {
    SceneObject& bed = AddShape(scene, "Rail" + std::to_string(index), &station, MeshShape::Box,
                                {x, 0.05f, 0.0f}, {1.8f, 0.1f, kTrackLength}, kBallast);
    for (const float side : {-0.55f, 0.55f}) {
        AddShape(scene, "Steel", &bed, MeshShape::Box, {side, 0.1f, 0.0f}, {0.14f, 0.12f, kTrackLength},
                 kSteel);
    }
}

// A locomotive and its wagons in the colour of a train number, nose towards +Z.
void BuildStandingTrain(Scene& scene, SceneObject& station, int number, glm::vec3 nose, int wagons) {
    const glm::vec4 colour = TrainColour(number);
    SceneObject& train = scene.CreateObject("StationTrain" + std::to_string(number), &station);
    train.GetTransform().SetLocalPosition(nose);
    AddShape(scene, "Locomotive", &train, MeshShape::Box, {0.0f, 0.85f, -1.6f}, {1.5f, 1.4f, 3.2f}, colour)
        .GetComponent<MeshRenderer>()
        ->label = std::to_string(number);
    for (int i = 0; i < wagons; ++i) {
        const float z = -4.9f - 3.1f * static_cast<float>(i);
        AddShape(scene, "Wagon", &train, MeshShape::Box, {0.0f, 0.75f, z}, {1.4f, 1.2f, 2.8f},
                 Lighter(colour));
    }
}

}  // namespace

void BuildStationScenery(Scene& scene) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().SetPosition({0.0f, 19.0f, -15.0f});
    cameraObject.GetTransform().LookAt(glm::vec3(0.0f, 0.0f, 1.5f));
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 50.0f;
    camera.backgroundColour = {0.62f, 0.8f, 0.92f, 1.0f};

    SceneObject& station = scene.CreateObject("Station");
    AddShape(scene, "Ground", &station, MeshShape::Box, {0.0f, -0.25f, 0.0f}, {16.0f, 0.5f, 36.0f}, kGrass);
    AddShape(scene, "Platform", &station, MeshShape::Box, {0.0f, 0.3f, 0.5f}, {2.4f, 0.6f, 14.0f}, kPlatform);
    // A canopy on four posts over the platform.
    for (const float z : {-1.5f, 2.5f}) {
        for (const float x : {-0.7f, 0.7f}) {
            AddShape(scene, "Post", &station, MeshShape::Cylinder, {x, 1.6f, z}, {0.2f, 2.0f, 0.2f}, kSteel);
        }
    }
    AddShape(scene, "Canopy", &station, MeshShape::Box, {0.0f, 2.7f, 0.5f}, {2.6f, 0.2f, 5.0f}, kRoof);
    BuildRail(scene, station, 0, -kTrackX);
    BuildRail(scene, station, 1, kTrackX);
    BuildStandingTrain(scene, station, 1, {-kTrackX, 0.0f, 6.0f}, 2);
    BuildStandingTrain(scene, station, 2, {kTrackX, 0.0f, 3.0f}, 1);
}

}  // namespace Tollmere::Content
