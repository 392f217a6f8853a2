/*
 * Declares the hub for events inside a level, most of them bare notices and a few carrying a
 * result or a switch.
 */
#pragma once

#include "Platform/Core/Signal.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Signals {

class SignalTable;

// Track play reporting to the level's referee, and the referee's answers.
class LevelSignals : public Platform::Behaviour, public Platform::Singleton<LevelSignals> {
public:
    // Without an argument, a listener learns that a vehicle reported but not which one, so any
    // total has to be kept by counting raises.
    Platform::Signal<> OnVehicleInitialized{*this, "LevelSignals.OnVehicleInitialized"};
    Platform::Signal<> OnVehicleArrive{*this, "LevelSignals.OnVehicleArrive"};
    Platform::Signal<> OnPassengerCollect{*this, "LevelSignals.OnPassengerCollect"};
    Platform::Signal<> OnPassengerInitialized{*this, "LevelSignals.OnPassengerInitialized"};
    Platform::Signal<> OnVehicleMoved{*this, "LevelSignals.OnVehicleMoved"};
    Platform::Signal<> OnMoveVehicles{*this, "LevelSignals.OnMoveVehicles"};
    Platform::Signal<> OnFailedMove{*this, "LevelSignals.OnFailedMove"};
    Platform::Signal<> OnLevelRestart{*this, "LevelSignals.OnLevelRestart"};
    Platform::Signal<> OnVehicleStopped{*this, "LevelSignals.OnVehicleStopped"};
    Platform::Signal<> OnAllVehiclesStopped{*this, "LevelSignals.OnAllVehiclesStopped"};
    Platform::Signal<int> OnEarnedMoney{*this, "LevelSignals.OnEarnedMoney"};
    // GameLimits.h sets the stars of a won level at 1 to 3.
    Platform::Signal<int> OnCollectedStars{*this, "LevelSignals.OnCollectedStars"};
    // A bool needs no range in SignalTable: its entry keeps the default one, and raising it reads
    // a bool out of the argument.
    Platform::Signal<bool> OnGrabTutorial{*this, "LevelSignals.OnGrabTutorial"};

    void OnCreate() override;
    void AddTo(SignalTable& table);
};

}  // namespace Tollmere::Scripts::Signals
