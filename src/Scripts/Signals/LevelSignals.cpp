/*
 * Claims the single instance for the track-play signals and adds them to the table. The two int
 * signals go in with a range, the others by their type alone.
 */
#include "Scripts/Signals/LevelSignals.h"

#include "Scripts/Objects/GameLimits.h"
#include "Scripts/Signals/SignalTable.h"

namespace Tollmere::Scripts::Signals {

void LevelSignals::OnCreate() {
    ClaimInstance(*this);
}

void LevelSignals::AddTo(SignalTable& table) {
    using namespace Objects;
    table.Add(OnVehicleInitialized);
    table.Add(OnVehicleArrive);
    table.Add(OnPassengerCollect);
    table.Add(OnPassengerInitialized);
    table.Add(OnVehicleMoved);
    table.Add(OnMoveVehicles);
    table.Add(OnFailedMove);
    table.Add(OnLevelRestart);
    table.Add(OnVehicleStopped);
    table.Add(OnAllVehiclesStopped);
    table.Add(OnEarnedMoney, {0, kMaxCount, "a number of passengers delivered"});
    // Zero is refused from outside, because a won level earns at least one star.
    table.Add(OnCollectedStars, {kMinStars, kMaxStars, "a star count"});
    table.Add(OnGrabTutorial);
}

}  // namespace Tollmere::Scripts::Signals
