/*
 * Builds the scene objects of one train and wires its controllers to them. The train's root
 * carries the driving, path and collision controllers, the body and the route line; a holder below
 * it carries the locomotive and the wagons, with the grab hint and the crash effect beside that
 * holder. Sizes, layers and forces come from the scene values, while number, place, heading,
 * wagons and fixed route come from the train's definition. The points of a fixed route hang from
 * the level's root instead, so they stay where they are when the train moves.
 */
#include <string>

#include "Content/LevelBoardBuilder.h"
#include "Content/LevelGeometry.h"
#include "Content/LevelMeshes.h"
#include "Content/LevelPieceLooks.h"
#include "Content/TrainColours.h"
#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/RigidBody.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Scripts/Controllers/PathController.h"
#include "Scripts/Controllers/Physics/VehicleCollisionController.h"
#include "Scripts/Controllers/Physics/WagonCollisionController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Controllers/WagonController.h"
#include "Scripts/Objects/GrabHintStroke.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;
using namespace Tollmere::Scripts::Controllers;

namespace {

// Height of the hint above the top of the locomotive's box.
constexpr float kHintLift = 0.16f;
constexpr float kHintRing = 0.9f;
constexpr glm::vec4 kHintGlow{1.0f, 1.0f, 1.0f, 0.55f};
constexpr glm::vec4 kFingerColour{1.0f, 0.84f, 0.7f, 1.0f};
// Used for the row of dots and for the finger's stroke alike, so that both cover the same stretch.
constexpr float kStrokeLength = 1.6f;
constexpr int kStrokeDots = 4;
// The route is laid as track: rails this far apart at their outer edges, sleepers this often.
constexpr float kTrackWidth = 0.42f;
constexpr float kSleeperSpacing = 0.24f;

// The box is placed by its centre, so half its height is added to the ride height. With the
// default locomotive that is 0.05 + 0.3 = 0.35, and the box reaches from 0.05 to 0.65 above the
// board.
void AddTrainBox(SceneObject& object, glm::vec3 size, float rideHeight) {
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0.0f, rideHeight + size.y * 0.5f, 0.0f});
    box.SetTrigger(true);
}

// The locomotive is given no position of its own, so it stands at the holder's origin, the point
// the wagons are measured from.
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

// The index counts from 0 and must be below the number of wagons, as it is used unchecked; the
// names count from 1. At the default waypoint spacing of 0.5 the wagons stand 1.5 apart: index 0
// at z = -1.5, index 1 at z = -3.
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
    // Each seat becomes an empty child of the wagon, placed in the wagon's own space so that it
    // travels along. The names follow the order of the seat list, from 0.
    for (std::size_t s = 0; s < seats.size(); ++s) {
        scene.CreateObject("Seat " + std::to_string(s), &wagon).GetTransform().SetLocalPosition(seats[s]);
    }
}

