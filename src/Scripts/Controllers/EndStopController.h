#pragma once

#include <vector>

#include "Platform/Core/Transform.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Controllers {

// The end stop of one train number. It takes an arriving train's passengers onto its place
// markers, where they jump off one after another, and tells the level that the train arrived
// and how many passengers it delivered.
class EndStopController : public Platform::Behaviour {
public:
    int stopID = 0;

    void OnCreate() override;

    void CheckTheMatch(int trainID, const std::vector<Platform::Ref<Platform::Transform>>& passengerList);
    void PlaceThePassengers(const std::vector<Platform::Ref<Platform::Transform>>& passengerList);

    std::size_t PlaceCount() const { return _positionList.size(); }
    // Delivered passengers are the end stop's children after its first child, "Places".
    std::size_t DeliveredCount() const;

    static constexpr float kJumpPower = 1.5f;
    static constexpr float kJumpDuration = 0.3f;
    static constexpr float kJumpSpacing = 0.1f;

private:
    std::vector<Platform::Ref<Platform::Transform>> _positionList;
};

}  // namespace Tollmere::Scripts::Controllers
