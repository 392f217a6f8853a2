/*
 * Assembles level boards from scene objects, components and test-chosen numbers. Level creates the
 * root and stores it in _level; Train, Stop, EndStop and Obstacle hang their objects under that
 * root through LevelRoot, so Level has to run before them. Train also loads the two route
 * templates that Services registers, which puts Services ahead of Train. Nearly every placed
 * object goes through Child, so positions are relative to the parent.
 */
#include "Support/TrainBuilder.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Engine/Engine.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/RigidBody.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/ParticleEffect.h"
#include "Scripts/Controllers/EndStopController.h"
#include "Scripts/Controllers/PathController.h"
#include "Scripts/Controllers/Physics/VehicleCollisionController.h"
#include "Scripts/Controllers/Physics/WagonCollisionController.h"
#include "Scripts/Controllers/StopController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Controllers/WagonController.h"
#include "Scripts/Managers/HapticManager.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Managers/ShakeManager.h"
#include "Scripts/Objects/LevelClampsData.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"
#include "Scripts/Signals/LevelSignals.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Testing {

using namespace Tollmere::Platform;
using namespace Tollmere::Scripts;

namespace {

BoxCollider& AddBox(SceneObject& object, glm::vec3 size, bool trigger) {
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
}

// Returns the mesh so that a caller can set its shape or label in the same expression; without a
// colour it is opaque white.
MeshRenderer& AddMesh(SceneObject& object, glm::vec3 size, glm::vec4 colour = glm::vec4(1.0f)) {
    MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
    mesh.size = size;
    mesh.colour = colour;
    return mesh;
}

}  // namespace

SceneObject& TrainBuilder::Child(const char* name, SceneObject* parent, glm::vec3 localPosition) {
    SceneObject& object = _scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(localPosition);
    return object;
}

// Signals and managers go on two separate root objects, outside the level, so they do not depend
// on Level having been called.
void TrainBuilder::Services(bool withReferee) {
    SceneObject& signals = _scene.CreateObject("Signals");
    signals.AddComponent<Signals::CoreGameSignals>();
    signals.AddComponent<Signals::LevelSignals>();
    signals.AddComponent<Signals::IdleSignals>();
    signals.AddComponent<Signals::UISignals>();
    SceneObject& managers = _scene.CreateObject("Managers");
    managers.AddComponent<Managers::ShakeManager>();
    managers.AddComponent<Managers::HapticManager>();
    if (withReferee) {
        managers.AddComponent<Managers::LevelManager>();
    }

    TemplateRegistry& templates = _scene.GetEngine().Templates();
    // Both recipes capture nothing and work only on the scene and parent handed to them, so they
    // stay usable after this builder is gone.
    templates.Register(kEmptyTemplate, [](Scene& scene, SceneObject* parent) -> SceneObject& {
        return scene.CreateObject("Empty", parent);
    });
    templates.Register(kWayPointTemplate, [](Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& marker = scene.CreateObject("WayPoint", parent);
        AddMesh(marker, glm::vec3(0.15f), glm::vec4(1.0f, 1.0f, 1.0f, 0.8f)).shape = MeshShape::Sphere;
        return marker;
    });
}

// A second call makes another root and points _level at it; parts added later go under the new
// one, while the earlier root stays in the scene.
SceneObject& TrainBuilder::Level(const LevelShape& shape) {
    SceneObject& level = _scene.CreateObject("Level");
    _level = &level;
    auto& clamps = level.AddComponent<Objects::LevelClampsData>();
    clamps.clampData = shape.clampData;
    clamps.circularPlane = shape.circularPlane;
    clamps.planeRadius = shape.planeRadius;

    SceneObject& cameraObject = Child("Camera", &level, glm::vec3(0.0f, shape.cameraHeight, 0.0f));
    // A quarter turn about +x carries the camera's +z axis to -y, straight down, and its +y axis
    // to +z, which becomes up on the screen.
    cameraObject.GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    cameraObject.AddComponent<Camera>().isMain = true;

    // The slab is 1 high and centred at -0.5, so its top face is at -0.5 + 0.5 = 0.
    SceneObject& ground = Child("Ground", &level, glm::vec3(0.0f, -0.5f, 0.0f));
    ground.SetLayer(kBoardLayer);
    // groundSize is a two-part vector, so its y is the board's extent along z.
    AddBox(ground, glm::vec3(shape.groundSize.x, 1.0f, shape.groundSize.y), false);
    AddMesh(ground, glm::vec3(shape.groundSize.x, 1.0f, shape.groundSize.y),
            glm::vec4(0.4f, 0.6f, 0.4f, 1.0f));
    return level;
}

