#include "Scripts/Controllers/WagonController.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Physics/RigidBody.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Controllers/StopController.h"
#include "Scripts/Signals/LevelSignals.h"

namespace Tollmere::Scripts::Controllers {

using Platform::Transform;

namespace {
constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
}

void WagonController::OnCreate() {
    // Noted before the train detaches its wagons, so a detached wagon still knows its train.
    const Transform* holder = GetTransform().Parent();
    _parent = holder ? holder->Parent() : nullptr;
    const Transform& self = GetTransform();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        _boardingList.emplace_back(self.GetChild(i));
    }
}

void WagonController::OnActivate() {
    if (Signals::LevelSignals* level = Signals::LevelSignals::Instance(Engine())) {
        SubscribeTo(level->OnAllVehiclesStopped, &WagonController::Stop);
    }
}

void WagonController::GetPassenger(StopController* stopController) {
    if (!stopController || _isFull) {
        return;
    }
    _isFull = true;
    StartRoutine(MovePassengers(Platform::Ref<StopController>(stopController)));
}

Platform::Routine WagonController::MovePassengers(Platform::Ref<StopController> stopController) {
    // One passenger per seat, from the end of the stop's list; the first one closes the stop.
    for (std::size_t i = 0; i < _boardingList.size(); ++i) {
        StopController* stop = stopController.Get();
        Transform* passenger = stop ? stop->GivePassenger() : nullptr;
        if (!passenger) {
            break;
        }
        _boardedPassengers.emplace_back(passenger);
    }
    while (_seatedCount < _boardedPassengers.size()) {
        SeatNextPassenger();
        co_await Platform::WaitSeconds{kSeatingInterval};
    }
}

void WagonController::SeatNextPassenger() {
    const std::size_t i = _seatedCount;
    Transform* passenger = _boardedPassengers[i].Get();
    const Transform* seat = _boardingList[i].Get();
    if (passenger && seat) {
        passenger->SetParent(&GetTransform(), true);
        // In the wagon's space, so the passenger lands on its seat while the wagon moves on.
        Platform::Tweens::LocalJump(*passenger, seat->LocalPosition(), kJumpPower, 1, kJumpDuration);
        passenger->SetRotation(kIdentity);
    }
    _currentPassengers += 1;
    _seatedCount += 1;
}

void WagonController::CompleteSeating() {
    // The seating routine finds nobody left when it wakes and ends.
    while (_seatedCount < _boardedPassengers.size()) {
        SeatNextPassenger();
    }
}

void WagonController::Stop() {
    if (Platform::RigidBody* body = GetSceneObject().GetComponent<Platform::RigidBody>()) {
        body->SetKinematic(true);
    }
}

}  // namespace Tollmere::Scripts::Controllers
