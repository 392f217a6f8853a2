#include <string>

#include "Content/LevelBoardBuilder.h"
#include "Content/LevelGeometry.h"
#include "Content/LevelMeshes.h"
#include "Content/LevelPieceLooks.h"
#include "Content/TrainColours.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Scene.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/RigidBody.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Scripts/Controllers/PathController.h"
#include "Scripts/Controllers/Physics/VehicleCollisionController.h"
#include "Scripts/Controllers/Physics/WagonCollisionController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Controllers/WagonController.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;
using namespace Tollmere::Scripts::Controllers;

namespace {

constexpr glm::vec3 kGrabHintSize{0.6f};
constexpr float kGrabHintLift = 0.5f;
constexpr float kLineWidth = 0.25f;

void AddTrainBox(SceneObject& object, glm::vec3 size, float rideHeight) {
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0.0f, rideHeight + size.y * 0.5f, 0.0f});
    box.SetTrigger(true);
}

SceneObject& BuildLocomotive(SceneObject& holder, const LevelSceneValues& values,
                             const TrainDefinition& train) {
    SceneObject& locomotive = holder.GetScene().CreateObject("Locomotive", &holder);
    locomotive.SetTag("Player");
    locomotive.SetLayer(values.trainLayer);
    AddTrainBox(locomotive, values.locomotiveSize, values.rideHeight);
    MeshRenderer& mesh = locomotive.AddComponent<MeshRenderer>();
    DressLocomotive(mesh, values, values.locomotiveSize, values.rideHeight, TrainColour(train.number));
    mesh.label = std::to_string(train.number);
    // Parked in its end stop, the train's number steps up clear of the stop's.
    mesh.labelGivesWay = true;
    return locomotive;
}

void BuildWagon(SceneObject& holder, const LevelSceneValues& values, const TrainDefinition& train,
                std::size_t index) {
    Scene& scene = holder.GetScene();
    SceneObject& wagon = scene.CreateObject("Wagon " + std::to_string(index + 1), &holder);
    wagon.SetTag("Wagon");
    wagon.SetLayer(values.trainLayer);
    // In the holder's space, which turns with the train: straight behind the locomotive.
    wagon.GetTransform().SetLocalPosition(
        {0.0f, 0.0f, -values.WagonSpacing() * static_cast<float>(index + 1)});
    wagon.AddComponent<WagonController>();
    wagon.AddComponent<Physics::WagonCollisionController>();
    AddTrainBox(wagon, values.wagonSize, values.rideHeight);
    const std::vector<glm::vec3>& seats = train.wagons[index].seats;
    DressWagon(wagon.AddComponent<MeshRenderer>(), values, values.wagonSize, values.rideHeight,
               TrainColour(train.number), seats);
    for (std::size_t s = 0; s < seats.size(); ++s) {
        scene.CreateObject("Seat " + std::to_string(s), &wagon).GetTransform().SetLocalPosition(seats[s]);
    }
}

void BuildStaticRoute(SceneObject& levelRoot, const TrainDefinition& train, PathController& path) {
    for (std::size_t k = 0; k < train.route.size(); ++k) {
        SceneObject& point = levelRoot.GetScene().CreateObject(
            "StaticPath " + std::to_string(train.number) + " " + std::to_string(k), &levelRoot);
        point.GetTransform().SetLocalPosition(
            {train.route[k].x, PathController::kDrawnHeight, train.route[k].y});
        path.staticPaths.emplace_back(&point.GetTransform());
    }
}

}  // namespace

void BuildTrain(SceneObject& levelRoot, const LevelSceneValues& values, const TrainDefinition& train) {
    Scene& scene = levelRoot.GetScene();
    TemplateRegistry& templates = scene.GetEngine().Templates();
    const glm::vec4 colour = TrainColour(train.number);

    SceneObject& root = scene.CreateObject("Train " + std::to_string(train.number), &levelRoot);
    root.SetLayer(values.trainLayer);
    root.GetTransform().SetLocalPosition({train.position.x, 0.0f, train.position.y});
    root.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(train.headingDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));

    auto& vehicle = root.AddComponent<VehicleController>();
    vehicle.trainID = train.number;
    vehicle.hasStaticPath = train.HasStaticRoute();
    auto& path = root.AddComponent<PathController>();
    path.layerMask = LevelSceneValues::MaskOf(values.boardLayer);
    path.stopLayer = LevelSceneValues::MaskOf(values.endStopLayer);
    path.emptyObject = templates.Load("Spawnables/Empty");
    path.wayPoint = templates.Load("Spawnables/WayPoint");
    path.spaceBetweenWayPoints = values.spaceBetweenWayPoints;
    auto& collisions = root.AddComponent<Physics::VehicleCollisionController>();
    collisions.explosionForce = values.explosionForce;
    collisions.explosionRadius = values.explosionRadius;
    collisions.upwardsModifier = values.upwardsModifier;
    // The whole train is carried by its root's body, moved to each waypoint in turn.
    auto& body = root.AddComponent<RigidBody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& line = root.AddComponent<LineRenderer>();
    line.colour = colour;
    line.width = kLineWidth;

    SceneObject& holder = scene.CreateObject("Holder", &root);
    BuildLocomotive(holder, values, train);
    for (std::size_t i = 0; i < train.wagons.size(); ++i) {
        BuildWagon(holder, values, train, i);
    }

    // Hidden until the level asks for the hint.
    SceneObject& hint = scene.CreateObject("GrabHint", &root);
    hint.GetTransform().SetLocalPosition(
        {0.0f, values.rideHeight + values.locomotiveSize.y + kGrabHintLift, 0.0f});
    MeshRenderer& hintMesh = hint.AddComponent<MeshRenderer>();
    hintMesh.shape = MeshShape::Sphere;
    hintMesh.size = kGrabHintSize;
    hintMesh.offset = {0.0f, -values.meshDrop, 0.0f};
    hintMesh.colour = {1.0f, 1.0f, 1.0f, 0.6f};
    hint.SetActive(false);
    path.grabHint = &hintMesh;

    SceneObject& crash = scene.CreateObject("CrashEffect", &root);
    crash.GetTransform().SetLocalPosition({0.0f, values.rideHeight + values.locomotiveSize.y * 0.5f, 0.0f});
    auto& effect = crash.AddComponent<ParticleEffect>();
    effect.style = ParticleStyle::Explosion;
    effect.colour = colour;
    crash.SetActive(false);
    vehicle.crashEffect = &crash;

    BuildStaticRoute(levelRoot, train, path);
}

}  // namespace Tollmere::Content
