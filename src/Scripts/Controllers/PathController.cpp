#include "Scripts/Controllers/PathController.h"

#include <string>

#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Services/Log.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Controllers/EndStopController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/HapticManager.h"
#include "Scripts/Objects/LevelClampsData.h"
#include "Scripts/Signals/LevelSignals.h"

namespace Tollmere::Scripts::Controllers {

using Platform::SceneObject;
using Platform::Transform;
using Signals::LevelSignals;

namespace {

constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kHintPulseScale{1.3f};
constexpr float kHintPulseSeconds = 1.0f;
constexpr double kStaticRouteDelay = 1.0;
// The disc's centre on the board, and the length below which a direction counts as none.
constexpr float kDiscCentreZ = -0.5f;
constexpr float kTinyLength = 0.00001f;
constexpr float kSpacingSlack = 0.0001f;
// Below this a spacing means none: every point is placed where the finger is.
constexpr float kLeastSpacing = 0.001f;
// The rectangle's far z bound lies this far inside clampData.z.
constexpr float kFarEdgeInset = 2.0f;

void RaiseGrabTutorial(const Platform::Engine& engine, bool isOn) {
    if (LevelSignals* level = LevelSignals::Instance(engine)) {
        level->OnGrabTutorial.Raise(isOn);
    }
}

void PlaySoftHaptic(const Platform::Engine& engine) {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance(engine)) {
        haptics->PlaySoftHaptic();
    }
}

void PlayLightHaptic(const Platform::Engine& engine) {
    if (Managers::HapticManager* haptics = Managers::HapticManager::Instance(engine)) {
        haptics->PlayLightHaptic();
    }
}

// Limits with the lower bound tested first, so the lower bound wins when the bounds cross.
float LimitLowerFirst(float value, float lower, float upper) {
    if (value < lower) {
        return lower;
    }
    if (value > upper) {
        return upper;
    }
    return value;
}

}  // namespace

void PathController::OnCreate() {
    SceneObject& self = GetSceneObject();
    _lineRenderer = self.GetComponent<Platform::LineRenderer>();
    if (Platform::LineRenderer* line = _lineRenderer.Get()) {
        line->enabled = false;
    }
    _camera = Platform::Camera::Main(GetSceneObject().GetScene());
    _wayIndex = 1;
    _vehicle = self.GetComponent<VehicleController>();
    if (VehicleController* vehicle = _vehicle.Get()) {
        _vehicleID = vehicle->trainID;
    }
    if (!emptyObject || !wayPoint) {
        Log().Write("The train \"" + self.Name() +
                    "\" has no route templates; its route is made of plain objects.");
    }
    // The parents stand at the top level of the scene, so route objects never move with the train.
    SceneObject& wayPointParent = CreateEmpty(nullptr);
    wayPointParent.SetName("Way Points");
    _wayPointParent = &wayPointParent;
    SceneObject& lookPointParent = CreateEmpty(nullptr);
    lookPointParent.SetName("Look Points");
    _lookPointParent = &lookPointParent;
}

SceneObject& PathController::CreateEmpty(SceneObject* parent) {
    if (emptyObject) {
        return Platform::Instantiate(*emptyObject, parent);
    }
    return GetSceneObject().GetScene().CreateObject("Empty", parent);
}

void PathController::OnActivate() {
    if (LevelSignals* level = LevelSignals::Instance(Engine())) {
        SubscribeTo(level->OnGrabTutorial, &PathController::OnGrabTutorial);
    }
}

void PathController::OnFirstFrame() {
    InitClampData();
    const VehicleController* vehicle = _vehicle.Get();
    if (vehicle && vehicle->hasStaticPath) {
        StartRoutine(LayOutStaticRoute());
    }
}

Platform::Routine PathController::LayOutStaticRoute() {
    // A static route is taken as designed: no clamping, no spacing test.
    for (const Platform::Ref<Transform>& point : staticPaths) {
        if (const Transform* transform = point.Get()) {
            Spawn(transform->Position());
        }
    }
    if (Platform::LineRenderer* line = _lineRenderer.Get()) {
        line->enabled = true;
    }
    co_await Platform::WaitSeconds{kStaticRouteDelay};
    EndDrawing();
}

void PathController::InitClampData() {
    const SceneObject* level = GetSceneObject().Parent();
    const Objects::LevelClampsData* clamps =
        level ? level->GetComponent<Objects::LevelClampsData>() : nullptr;
    if (!clamps) {
        return;
    }
    _clampPosition = clamps->clampData;
    _hasCircularPlane = clamps->circularPlane;
    _planeRadius = clamps->planeRadius;
}

