/*
 * Walks a train along its route for as long as _onMove is set. Init frees the wagons from the
 * root, BeginMove stores the route lists, and StartMove sets the flag after a delay. In each frame
 * Move advances _currentWayPoint and TurnWagons then derives the wagons' targets from that index,
 * so Move has to run first. EndRoute and both crash methods clear the flag, which halts locomotive
 * and wagons together.
 */
#include "Scripts/Controllers/VehicleController.h"

#include <algorithm>

#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Scripts/Controllers/Physics/VehicleCollisionController.h"
#include "Scripts/Controllers/WagonController.h"
#include "Scripts/Managers/ShakeManager.h"
#include "Scripts/Signals/LevelSignals.h"

namespace Tollmere::Scripts::Controllers {

using Platform::SceneObject;
using Platform::Transform;
using Signals::LevelSignals;

namespace {
constexpr double kStartDelay = 0.5;

Transform* FirstChild(const Transform& parent) {
    return parent.ChildCount() > 0 ? parent.GetChild(0) : nullptr;
}
}  // namespace

// Expects a holder as the root's first child and the locomotive as the holder's first child. If
// either is missing, _locomotive stays null and Init collects no wagons.
void VehicleController::OnCreate() {
    SceneObject& self = GetSceneObject();
    _rb = self.GetComponent<Platform::RigidBody>();
    _pathController = self.GetComponent<PathController>();
    _collisionController = self.GetComponent<Physics::VehicleCollisionController>();
    if (Transform* holder = FirstChild(GetTransform())) {
        _locomotive = FirstChild(*holder);
    }
}

void VehicleController::OnActivate() {
    if (LevelSignals* level = LevelSignals::Instance(Engine())) {
        SubscribeTo(level->OnMoveVehicles, &VehicleController::StartMove);
        SubscribeTo(level->OnAllVehiclesStopped, &VehicleController::KeepWholeAfterTheWin);
    }
}

void VehicleController::OnFirstFrame() {
    Init();
    if (LevelSignals* level = LevelSignals::Instance(Engine())) {
        level->OnVehicleInitialized.Raise();
    }
}

void VehicleController::OnFrame() {
    Move();
    TurnWagons();
}

void VehicleController::Init() {
    const Transform* locomotive = _locomotive.Get();
    const Transform* holder = locomotive ? locomotive->Parent() : nullptr;
    if (!holder) {
        return;
    }
    // Child 0 is the locomotive. The wagons are all collected before the first is detached, since
    // detaching takes a child off the holder and would shift the indices. Their order here decides
    // how far each one lags.
    for (std::size_t i = 1; i < holder->ChildCount(); ++i) {
        _wagons.emplace_back(holder->GetChild(i));
    }
    // Each wagon becomes a body of its own at the top level, moved only by TurnWagons.
    for (const Platform::Ref<Transform>& ref : _wagons) {
        Transform* wagon = ref.Get();
        wagon->SetParent(nullptr, true);
        // The crash needs this body too: BreakOffWagon skips a wagon that has none. _wagonBodies
        // keeps the order of _wagons, as TurnWagons uses one index for both.
        Platform::RigidBody& body = wagon->GetSceneObject().AddComponent<Platform::RigidBody>();
        body.SetUseGravity(false);
        _wagonBodies.emplace_back(&body);
    }
}

// The lists are shared, not copied, so another holder that changes them changes the route being
// walked. Neither pointer may be null: the waypoints are dereferenced at once, the look points in
// Move.
void VehicleController::BeginMove(std::shared_ptr<RouteObjects> wayPoints,
                                  std::shared_ptr<RouteObjects> lookPoints) {
    _wayPoints = std::move(wayPoints);
    _lookPoints = std::move(lookPoints);
    // Only an empty route handed to a train that already has one goes unreported.
    if (!_wayPoints->empty() || !_hasPath) {
        _hasPath = true;
        if (LevelSignals* level = LevelSignals::Instance(Engine())) {
            level->OnVehicleMoved.Raise();
        }
    }
}

void VehicleController::StartMove() {
    StartRoutine(MoveDelay());
}

Platform::Routine VehicleController::MoveDelay() {
    co_await Platform::WaitSeconds{kStartDelay};
    _onMove = true;
}

void VehicleController::KeepWholeAfterTheWin() {
    _keptWhole = true;
}

void VehicleController::Move() {
    if (!_onMove) {
        return;
    }
    const auto index = static_cast<std::size_t>(_currentWayPoint);
    // A route without waypoints, or one already walked, is at its end.
    if (index >= _wayPoints->size()) {
        EndRoute();
        return;
    }
    const SceneObject* wayPoint = (*_wayPoints)[index].Get();
    const SceneObject* lookPoint = index < _lookPoints->size() ? (*_lookPoints)[index].Get() : nullptr;
    if (!wayPoint) {
        return;
    }
    if (Transform* locomotive = _locomotive.Get(); locomotive && lookPoint) {
        locomotive->LookAt(lookPoint->GetTransform());
    }
    const glm::vec3 target = wayPoint->GetTransform().Position();
    if (Platform::RigidBody* body = _rb.Get()) {
        body->MovePosition(glm::vec3(target.x, GetTransform().Position().y, target.z));
    }
    // The move lands at the next physics step, so the index advances in a later frame, once the
    // root is exactly on the waypoint; the train steps one waypoint at most per frame.
    const glm::vec3 current = GetTransform().Position();
    if (current.x == target.x && current.z == target.z) {
        _currentWayPoint += 1;
    }
    // Ends the route in the same frame that finds the root on the last waypoint: with three
    // waypoints the index goes from 2 to 3, which equals the size.
    if (static_cast<std::size_t>(_currentWayPoint) == _wayPoints->size()) {
        EndRoute();
    }
}

void VehicleController::EndRoute() {
    if (LevelSignals* level = LevelSignals::Instance(Engine())) {
        level->OnVehicleStopped.Raise();
    }
    // Clearing the flag also keeps TurnWagons from running later in this frame, when the index is
    // already back at 0.
    _onMove = false;
    if (PathController* path = _pathController.Get()) {
        path->ClearPath();
    }
    _currentWayPoint = 0;
}

// Each wagon's target lies a fixed number of waypoints behind the current index. At index 7, wagon
// 0 goes to waypoint 7 - 4 = 3 and wagon 1 to 7 - 4 - 3 = 0, while wagon 2 gets -3 and is not
// moved until the index reaches 10.
void VehicleController::TurnWagons() {
    if (!_onMove) {
        return;
    }
    const float height = GetTransform().Position().y;
    for (std::size_t i = 0; i < _wagons.size(); ++i) {
        const int k = _currentWayPoint - kFirstWagonLag - kWagonGap * static_cast<int>(i);
        // The sign is tested before the cast, which would turn a negative k into a huge index.
        if (k < 0 || static_cast<std::size_t>(k) >= _wayPoints->size()) {
            continue;
        }
        Transform* wagon = _wagons[i].Get();
        const SceneObject* wayPoint = (*_wayPoints)[static_cast<std::size_t>(k)].Get();
        if (!wagon || !wayPoint) {
            continue;
        }
        if (static_cast<std::size_t>(k) < _lookPoints->size()) {
            if (const SceneObject* lookPoint = (*_lookPoints)[static_cast<std::size_t>(k)].Get()) {
                wagon->LookAt(lookPoint->GetTransform());
            }
        }
        if (Platform::RigidBody* body = i < _wagonBodies.size() ? _wagonBodies[i].Get() : nullptr) {
            const glm::vec3 target = wayPoint->GetTransform().Position();
            body->MovePosition(glm::vec3(target.x, height, target.z));
        }
    }
}

void VehicleController::CompleteSeating() {
    for (const Platform::Ref<Transform>& ref : _wagons) {
        Transform* wagon = ref.Get();
        if (WagonController* controller =
                wagon ? wagon->GetSceneObject().GetComponent<WagonController>() : nullptr) {
            controller->CompleteSeating();
        }
    }
}

std::vector<Platform::Ref<Transform>> VehicleController::CollectPassengers() const {
    std::vector<Platform::Ref<Transform>> passengers;
    for (const Platform::Ref<Transform>& ref : _wagons) {
        const Transform* wagon = ref.Get();
        const WagonController* controller =
            wagon ? wagon->GetSceneObject().GetComponent<WagonController>() : nullptr;
        if (!controller) {
            continue;
        }
        const auto& boarded = controller->GetPassengerList();
        passengers.insert(passengers.end(), boarded.begin(), boarded.end());
    }
    return passengers;
}

// The null test matters: a wagon that no longer exists yields null from its Ref and would
// otherwise match a null obj.
bool VehicleController::IsOwnWagon(const Transform* obj) const {
    return obj && std::any_of(_wagons.begin(), _wagons.end(),
                              [obj](const Platform::Ref<Transform>& wagon) { return wagon.Get() == obj; });
}

// An obstacle comes in as (false, false, null), a locomotive as (true, false, null) and a wagon as
// (true, true, wagon). isVehicle only picks the locomotive's mass for the explosion: 1 after
// hitting a train, 10 after an obstacle.
void VehicleController::Crash(bool isVehicle, bool isWagonCrash, Transform* obj) {
    if (_keptWhole) {
        _onMove = false;
        if (Platform::RigidBody* body = _rb.Get()) {
            body->SetVelocity(glm::vec3(0.0f));
        }
        return;
    }
    if (isWagonCrash) {
        if (IsOwnWagon(obj)) {
            return;
        }
        // The struck train goes first: it stops and raises its failed move before this one.
        const WagonController* struck = obj ? obj->GetSceneObject().GetComponent<WagonController>() : nullptr;
        // Init detached the wagons, so the struck train is reached through the root its
        // WagonController noted, not through transform parents.
        const Transform* struckRoot = struck ? struck->GetParent() : nullptr;
        if (VehicleController* other =
                struckRoot ? struckRoot->GetSceneObject().GetComponent<VehicleController>() : nullptr) {
            other->WagonCrash(obj, obj->Position());
        }
    }
    if (SceneObject* effect = crashEffect.Get()) {
        effect->SetActive(true);
    }
    if (Managers::ShakeManager* shake = Managers::ShakeManager::Instance(Engine())) {
        shake->ShakeCamera(false);
    }
    _onMove = false;
    if (Platform::RigidBody* body = _rb.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
    }
    if (Physics::VehicleCollisionController* collision = _collisionController.Get()) {
        collision->Crash(_locomotive.Get(), _wagons, isVehicle);
    }
}

// Handles the struck train's side. With the default explosionForce of 10, the hit wagon is blown
// off with 10 + 10 = 20 at mass 1, the other wagons with 10 at mass 3.
void VehicleController::WagonCrash(Transform* obj, glm::vec3 impactPosition) {
    if (_keptWhole || !IsOwnWagon(obj)) {
        return;
    }
    _onMove = false;
    if (Platform::RigidBody* body = _rb.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
    }
    if (Physics::VehicleCollisionController* collision = _collisionController.Get()) {
        collision->WagonCrash(_locomotive.Get(), _wagons, obj, impactPosition);
    }
}

// A train merely stopped after the win does not count, as Crash then returns before reaching the
// collision controller.
bool VehicleController::IsCrashed() const {
    const Physics::VehicleCollisionController* collision = _collisionController.Get();
    return collision && collision->IsCrashed();
}

}  // namespace Tollmere::Scripts::Controllers