// Refers to the live component that Level added, so a test can alter the clamps after building.
// Level must have run first.
Objects::LevelClampsData& TrainBuilder::Clamps() const {
    return *_level->GetComponent<Objects::LevelClampsData>();
}

// Wires the components to each other while building, then returns references to the pieces a test
// may want to inspect. The position is in the level's frame.
TrainParts TrainBuilder::Train(const TrainShape& shape) {
    SceneObject& level = LevelRoot();
    const std::string number = std::to_string(shape.trainID);
    SceneObject& root = Child(("Train " + number).c_str(), &level, shape.position);

    auto& vehicle = root.AddComponent<Controllers::VehicleController>();
    vehicle.trainID = shape.trainID;
    // The flag and the points added at the end come from the same list, so they agree: an empty
    // list gives a false flag and no points.
    vehicle.hasStaticPath = !shape.staticPath.empty();
    auto& path = root.AddComponent<Controllers::PathController>();
    // These masks are the single bits of the layers that Level gives the ground and EndStop gives
    // its object: 1 << 8 = 256 and 1 << 9 = 512. Changing a layer without its mask would break the
    // match.
    path.layerMask = kBoardMask;
    path.stopLayer = kEndStopMask;
    path.emptyObject = _scene.GetEngine().Templates().Load(kEmptyTemplate);
    path.wayPoint = _scene.GetEngine().Templates().Load(kWayPointTemplate);
    auto& collision = root.AddComponent<Controllers::Physics::VehicleCollisionController>();
    collision.explosionForce = shape.explosionForce;
    collision.explosionRadius = shape.explosionRadius;
    collision.upwardsModifier = shape.upwardsModifier;
    auto& body = root.AddComponent<RigidBody>();
    // Starts kinematic and without gravity, so a train that has just been built does not fall.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    root.AddComponent<LineRenderer>();

    TrainParts parts;
    parts.root = &root;
    parts.vehicle = &vehicle;
    parts.path = &path;
    parts.collision = &collision;

    SceneObject& holder = Child("Holder", &root, glm::vec3(0.0f));
    SceneObject& locomotive = Child("Locomotive", &holder, glm::vec3(0.0f));
    locomotive.SetTag("Player");
    AddBox(locomotive, glm::vec3(shape.boxSize), true);
    AddMesh(locomotive, glm::vec3(shape.boxSize)).label = number;
    parts.locomotive = &locomotive;
    // Wagons line up front to back. With the default spacing of 1.5, wagon 0 is at z = -1.5 and
    // wagon 1 at z = -3; boxes 0.8 long leave gaps of 0.7 between them.
    for (int w = 0; w < shape.wagons; ++w) {
        const glm::vec3 offset(0.0f, shape.wagonHeight, -shape.wagonSpacing * static_cast<float>(w + 1));
        SceneObject& wagon = Child(("Wagon " + number + "." + std::to_string(w)).c_str(), &holder, offset);
        wagon.SetTag("Wagon");
        wagon.AddComponent<Controllers::WagonController>();
        wagon.AddComponent<Controllers::Physics::WagonCollisionController>();
        AddBox(wagon, glm::vec3(shape.boxSize), true);
        AddMesh(wagon, glm::vec3(shape.boxSize));
        for (int s = 0; s < shape.seatsPerWagon; ++s) {
            // Three seats land at x = -0.25, 0 and 0.25, each 0.1 further forward than the one
            // before, so no two share a place.
            const float across = 0.25f * static_cast<float>(s) - 0.25f;
            Child("Seat", &wagon, glm::vec3(across, 0.5f, 0.1f * static_cast<float>(s)));
        }
        // Kept in building order, so index w here is the wagon whose name ends in w.
        parts.wagons.emplace_back(&wagon);
    }

    // Hangs from the root rather than the holder, beside the parts that make up the train's body.
    SceneObject& hint = Child("GrabHint", &root, glm::vec3(0.0f, 1.2f, 0.0f));
    path.grabHint = &AddMesh(hint, glm::vec3(0.5f));
    parts.grabHint = &hint;
    SceneObject& effect = Child("CrashEffect", &root, glm::vec3(0.0f));
    effect.AddComponent<ParticleEffect>().style = ParticleStyle::Explosion;
    // Switched off once it is set up, so a new train shows no explosion; the vehicle keeps the
    // reference to it.
    effect.SetActive(false);
    vehicle.crashEffect = &effect;
    parts.crashEffect = &effect;

    // The points are children of the level, not of the train, so they stay put when the train
    // moves along them. Their order in staticPaths is the order of the given list.
    for (std::size_t k = 0; k < shape.staticPath.size(); ++k) {
        SceneObject& point =
            Child(("StaticPath " + number + " " + std::to_string(k)).c_str(), &level, shape.staticPath[k]);
        path.staticPaths.emplace_back(&point.GetTransform());
    }
    return parts;
}

