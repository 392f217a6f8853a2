#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Physics/RigidBody.h"
#include "Platform/Routines/Behaviour.h"
#include "Scripts/Controllers/PathController.h"

namespace Tollmere::Scripts::Controllers {

namespace Physics {
class VehicleCollisionController;
}

// One train on the level board: a locomotive and its wagons under the train's root. It takes
// its route from PathController, reports that it has one and, half a second after the level
// releases every train, runs it: the locomotive steps from waypoint to waypoint and each wagon
// follows the same waypoints a fixed number of waypoints behind. It has no speed of its own:
// the root moves one waypoint at most per frame, so the waypoint spacing sets the pace.
// A won level breaks no train: one that arrived on its way through its end stop and drives on
// stops short of whatever it runs into, instead of crashing while the win is being shown.
class VehicleController : public Platform::Behaviour {
public:
    int trainID = 0;
    bool hasStaticPath = false;
    Platform::Ref<Platform::SceneObject> crashEffect;

    void OnCreate() override;
    void OnActivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void Init();
    void BeginMove(std::shared_ptr<RouteObjects> wayPoints, std::shared_ptr<RouteObjects> lookPoints);
    void StartMove();
    void Move();
    void TurnWagons();
    std::vector<Platform::Ref<Platform::Transform>> CollectPassengers() const;
    // Every wagon seats at once the passengers it is still seating.
    void CompleteSeating();
    void Crash(bool isVehicle, bool isWagonCrash, Platform::Transform* obj);
    void WagonCrash(Platform::Transform* obj, glm::vec3 impactPosition);
    // Listener of the win's OnAllVehiclesStopped: from then on a contact that would crash the
    // train only stops it where it is.
    void KeepWholeAfterTheWin();

    // Read access for tests and automation.
    bool IsMoving() const { return _onMove; }
    bool HasPath() const { return _hasPath; }
    int CurrentWayPoint() const { return _currentWayPoint; }
    Platform::Transform* GetLocomotive() const { return _locomotive.Get(); }
    const std::vector<Platform::Ref<Platform::Transform>>& GetWagons() const { return _wagons; }
    bool IsCrashed() const;

    // Wagons follow this many waypoints behind the locomotive's target, each further wagon
    // kWagonGap behind the one before it.
    static constexpr int kFirstWagonLag = 4;
    static constexpr int kWagonGap = 3;

private:
    Platform::Routine MoveDelay();
    bool IsOwnWagon(const Platform::Transform* obj) const;
    void EndRoute();

    Platform::Ref<Platform::Transform> _locomotive;
    std::vector<Platform::Ref<Platform::Transform>> _wagons;
    // Each wagon's own body, given it when the train is set up; one entry per wagon.
    std::vector<Platform::Ref<Platform::RigidBody>> _wagonBodies;
    std::shared_ptr<RouteObjects> _wayPoints = std::make_shared<RouteObjects>();
    std::shared_ptr<RouteObjects> _lookPoints = std::make_shared<RouteObjects>();
    int _currentWayPoint = 0;
    Platform::Ref<Platform::RigidBody> _rb;
    bool _onMove = false;
    bool _hasPath = false;
    bool _keptWhole = false;
    Platform::Ref<PathController> _pathController;
    Platform::Ref<Physics::VehicleCollisionController> _collisionController;
};

}  // namespace Tollmere::Scripts::Controllers
