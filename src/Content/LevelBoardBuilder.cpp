/*
 * Builds a level's board as scene objects: a definition goes in, and placed, layered and coloured
 * objects hang from the given root. BuildLevelBoard runs the builders in turn, and each adds its
 * own children to that root. Board positions are flat [x, z] pairs that OnBoard lifts into space.
 * Boxes stand on the surface at y = 0, except the ground's, whose top is that surface. Positions
 * are set as local ones, so they match level coordinates only while the root stays at the origin,
 * unturned and unscaled.
 */
#include "Content/LevelBoardBuilder.h"

#include <cmath>
#include <string>

#include "Content/LevelCamera.h"
#include "Content/LevelMeshes.h"
#include "Content/LevelPieceLooks.h"
#include "Content/RingSpots.h"
#include "Content/TrainColours.h"
#include "Platform/Core/Scene.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/ParticleEffect.h"
#include "Scripts/Controllers/CameraController.h"
#include "Scripts/Controllers/EndStopController.h"
#include "Scripts/Controllers/StopController.h"
#include "Scripts/Spawners/Spawner.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;
using Scripts::Controllers::EndStopController;
using Scripts::Controllers::StopController;

namespace {

constexpr glm::vec4 kGroundColour{0.23f, 0.29f, 0.25f, 1.0f};
constexpr glm::vec4 kGroundRimColour{0.15f, 0.19f, 0.16f, 1.0f};
// Around the board's edge, beyond the ground, and how far below its top.
constexpr float kGroundRimWidth = 0.25f;
constexpr float kGroundRimDrop = 0.06f;
constexpr float kGroundRimHeight = 0.12f;
// Waiting passengers keep this far from the middle of their stop, where its number is drawn,
// and farther above and below it, as a number is taller than it is wide.
constexpr float kStopNumberClearance = 0.6f;
constexpr float kStopRingStretch = 1.2f;
// In the camera's own frame: ahead of it and a little below the centre of the view.
constexpr glm::vec3 kConfettiInView{0.0f, -2.0f, 7.0f};

// The second number of a board position is z, not height: {2, 3} becomes (2, 0, 3).
glm::vec3 OnBoard(glm::vec2 position, float y = 0.0f) {
    return {position.x, y, position.y};
}

// `bottom` is the height of the box's underside in the object's own space, so the centre goes half
// a height above it: a box 0.4 high with bottom 0 is centred at 0.2 and spans 0 to 0.4.
BoxCollider& AddBox(SceneObject& object, glm::vec3 size, float bottom, bool isTrigger) {
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0.0f, bottom + size.y * 0.5f, 0.0f});
    box.SetTrigger(isTrigger);
    return box;
}

void BuildCamera(SceneObject& root, const LevelSceneValues& values, const LevelDefinition& level) {
    const CameraPose pose = LevelCameraPose(level, values);
    SceneObject& object = root.GetScene().CreateObject("Camera", &root);
    object.GetTransform().SetLocalPosition(pose.position);
    object.GetTransform().SetLocalRotation(pose.rotation);
    auto& camera = object.AddComponent<Camera>();
    camera.fieldOfView = pose.fieldOfView;
    camera.isMain = true;
    // The win's confetti, the controller's first child: hidden until three stars are shown. It
    // bursts up from below the middle of the view.
    SceneObject& confetti = root.GetScene().CreateObject("Confetti", &object);
    confetti.GetTransform().SetLocalPosition(kConfettiInView);
    auto& effect = confetti.AddComponent<ParticleEffect>();
    effect.style = ParticleStyle::Confetti;
    effect.colour = {1.0f, 0.85f, 0.4f, 1.0f};
    effect.particleCount = 160;
    effect.duration = 3.0f;
    effect.drawOverInterface = true;  // over the win panel's dim backdrop
    confetti.SetActive(false);
    object.AddComponent<Scripts::Controllers::CameraController>();
}

