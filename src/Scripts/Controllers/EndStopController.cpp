/*
 * Gathers the marker transforms under its first child on creation; when a train's ID matches, it
 * takes the passengers as its own children and sends each jumping to a marker. OnVehicleArrive is
 * raised once, before the passengers are handled, and OnPassengerCollect follows for each list
 * entry. The markers' holder must stay a child, since DeliveredCount subtracts one for it.
 */
#include "Scripts/Controllers/EndStopController.h"

#include <algorithm>

#include "Platform/Engine/Engine.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Signals/LevelSignals.h"

namespace Tollmere::Scripts::Controllers {

using Platform::Transform;

namespace {
constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};
}

void EndStopController::OnCreate() {
    const Transform& self = GetTransform();
    if (self.ChildCount() == 0) {
        return;
    }
    const Transform* places = self.GetChild(0);
    for (std::size_t i = 0; i < places->ChildCount(); ++i) {
        _positionList.emplace_back(places->GetChild(i));
    }
}

std::size_t EndStopController::DeliveredCount() const {
    const std::size_t children = GetTransform().ChildCount();
    // The count is unsigned, so 0 - 1 would wrap to a huge number.
    return children > 0 ? children - 1 : 0;
}

void EndStopController::CheckTheMatch(int trainID,
                                      const std::vector<Platform::Ref<Transform>>& passengerList) {
    if (trainID == stopID) {
        PlaceThePassengers(passengerList);
    }
}

void EndStopController::PlaceThePassengers(const std::vector<Platform::Ref<Transform>>& passengerList) {
    Signals::LevelSignals* level = Signals::LevelSignals::Instance(Engine());
    if (level) {
        level->OnVehicleArrive.Raise();
    }
    for (std::size_t i = 0; i < passengerList.size(); ++i) {
        Transform* passenger = passengerList[i].Get();
        if (passenger) {
            // A seating jump still under way would go on in the end stop's space: finish it first.
            Platform::Tweens::Kill(*passenger, true);
            passenger->SetParent(&GetTransform(), true);
            passenger->SetRotation(kIdentity);
            // More passengers than markers share the last one; without markers they stay put.
            if (!_positionList.empty()) {
                const Transform* place = _positionList[std::min(i, _positionList.size() - 1)].Get();
                if (place) {
                    // Delays run 0.1, 0.2, 0.3 and so on against a duration of 0.3, so the second
                    // passenger leaves while the first is still in the air.
                    Platform::Tweens::Jump(*passenger, place->Position(), kJumpPower, 1, kJumpDuration)
                        .SetDelay(static_cast<float>(i + 1) * kJumpSpacing);
                }
            }
        }
        // Outside the passenger test, so an entry whose object is gone still counts as collected.
        if (level) {
            level->OnPassengerCollect.Raise();
        }
    }
}

}  // namespace Tollmere::Scripts::Controllers
