#pragma once

#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Managers {

// The referee of one level: counts the trains and passengers that report in, releases the
// trains when every one has a route, decides win and loss, runs the three attempts (kept in the
// saved store across reloads) and prompts the grab hint. A fresh one comes with every load of
// the level scene, so its counters always start at zero.
class LevelManager : public Platform::Behaviour, public Platform::Singleton<LevelManager> {
public:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnQuit() override;
    // Leaving the level before its end (the level's Menu button) counts as quitting there.
    void LeaveLevel();

    int GetCurrentLives() const { return _currentLives; }

    void CountVehicles();
    void CountPassengers();
    void CountArrivedVehicles();
    void CountCollectedPassengers();
    void OnVehicleMove();
    void CountStoppedVehicles();
    void LoseALive();
    void AutoRestart();
    void SetTutorial(bool isOn);
    void TutorialCountDown();
    int CalculateEarnedStars() const;

    // Read access for tests and automation.
    int VehicleCount() const { return _vehicleCount; }
    int ArrivedVehicleCount() const { return _arrivedVehicleCount; }
    int CollectedPassengerCount() const { return _collectedPassengerCount; }
    float TotalPassengerCount() const { return _totalPassengerCount; }
    bool IsLevelWin() const { return _isLevelWin; }
    bool IsLevelLose() const { return _isLevelLose; }
    bool IsLevelEnd() const { return _isLevelEnd; }
    // Whether leaving now would count a lost life: not after a win, nor once the loss counted.
    bool LeavingCostsALife() const { return !_isLevelWin && !_isLossCounted; }

    static constexpr int kAttempts = 3;

private:
    void Subscribe();
    void UnSubscribe();
    void CheckVehicleMoveRequirements();
    void CheckWinCondition();
    void BeginLose();
    void MainLose();
    Platform::Routine LoseCondition();
    Platform::Routine BeginWin();
    // The win's second step: money, stars and the win itself, once.
    void AnnounceWin();
    // What leaving the level costs: the attempts go, and the loss is counted unless the level
    // was won or its loss was counted already.
    void CountLeaving();
    Platform::Routine RestartTheLevel();

    int _vehicleCount = 0;
    int _arrivedVehicleCount = 0;
    int _collectedPassengerCount = 0;
    float _totalPassengerCount = 0.0f;
    int _movedVehicle = 0;
    int _stoppedVehicle = 0;
    int _currentLives = kAttempts;
    bool _isLevelEnd = false;
    bool _isLevelLose = false;
    bool _isLevelWin = false;
    float _timer = 0.0f;
    bool _onCountdown = false;
    // Set once MainLose has reported the lost level, so a quit afterwards does not count it
    // a second time.
    bool _isLossCounted = false;
    bool _isWinAnnounced = false;
    // The player left the level; nothing that happens until the scene goes may change it.
    bool _isLevelLeft = false;
};

}  // namespace Tollmere::Scripts::Managers
