#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Templates.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/LineRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Controllers {

class VehicleController;

// A route's objects in order. The list itself is shared between the train's PathController and
// its VehicleController, so that clearing the route empties the list the train walks.
using RouteObjects = std::vector<Platform::Ref<Platform::SceneObject>>;

// Route drawing for one train, on the train's root beside its VehicleController. A press on
// the train starts a drawing; while the pointer is held, waypoints follow it across the board
// (kept inside the level's drawable area and spaceBetweenWayPoints apart) and a line
// joins them. The drawing ends on the train's own end stop or when the pointer is lifted, and
// the route is handed to the train. A train with a static route gets its route without input.
class PathController : public Platform::Behaviour {
public:
    std::shared_ptr<RouteObjects> wayPointList = std::make_shared<RouteObjects>();
    std::shared_ptr<RouteObjects> lookReferences = std::make_shared<RouteObjects>();
    // Set in the scene: the points of a static route, in order.
    std::vector<Platform::Ref<Platform::Transform>> staticPaths;
    std::uint32_t layerMask = 0;
    std::uint32_t stopLayer = 0;
    const Platform::Template* emptyObject = nullptr;
    const Platform::Template* wayPoint = nullptr;
    float spaceBetweenWayPoints = 0.5f;
    Platform::Ref<Platform::MeshRenderer> grabHint;

    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPress() override;

    void InitClampData();
    void DrawPath();
    glm::vec3 ClampSpawnPosition(glm::vec3 rawPosition) const;
    void Spawn(glm::vec3 spawningPos);
    void EndDrawing();
    void ClearPath();
    void OnGrabTutorial(bool isOn);

    // Read access for tests and automation.
    bool HasPath() const { return _hasPath; }
    bool IsDrawing() const { return _touchStarted; }
    Platform::LineRenderer* GetLine() const { return _lineRenderer.Get(); }
    Platform::SceneObject* GetWayPointParent() const { return _wayPointParent.Get(); }
    Platform::SceneObject* GetLookPointParent() const { return _lookPointParent.Get(); }

    static constexpr float kDrawnHeight = -0.5f;
    static constexpr float kRayLength = 100.0f;

private:
    Platform::Routine LayOutStaticRoute();
    // A copy of emptyObject (or a plain object without one) at the template's own pose.
    Platform::SceneObject& CreateEmpty(Platform::SceneObject* parent);
    // One frame of a held pointer: the stop ray, then the board ray.
    void DrawUnderPointer();
    // Waypoints from the last one towards the point under the finger, the spacing apart.
    void SpawnAlongStroke(glm::vec3 rawPosition);
    Platform::Camera* MainCamera();

    bool _hasCircularPlane = false;
    float _planeRadius = 5.0f;
    Platform::Ref<Platform::SceneObject> _wayPointParent;
    Platform::Ref<Platform::SceneObject> _lookPointParent;
    Platform::Ref<Platform::LineRenderer> _lineRenderer;
    int _wayIndex = 1;
    bool _touchStarted = false;
    bool _hasPath = false;
    Platform::Ref<Platform::Camera> _camera;
    Platform::Ref<VehicleController> _vehicle;
    int _vehicleID = 0;
    glm::vec3 _clampPosition{0.0f};
};

}  // namespace Tollmere::Scripts::Controllers