void PathController::OnFrame() {
    const VehicleController* vehicle = _vehicle.Get();
    if (vehicle && vehicle->hasStaticPath) {
        return;
    }
    DrawPath();
}

void PathController::OnPress() {
    // A static route is not drawn: pressing its train before the handover must not cut its line.
    const VehicleController* vehicle = _vehicle.Get();
    if (_hasPath || (vehicle && vehicle->hasStaticPath)) {
        return;
    }
    RaiseGrabTutorial(Engine(), false);
    PlaySoftHaptic(Engine());
    if (Platform::LineRenderer* line = _lineRenderer.Get()) {
        line->enabled = true;
        line->SetPositionCount(1);
        line->SetPosition(0, GetTransform().Position());
    }
    _touchStarted = true;
}

Platform::Camera* PathController::MainCamera() {
    // Taken again when the camera seen on creation is gone or was not up yet.
    if (!_camera) {
        _camera = Platform::Camera::Main(GetSceneObject().GetScene());
    }
    return _camera.Get();
}

void PathController::DrawPath() {
    if (_touchStarted && !_hasPath && Engine().Input().State().held) {
        DrawUnderPointer();
        return;
    }
    // Lifting the pointer before any waypoint was placed leaves the drawing open.
    if (Engine().Input().State().releasedThisFrame && _wayIndex > 1) {
        EndDrawing();
    }
}

void PathController::DrawUnderPointer() {
    Platform::Camera* camera = MainCamera();
    if (!camera) {
        return;
    }
    const glm::vec2 pointer = Engine().Input().State().position;
    const glm::vec3 origin = camera->GetTransform().Position();
    const glm::vec3 target = camera->ScreenToWorldPoint(glm::vec3(pointer.x, pointer.y, kRayLength));
    const glm::vec3 offset = target - origin;
    if (glm::length(offset) <= kTinyLength) {
        return;
    }
    const glm::vec3 direction = glm::normalize(offset);

    // The stop ray goes first, so an end stop under the pointer wins over the board beneath it.
    Platform::RaycastHit hit;
    if (Engine().Physics().Raycast(origin, direction, kRayLength, stopLayer, hit)) {
        const SceneObject& hitObject = hit.collider->GetSceneObject();
        const EndStopController* endStop = hitObject.GetComponent<EndStopController>();
        if (endStop && endStop->stopID == _vehicleID) {
            // A finger that got here fast leaves a gap; the route is filled up to the point
            // under it first. With fewer than two waypoints the route is handed over as it is.
            if (!wayPointList->empty()) {
                SpawnAlongStroke(glm::vec3(hit.point.x, kDrawnHeight, hit.point.z));
            }
            if (wayPointList->size() >= 2) {
                Spawn(endStop->GetTransform().Position());
            }
            EndDrawing();
            return;
        }
        SpawnAlongStroke(glm::vec3(hit.point.x, kDrawnHeight, hit.point.z));
        return;
    }
    if (Engine().Physics().Raycast(origin, direction, kRayLength, layerMask, hit)) {
        SpawnAlongStroke(glm::vec3(hit.point.x, kDrawnHeight, hit.point.z));
    }
}

void PathController::SpawnAlongStroke(glm::vec3 rawPosition) {
    const SceneObject* last = wayPointList->empty() ? nullptr : wayPointList->back().Get();
    if (!last) {
        Spawn(ClampSpawnPosition(rawPosition));
        return;
    }
    // The train steps one waypoint at a time whatever the distance, so a gap longer than the
    // spacing would let it jump over a rock or another train. The stroke since the last
    // waypoint is cut into points at the spacing and each is clamped (clamping never moves two
    // points further apart); waypoints are then laid along them exactly the spacing apart. The
    // rest, shorter than the spacing, waits for the finger's next move.
    const float spacing = spaceBetweenWayPoints;
    const glm::vec3 from = last->GetTransform().Position();
    const float length = glm::distance(from, rawPosition);
    if (spacing < kLeastSpacing) {
        Spawn(ClampSpawnPosition(rawPosition));
        return;
    }
    const glm::vec3 along = length > kTinyLength ? (rawPosition - from) / length : glm::vec3(0.0f);
    const auto cuts = static_cast<int>(length / spacing);
    glm::vec3 placed = from;
    for (int k = 1; k <= cuts + 1; ++k) {
        const glm::vec3 stroke = k <= cuts ? from + along * (spacing * static_cast<float>(k)) : rawPosition;
        const glm::vec3 target = ClampSpawnPosition(stroke);
        float remaining = glm::distance(placed, target);
        // A point the spacing away may come out a hair short of it after the arithmetic.
        while (remaining >= spacing - kSpacingSlack) {
            placed += (target - placed) * (spacing / remaining);
            Spawn(placed);
            remaining = glm::distance(placed, target);
        }
    }
}

