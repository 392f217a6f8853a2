#pragma once

#include <vector>

#include "Platform/Core/Transform.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Controllers {

class StopController;

// One wagon of a train. At the first stop of its train's number it touches, it takes one
// passenger per seat marker and seats them one after another. After a win it holds still.
class WagonController : public Platform::Behaviour {
public:
    void OnCreate() override;
    void OnActivate() override;

    void GetPassenger(StopController* stopController);
    void Stop();
    // Seats at once every passenger the wagon took and has not seated yet, so that a delivery
    // hands over passengers that the seating will not pull back into the wagon.
    void CompleteSeating();

    const std::vector<Platform::Ref<Platform::Transform>>& GetPassengerList() const {
        return _boardedPassengers;
    }
    Platform::Transform* GetParent() const { return _parent.Get(); }

    bool IsFull() const { return _isFull; }
    int CurrentPassengers() const { return _currentPassengers; }
    std::size_t SeatCount() const { return _boardingList.size(); }

    static constexpr float kJumpPower = 1.5f;
    static constexpr float kJumpDuration = 0.3f;
    static constexpr double kSeatingInterval = 0.03;

private:
    Platform::Routine MovePassengers(Platform::Ref<StopController> stopController);
    void SeatNextPassenger();

    std::vector<Platform::Ref<Platform::Transform>> _boardedPassengers;
    std::vector<Platform::Ref<Platform::Transform>> _boardingList;
    bool _isFull = false;
    int _currentPassengers = 0;
    std::size_t _seatedCount = 0;
    Platform::Ref<Platform::Transform> _parent;
};

}  // namespace Tollmere::Scripts::Controllers
