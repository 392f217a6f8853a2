#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Object.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"

namespace Tollmere::Platform {
class BoxCollider;
}  // namespace Tollmere::Platform

namespace Tollmere::Scripts {
namespace Controllers {
class EndStopController;
class PathController;
class StopController;
class VehicleController;
namespace Physics {
class VehicleCollisionController;
}
}  // namespace Controllers
namespace Objects {
class LevelClampsData;
}
}  // namespace Tollmere::Scripts

namespace Tollmere::Testing {

// Physics layers of a level board: drawing rays land on the board and recognise end stops.
inline constexpr int kBoardLayer = 8;
inline constexpr int kEndStopLayer = 9;
inline constexpr std::uint32_t kBoardMask = 1u << kBoardLayer;
inline constexpr std::uint32_t kEndStopMask = 1u << kEndStopLayer;

struct LevelShape {
    glm::vec3 clampData{8.0f, 0.0f, 16.0f};
    bool circularPlane = false;
    float planeRadius = 5.0f;
    // The board's extent in x and z; its top is at y = 0.
    glm::vec2 groundSize{60.0f, 60.0f};
    // Straight above the board looking down, so +x is right and +z is up on the screen.
    float cameraHeight = 30.0f;
};

struct TrainShape {
    int trainID = 1;
    glm::vec3 position{0.0f, 0.5f, 0.0f};
    int wagons = 0;
    int seatsPerWagon = 3;
    // Wagons stand behind the locomotive (towards -z), this far apart.
    float wagonSpacing = 1.5f;
    // Height of the wagons relative to the root before the train detaches them.
    float wagonHeight = 0.0f;
    float boxSize = 0.8f;
    // A non-empty list makes the route static: "StaticPath <train> <k>" objects under the level.
    std::vector<glm::vec3> staticPath;
    float explosionForce = 4.0f;
    float explosionRadius = 5.0f;
    float upwardsModifier = 1.0f;
};

// What a train is made of, as built.
struct TrainParts {
    Platform::Ref<Platform::SceneObject> root;
    Platform::Ref<Scripts::Controllers::VehicleController> vehicle;
    Platform::Ref<Scripts::Controllers::PathController> path;
    Platform::Ref<Scripts::Controllers::Physics::VehicleCollisionController> collision;
    Platform::Ref<Platform::SceneObject> locomotive;
    std::vector<Platform::Ref<Platform::SceneObject>> wagons;
    Platform::Ref<Platform::SceneObject> grabHint;
    Platform::Ref<Platform::SceneObject> crashEffect;
};

// Builds level boards in a test scene, object for object as the level builder lays them out:
// the level root with its clamp data, camera and ground; trains (root, holder, locomotive,
// wagons with seats, grab hint, crash effect); stops with waiting passengers; end stops with
// place markers; obstacles. Use it inside one build scope (EngineFixture::Build).
class TrainBuilder {
public:
    explicit TrainBuilder(Platform::Scene& scene) : _scene(scene) {}

    // The four signal components, the shake and haptic managers and, with `withReferee`, the
    // level's LevelManager; then the route templates.
    void Services(bool withReferee = false);
    Platform::SceneObject& Level(const LevelShape& shape = {});
    TrainParts Train(const TrainShape& shape);
    Scripts::Controllers::StopController& Stop(int stopID, glm::vec3 position, int passengers,
                                               glm::vec3 size = glm::vec3(1.6f, 1.0f, 1.6f));
    Scripts::Controllers::EndStopController& EndStop(int stopID, glm::vec3 position, int places,
                                                     glm::vec3 size = glm::vec3(1.6f, 2.0f, 1.6f));
    Platform::BoxCollider& Obstacle(glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                                    bool trigger = false);

    Platform::SceneObject& LevelRoot() const { return *_level.Get(); }
    Scripts::Objects::LevelClampsData& Clamps() const;

    // Registered by Services(): an empty object and a small waypoint marker.
    static constexpr const char* kEmptyTemplate = "Spawnables/Empty";
    static constexpr const char* kWayPointTemplate = "Spawnables/WayPoint";

private:
    Platform::SceneObject& Child(const char* name, Platform::SceneObject* parent, glm::vec3 localPosition);

    Platform::Scene& _scene;
    Platform::Ref<Platform::SceneObject> _level;
};

}  // namespace Tollmere::Testing