// Hidden until the level asks for it: a ring pulsing on the locomotive, the dots of a short
// stroke ahead of it, and a finger that presses on the train and draws that stroke.
MeshRenderer& BuildGrabHint(SceneObject& root, const LevelSceneValues& values) {
    Scene& scene = root.GetScene();
    SceneObject& hint = scene.CreateObject("GrabHint", &root);
    // With the default sizes this is 0.05 + 0.6 + 0.16 = 0.81 above the board.
    hint.GetTransform().SetLocalPosition(
        {0.0f, values.rideHeight + values.locomotiveSize.y + kHintLift, 0.0f});
    MeshRenderer& ring = hint.AddComponent<MeshRenderer>();
    ring.shape = MeshShape::Disc;
    ring.size = {kHintRing, 0.0f, kHintRing};
    // The drop goes into the offset, so it lowers the drawing and leaves the object where it is:
    // 0.81 - 0.55 = 0.26 by default.
    ring.offset = {0.0f, -values.meshDrop, 0.0f};
    ring.colour = kHintGlow;
    for (int dot = 1; dot <= kStrokeDots; ++dot) {
        // Counting from 1 keeps a dot off the ring's centre: the four fall at 0.4, 0.8, 1.2 and
        // 1.6. The casts keep the division from being done in whole numbers.
        const float along = kStrokeLength * static_cast<float>(dot) / static_cast<float>(kStrokeDots);
        // glm's quaternion constructor takes w first, so 1, 0, 0, 0 is no rotation.
        ring.parts.push_back(MeshPart{MeshShape::Disc,
                                      {0.16f, 0.02f, 0.16f},
                                      {0.0f, -values.meshDrop, along},
                                      glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                      kHintGlow});
    }

    // A child of the hint, so that it is shown and hidden together with the ring.
    SceneObject& finger = scene.CreateObject("Finger", &hint);
    MeshRenderer& hand = finger.AddComponent<MeshRenderer>();
    // Its tip on the object's origin; the finger leans back and up from it to the hand.
    hand.shape = MeshShape::Sphere;
    hand.size = glm::vec3(0.2f);
    // 0.1 is half the sphere's size, which rests its underside at the object's height before the
    // drop.
    hand.offset = {0.0f, 0.1f - values.meshDrop, 0.0f};
    hand.colour = kFingerColour;
    // Seen from above it is a hand pointing along the stroke: the finger low over the board
    // with the tip forward, the back of the hand behind it and the thumb at its side.
    const glm::quat lean = glm::angleAxis(glm::radians(-72.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    // The lean turns the upright y axis to about (0, 0.31, -0.95): mostly backwards, away from the
    // stroke, and a little up.
    hand.parts.push_back(MeshPart{MeshShape::Capsule,
                                  {0.2f, 0.72f, 0.2f},
                                  {0.0f, 0.2f - values.meshDrop, -0.32f},
                                  lean,
                                  kFingerColour});
    hand.parts.push_back(MeshPart{MeshShape::Sphere,
                                  {0.5f, 0.3f, 0.56f},
                                  {0.0f, 0.34f - values.meshDrop, -0.8f},
                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                  kFingerColour});
    // The right-hand factor acts first: the thumb leans back like the finger and is then tipped
    // about z towards positive x, the side it is placed on.
    const glm::quat thumb = glm::angleAxis(glm::radians(-60.0f), glm::vec3(0.0f, 0.0f, 1.0f)) * lean;
    hand.parts.push_back(MeshPart{MeshShape::Capsule,
                                  {0.16f, 0.4f, 0.16f},
                                  {0.26f, 0.28f - values.meshDrop, -0.62f},
                                  thumb,
                                  kFingerColour});
    auto& stroke = finger.AddComponent<Scripts::Objects::GrabHintStroke>();
    stroke.stroke = {0.0f, 0.0f, kStrokeLength};
    hint.SetActive(false);
    return ring;
}

// Board points are [x, z], so the y of a route point goes into the object's z. The controller gets
// the points in route order, and an empty route adds none.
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
    // Heading 0 faces along positive z and 90 along positive x. The holder inherits this turn,
    // which keeps the wagons behind the locomotive at any heading.
    root.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(train.headingDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));

    auto& vehicle = root.AddComponent<VehicleController>();
    vehicle.trainID = train.number;
    vehicle.hasStaticPath = train.HasStaticRoute();
    auto& path = root.AddComponent<PathController>();
    // Both fields take a bit mask, not a layer number: by default layer 8 gives 256 and layer 9
    // gives 512. The bare number 8 would pick layer 3.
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
    line.width = kTrackWidth;
    line.style = LineStyle::Track;
    line.sleeperSpacing = kSleeperSpacing;

    SceneObject& holder = scene.CreateObject("Holder", &root);
    BuildLocomotive(holder, values, train);
    for (std::size_t i = 0; i < train.wagons.size(); ++i) {
        BuildWagon(holder, values, train, i);
    }

    // The controller keeps the address of the ring's renderer, which sits on the hint's top
    // object.
    path.grabHint = &BuildGrabHint(root, values);

    SceneObject& crash = scene.CreateObject("CrashEffect", &root);
    // Half way up the locomotive's box, 0.35 by default, the same height as the centre of its
    // collider.
    crash.GetTransform().SetLocalPosition({0.0f, values.rideHeight + values.locomotiveSize.y * 0.5f, 0.0f});
    auto& effect = crash.AddComponent<ParticleEffect>();
    effect.style = ParticleStyle::Explosion;
    effect.colour = colour;
    // Starts switched off; the vehicle controller is handed the object itself, through which it
    // can be switched on.
    crash.SetActive(false);
    vehicle.crashEffect = &crash;

    BuildStaticRoute(levelRoot, train, path);
}

}  // namespace Tollmere::Content