void BuildGround(SceneObject& root, const LevelSceneValues& values, const BoardDefinition& board) {
    SceneObject& ground = root.GetScene().CreateObject("Ground", &root);
    ground.SetLayer(values.boardLayer);
    ground.GetTransform().SetLocalPosition(OnBoard(board.groundCentre));
    // groundSize is measured on the board, so its y is the depth along z.
    const glm::vec3 size{board.groundSize.x, values.groundThickness, board.groundSize.y};
    // Its top is the board surface, y = 0, where drawing rays land.
    AddBox(ground, size, -values.groundThickness, false);
    // A disc board shows as a round table; its box still catches every ray, and the route
    // clamps what lands past the rim.
    MeshRenderer& mesh = AddBoardMesh(ground, values, board.disc ? MeshShape::Cylinder : MeshShape::Box, size,
                                      -values.groundThickness, kGroundColour);
    // A darker rim a little below the edge frames a square board: four flat strips just outside
    // it, none of it under the ground, as a software rasteriser pays for hidden pixels too.
    if (board.disc) {
        return;
    }
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    // The rim's top lies kGroundRimDrop under the surface, and meshDrop lower still. With a
    // meshDrop of 0 the strip's centre is at -0.06 - 0.06 = -0.12 and its top at -0.06.
    const float y = -kGroundRimDrop - kGroundRimHeight * 0.5f - values.meshDrop;
    // Half the ground plus half a strip puts the strip's inner edge on the ground's edge: for a
    // ground 10 wide the centre is at 5.125 and the strip runs from 5 to 5.25. Offsets count from
    // the ground object, which already stands at groundCentre.
    const float reachX = (size.x + kGroundRimWidth) * 0.5f;
    const float reachZ = (size.z + kGroundRimWidth) * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        // The left and right strips run one rim width past the ground at both ends and so fill the
        // corners; the other pair keeps to the ground's width, so the strips meet without
        // overlapping.
        mesh.parts.push_back(MeshPart{MeshShape::Box,
                                      {kGroundRimWidth, kGroundRimHeight, size.z + 2.0f * kGroundRimWidth},
                                      {side * reachX, y, 0.0f},
                                      upright,
                                      kGroundRimColour});
        mesh.parts.push_back(MeshPart{MeshShape::Box,
                                      {size.x, kGroundRimHeight, kGroundRimWidth},
                                      {0.0f, y, side * reachZ},
                                      upright,
                                      kGroundRimColour});
    }
}

// The number ties a stop together: it names the object, becomes the controller's stopID, shows as
// the label and picks the colour that the stop shares with its passengers.
void BuildStop(SceneObject& root, const LevelSceneValues& values, const StopDefinition& definition) {
    Scene& scene = root.GetScene();
    SceneObject& stop = scene.CreateObject("Stop " + std::to_string(definition.number), &root);
    stop.SetTag("Stop");
    stop.SetLayer(values.stopLayer);
    stop.GetTransform().SetLocalPosition(OnBoard(definition.position));
    auto& controller = stop.AddComponent<StopController>();
    controller.stopID = definition.number;
    AddBox(stop, values.stopSize, 0.0f, true);
    const glm::vec4 colour = TrainColour(definition.number);
    auto& mesh = stop.AddComponent<MeshRenderer>();
    mesh.label = std::to_string(definition.number);
    DressStop(mesh, values, values.stopSize, colour);

    SceneObject& passengers = scene.CreateObject("Passengers", &stop);
    // The holder is made even for a stop without passengers, so passengerRoot is set either way.
    controller.passengerRoot = &passengers.GetTransform();
    for (int i = 0; i < definition.passengers; ++i) {
        SceneObject& passenger = scene.CreateObject("Passenger " + std::to_string(i), &passengers);
        // Only z is stretched: a spot at (0, 0.6) moves to (0, 0.72), while one at (0.6, 0) stays.
        // Passengers stand at the height of the box's top, as its bottom is at 0.
        const glm::vec2 spot =
            RingSpot(i, definition.passengers, kStopNumberClearance, values.passengerSpacing);
        passenger.GetTransform().SetLocalPosition(
            OnBoard({spot.x, spot.y * kStopRingStretch}, values.stopSize.y));
        DressPassenger(passenger.AddComponent<MeshRenderer>(), values, colour);
    }
}

