/*
 * Declares the track-play signals on a singleton component, so that the sides of a level can talk
 * through the hub without holding references to each other.
 */
#pragma once

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Signal.h"
#include "Platform/Core/Singleton.h"

namespace Tollmere::Scripts::Signals {

class SignalTable;

// Track play reporting to the level's referee, and the referee's answers.
class LevelSignals : public Platform::Behaviour, public Platform::Singleton<LevelSignals> {
public:
    Platform::Signal<> OnVehicleInitialized{"LevelSignals.OnVehicleInitialized"};
    Platform::Signal<> OnVehicleArrive{"LevelSignals.OnVehicleArrive"};
    Platform::Signal<> OnPassengerCollect{"LevelSignals.OnPassengerCollect"};
    Platform::Signal<> OnPassengerInitialized{"LevelSignals.OnPassengerInitialized"};
    Platform::Signal<> OnVehicleMoved{"LevelSignals.OnVehicleMoved"};
    Platform::Signal<> OnMoveVehicles{"LevelSignals.OnMoveVehicles"};
    Platform::Signal<> OnFailedMove{"LevelSignals.OnFailedMove"};
    Platform::Signal<> OnLevelRestart{"LevelSignals.OnLevelRestart"};
    Platform::Signal<> OnVehicleStopped{"LevelSignals.OnVehicleStopped"};
    Platform::Signal<> OnAllVehiclesStopped{"LevelSignals.OnAllVehiclesStopped"};
    // The value is a number of passengers delivered, not a sum of money; AddTo registers it with
    // that meaning.
    Platform::Signal<int> OnEarnedMoney{"LevelSignals.OnEarnedMoney"};
    Platform::Signal<int> OnCollectedStars{"LevelSignals.OnCollectedStars"};
    Platform::Signal<bool> OnGrabTutorial{"LevelSignals.OnGrabTutorial"};

    void OnCreate() override;
    // The table's entries keep references to these members, so a filled table must not raise
    // signals after this component is destroyed.
    void AddTo(SignalTable& table);
};

}  // namespace Tollmere::Scripts::Signals