// With zero passengers the group object still exists and passengerRoot still points to it, only
// without children.
Controllers::StopController& TrainBuilder::Stop(int stopID, glm::vec3 position, int passengers,
                                                glm::vec3 size) {
    SceneObject& stop = Child(("Stop " + std::to_string(stopID)).c_str(), &LevelRoot(), position);
    stop.SetTag("Stop");
    auto& controller = stop.AddComponent<Controllers::StopController>();
    controller.stopID = stopID;
    AddBox(stop, size, true);
    SceneObject& waiting = Child("Passengers", &stop, glm::vec3(0.0f));
    controller.passengerRoot = &waiting.GetTransform();
    // Passengers stand in a row along x, 0.3 apart, starting at the stop's centre. At z = 0.9 they
    // are just outside the default box, which reaches 0.8. They have meshes but no colliders.
    for (int p = 0; p < passengers; ++p) {
        SceneObject& passenger = Child(("Passenger " + std::to_string(p)).c_str(), &waiting,
                                       glm::vec3(0.3f * static_cast<float>(p), 0.5f, 0.9f));
        AddMesh(passenger, glm::vec3(0.2f, 0.5f, 0.2f)).shape = MeshShape::Capsule;
    }
    return controller;
}

Controllers::EndStopController& TrainBuilder::EndStop(int stopID, glm::vec3 position, int places,
                                                      glm::vec3 size) {
    SceneObject& endStop = Child(("EndStop " + std::to_string(stopID)).c_str(), &LevelRoot(), position);
    endStop.SetTag("EndStop");
    // The tag alone is not enough: the path's stopLayer mask picks out this layer.
    endStop.SetLayer(kEndStopLayer);
    auto& controller = endStop.AddComponent<Controllers::EndStopController>();
    controller.stopID = stopID;
    AddBox(endStop, size, true);
    SceneObject& markers = Child("Places", &endStop, glm::vec3(0.0f));
    for (int p = 0; p < places; ++p) {
        // Places run along x from -0.6 in steps of 0.3, so five of them span -0.6 to 0.6 and are
        // centred; any other count sits off centre.
        Child("Place", &markers, glm::vec3(0.3f * static_cast<float>(p) - 0.6f, 0.0f, -1.0f));
    }
    return controller;
}

// Mesh and collider share one size, so what is drawn is what is hit. The collider is returned so
// that a test can work with it directly.
BoxCollider& TrainBuilder::Obstacle(glm::vec3 position, glm::vec3 size, bool trigger) {
    SceneObject& obstacle = Child("Obstacle", &LevelRoot(), position);
    obstacle.SetTag("Obstacle");
    AddMesh(obstacle, size, glm::vec4(0.5f, 0.3f, 0.2f, 1.0f));
    return AddBox(obstacle, size, trigger);
}

}  // namespace Tollmere::Testing