void BuildEndStop(SceneObject& root, const LevelSceneValues& values, const EndStopDefinition& definition) {
    Scene& scene = root.GetScene();
    SceneObject& endStop = scene.CreateObject("EndStop " + std::to_string(definition.number), &root);
    endStop.SetTag("EndStop");
    endStop.SetLayer(values.endStopLayer);
    endStop.GetTransform().SetLocalPosition(OnBoard(definition.position));
    endStop.AddComponent<EndStopController>().stopID = definition.number;
    AddBox(endStop, values.endStopSize, 0.0f, true);
    auto& mesh = endStop.AddComponent<MeshRenderer>();
    mesh.label = std::to_string(definition.number);
    DressEndStop(mesh, values, values.endStopSize, TrainColour(definition.number), definition.places);

    SceneObject& places = scene.CreateObject("Places", &endStop);
    // Markers keep the list's order and are placed relative to the end stop: one at [2, 3] with a
    // place at [0.5, 0] has that marker at [2.5, 3] on the board, level with the top of its box.
    for (std::size_t i = 0; i < definition.places.size(); ++i) {
        SceneObject& place = scene.CreateObject("Place " + std::to_string(i), &places);
        place.GetTransform().SetLocalPosition(OnBoard(definition.places[i], values.endStopSize.y));
    }
}

// An obstacle has no number of its own, so its index in the level's list makes its name distinct.
void BuildObstacle(SceneObject& root, const LevelSceneValues& values, const ObstacleDefinition& definition,
                   std::size_t index) {
    SceneObject& obstacle = root.GetScene().CreateObject("Obstacle " + std::to_string(index), &root);
    obstacle.SetTag(definition.tag);
    obstacle.SetLayer(values.obstacleLayer);
    obstacle.GetTransform().SetLocalPosition(OnBoard(definition.position));
    // A positive turn about the vertical axis takes +z towards +x, so at 90 degrees the obstacle's
    // depth lies along x. The box and the mesh sit on this object and turn with it.
    obstacle.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(definition.rotationDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    AddBox(obstacle, definition.size, 0.0f, false);
    DressObstacle(obstacle.AddComponent<MeshRenderer>(), values, definition.size);
}

// A spawner gets no box and no mesh here, only a position and its scan settings; layerMask goes
// into the component's `layer` unchanged.
void BuildSpawner(SceneObject& root, const SpawnerDefinition& definition, std::size_t index) {
    SceneObject& object = root.GetScene().CreateObject("Spawner " + std::to_string(index), &root);
    object.GetTransform().SetLocalPosition(OnBoard(definition.position));
    auto& spawner = object.AddComponent<Scripts::Spawners::Spawner>();
    spawner.layer = definition.layerMask;
    spawner.scanRadius = definition.scanRadius;
}

}  // namespace

// Stops and end stops are named by their numbers, obstacles and spawners by their place in the
// list, counted from 0. An empty list adds nothing.
void BuildLevelBoard(SceneObject& root, const LevelSceneValues& values, const LevelDefinition& level) {
    BuildCamera(root, values, level);
    BuildGround(root, values, level.board);
    for (const TrainDefinition& train : level.trains) {
        BuildTrain(root, values, train);
    }
    for (const StopDefinition& stop : level.stops) {
        BuildStop(root, values, stop);
    }
    for (const EndStopDefinition& endStop : level.endStops) {
        BuildEndStop(root, values, endStop);
    }
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        BuildObstacle(root, values, level.obstacles[i], i);
    }
    for (std::size_t i = 0; i < level.spawners.size(); ++i) {
        BuildSpawner(root, level.spawners[i], i);
    }
}

}  // namespace Tollmere::Content