glm::vec3 PathController::ClampSpawnPosition(glm::vec3 rawPosition) const {
    if (_hasCircularPlane) {
        const glm::vec2 offset(rawPosition.x, rawPosition.z - kDiscCentreZ);
        // Squared lengths: a point exactly on the rim stays where it is.
        if (glm::dot(offset, offset) <= _planeRadius * _planeRadius) {
            return rawPosition;
        }
        const float length = glm::length(offset);
        const glm::vec2 direction = length > kTinyLength ? offset / length : glm::vec2(0.0f);
        const glm::vec2 clamped = direction * _planeRadius;
        return {clamped.x, rawPosition.y, clamped.y + kDiscCentreZ};
    }
    return {LimitLowerFirst(rawPosition.x, -_clampPosition.x, _clampPosition.x), rawPosition.y,
            LimitLowerFirst(rawPosition.z, -_clampPosition.z, _clampPosition.z - kFarEdgeInset)};
}

void PathController::Spawn(glm::vec3 spawningPos) {
    SceneObject* wayPointParent = _wayPointParent.Get();
    SceneObject* lookPointParent = _lookPointParent.Get();
    SceneObject& placed = wayPoint ? Platform::Instantiate(*wayPoint, spawningPos, kIdentity, wayPointParent)
                                   : GetSceneObject().GetScene().CreateObject("Way Point", wayPointParent);
    placed.GetTransform().SetPosition(spawningPos);
    placed.GetTransform().SetRotation(kIdentity);
    // The look point sits at the train's height, so facing it turns the train about y only.
    const glm::vec3 lookPosition(spawningPos.x, GetTransform().Position().y, spawningPos.z);
    SceneObject& look = CreateEmpty(lookPointParent);
    look.GetTransform().SetPosition(lookPosition);
    look.GetTransform().SetRotation(kIdentity);

    RaiseGrabTutorial(Engine(), false);
    PlayLightHaptic(Engine());

    lookReferences->emplace_back(&look);
    wayPointList->emplace_back(&placed);

    if (Platform::LineRenderer* line = _lineRenderer.Get()) {
        line->SetPositionCount(_wayIndex + 1);
        line->SetPosition(_wayIndex, placed.GetTransform().Position());
        const VehicleController* vehicle = _vehicle.Get();
        if (vehicle && vehicle->hasStaticPath) {
            line->SetPosition(0, GetTransform().Position());
        }
    }
    _wayIndex += 1;
}

void PathController::EndDrawing() {
    if (_hasPath) {
        return;
    }
    PlaySoftHaptic(Engine());
    _touchStarted = false;
    _hasPath = true;
    _wayIndex = 1;
    // The lists themselves, not copies: the train walks them and empties them through ClearPath.
    if (VehicleController* vehicle = _vehicle.Get()) {
        vehicle->BeginMove(wayPointList, lookReferences);
    }
}

void PathController::ClearPath() {
    for (const Platform::Ref<SceneObject>& placed : *wayPointList) {
        if (SceneObject* object = placed.Get()) {
            Engine().Destroy(*object);
        }
    }
    for (const Platform::Ref<SceneObject>& look : *lookReferences) {
        if (SceneObject* object = look.Get()) {
            Engine().Destroy(*object);
        }
    }
    wayPointList->clear();
    lookReferences->clear();
}

void PathController::OnGrabTutorial(bool isOn) {
    if (_hasPath) {
        return;
    }
    Platform::MeshRenderer* hint = grabHint.Get();
    if (!hint) {
        return;
    }
    SceneObject& hintObject = hint->GetSceneObject();
    if (!isOn) {
        hintObject.SetActive(false);
        return;
    }
    hintObject.SetActive(true);
    Transform& hintTransform = hintObject.GetTransform();
    Platform::Tweens::Kill(hintTransform, true);
    hintTransform.SetLocalScale(glm::vec3(1.0f));
    Platform::Tweens::Scale(hintTransform, kHintPulseScale, kHintPulseSeconds)
        .SetEase(Platform::Ease::InBounce)
        .SetLoops(-1, Platform::LoopType::Yoyo);
}

}  // namespace Tollmere::Scripts::Controllers
