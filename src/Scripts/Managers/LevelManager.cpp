#include "Scripts/Managers/LevelManager.h"

#include <string>

#include "Platform/Core/FrameClock.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/Log.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Managers/ShakeManager.h"
#include "Scripts/SavedKeys.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/LevelSignals.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Scripts::Managers {

using Platform::Engine;
using Signals::CoreGameSignals;
using Signals::LevelSignals;
using Signals::UISignals;

namespace {

void ShakeStrongly(const Platform::Engine& engine) {
    if (ShakeManager* shake = ShakeManager::Instance(engine)) {
        shake->ShakeCamera(false);
    }
}
}  // namespace

void LevelManager::OnCreate() {
    if (!ClaimInstance(*this)) {
        return;
    }
    // A level in play has at least its last attempt.
    _currentLives = Store().GetIntInRange(SavedKeys::kCurrentLives, kAttempts, 1, kAttempts);
}

void LevelManager::OnActivate() {
    Subscribe();
}
void LevelManager::OnDeactivate() {
    UnSubscribe();
}

void LevelManager::Subscribe() {
    LevelSignals* level = LevelSignals::Instance(Engine());
    if (!level) {
        return;
    }
    SubscribeTo(level->OnVehicleArrive, &LevelManager::CountArrivedVehicles);
    SubscribeTo(level->OnVehicleInitialized, &LevelManager::CountVehicles);
    SubscribeTo(level->OnPassengerInitialized, &LevelManager::CountPassengers);
    SubscribeTo(level->OnPassengerCollect, &LevelManager::CountCollectedPassengers);
    SubscribeTo(level->OnVehicleMoved, &LevelManager::OnVehicleMove);
    SubscribeTo(level->OnLevelRestart, &LevelManager::LoseALive);
    SubscribeTo(level->OnFailedMove, &LevelManager::AutoRestart);
    SubscribeTo(level->OnVehicleStopped, &LevelManager::CountStoppedVehicles);
    SubscribeTo(level->OnGrabTutorial, &LevelManager::SetTutorial);
}

void LevelManager::UnSubscribe() {
    ReleaseSubscriptions();
}

void LevelManager::OnFirstFrame() {
    if (UISignals* ui = UISignals::Instance(Engine())) {
        ui->OnShowInGameLives.Raise(_currentLives);
    }
    _timer = 2.0f;
    _onCountdown = true;
}

void LevelManager::OnFrame() {
    TutorialCountDown();
}

void LevelManager::TutorialCountDown() {
    if (!_onCountdown) {
        return;
    }
    _timer -= Engine().Clock().deltaTime;
    if (_timer <= 0.0f) {
        if (LevelSignals* level = LevelSignals::Instance(Engine())) {
            level->OnGrabTutorial.Raise(true);
        }
        // The raise reached SetTutorial too; switching off after it keeps the countdown off.
        _onCountdown = false;
        _timer = 5.0f;
    }
}

void LevelManager::SetTutorial(bool) {
    _onCountdown = true;
}

void LevelManager::CountVehicles() {
    _vehicleCount += 1;
}
void LevelManager::CountPassengers() {
    _totalPassengerCount += 1.0f;
}
void LevelManager::CountCollectedPassengers() {
    _collectedPassengerCount += 1;
}

void LevelManager::OnVehicleMove() {
    _movedVehicle += 1;
    CheckVehicleMoveRequirements();
}

void LevelManager::CheckVehicleMoveRequirements() {
    // Equality, so the trains are released once, when the last one gets its route.
    if (_movedVehicle == _vehicleCount) {
        if (LevelSignals* level = LevelSignals::Instance(Engine())) {
            level->OnMoveVehicles.Raise();
        }
    }
}

void LevelManager::CountStoppedVehicles() {
    _stoppedVehicle += 1;
    StartRoutine(LoseCondition());
}

Platform::Routine LevelManager::LoseCondition() {
    co_await Platform::WaitSeconds{0.5};
    if (_stoppedVehicle == _vehicleCount && _stoppedVehicle != _arrivedVehicleCount) {
        if (LevelSignals* level = LevelSignals::Instance(Engine())) {
            level->OnFailedMove.Raise();
        }
    }
}

void LevelManager::CountArrivedVehicles() {
    _arrivedVehicleCount += 1;
    CheckWinCondition();
}

void LevelManager::CheckWinCondition() {
    // A failed attempt already being handled, or a level being left, is not turned into a win.
    if (_isLevelWin || _isLevelEnd || _isLevelLeft) {
        return;
    }
    if (_vehicleCount == _arrivedVehicleCount) {
        StartRoutine(BeginWin());
    }
}

Platform::Routine LevelManager::BeginWin() {
    Store().DeleteKey(SavedKeys::kCurrentLives);
    if (LevelSignals* level = LevelSignals::Instance(Engine())) {
        level->OnAllVehiclesStopped.Raise();
    }
    _isLevelWin = true;
    // The arrival that completed the count raises its passenger signals right after this
    // routine started; the wait lets every one of them be counted.
    co_await Platform::WaitSeconds{1.2};
    AnnounceWin();
}

void LevelManager::AnnounceWin() {
    if (_isWinAnnounced) {
        return;
    }
    _isWinAnnounced = true;
    int stars = 0;
    if (LevelSignals* level = LevelSignals::Instance(Engine())) {
        level->OnEarnedMoney.Raise(_collectedPassengerCount);
        stars = CalculateEarnedStars();
        level->OnCollectedStars.Raise(stars);
    } else {
        stars = CalculateEarnedStars();
    }
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        core->OnLevelWin.Raise();
    }
    if (UISignals* ui = UISignals::Instance(Engine())) {
        ui->OnShowStars.Raise(stars);
    }
}

int LevelManager::CalculateEarnedStars() const {
    if (_collectedPassengerCount > 0) {
        return _totalPassengerCount == static_cast<float>(_collectedPassengerCount) ? 3 : 2;
    }
    return _totalPassengerCount == 0.0f ? 3 : 1;
}

void LevelManager::AutoRestart() {
    ShakeStrongly(Engine());
    // A won level stays won: a train that runs on and crashes after the last arrival changes
    // nothing.
    if (_isLevelEnd || _isLevelWin) {
        return;
    }
    _isLevelEnd = true;
    if (_currentLives == 1) {
        BeginLose();
    } else {
        StartRoutine(RestartTheLevel());
    }
}

Platform::Routine LevelManager::RestartTheLevel() {
    if (LevelSignals* level = LevelSignals::Instance(Engine())) {
        level->OnLevelRestart.Raise();
    }
    co_await Platform::WaitSeconds{0.5};
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        core->OnLevelLoad.Raise(2);
    }
}

void LevelManager::LoseALive() {
    // The win deleted the attempts and a level being left has counted its loss: neither may
    // write them back.
    if (_isLevelLose || _isLevelWin || _isLevelLeft) {
        return;
    }
    // A restart is under way; a failed move meanwhile must not start a second one.
    _isLevelEnd = true;
    _currentLives -= 1;
    Store().SetInt(SavedKeys::kCurrentLives, _currentLives);
    if (_currentLives == 0) {
        BeginLose();
    }
}

void LevelManager::BeginLose() {
    if (_isLevelLose) {
        return;
    }
    // A restart or win still waiting must not act after the loss has begun.
    StopAllRoutines();
    Store().DeleteKey(SavedKeys::kCurrentLives);
    if (UISignals* ui = UISignals::Instance(Engine())) {
        ui->OnShowInGameLives.Raise(0);
    }
    Invoke([this] { MainLose(); }, 1.0f);
    _isLevelLose = true;
}

void LevelManager::MainLose() {
    // Leaving the level in the second before counted the loss already.
    if (_isLossCounted) {
        return;
    }
    _isLossCounted = true;
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        core->OnLevelFail.Raise();
    }
}

void LevelManager::OnQuit() {
    CountLeaving();
}

void LevelManager::LeaveLevel() {
    // A win waiting to be announced is paid out before the level goes.
    if (_isLevelWin) {
        AnnounceWin();
    }
    _isLevelLeft = true;
    _isLevelEnd = true;
    // A restart or win still waiting must not reload the level after it was left.
    StopAllRoutines();
    CountLeaving();
}

void LevelManager::CountLeaving() {
    Store().DeleteKey(SavedKeys::kCurrentLives);
    // Leaving a level costs a life, unless it was won or its loss was counted already; a level
    // lost but not yet counted is counted here, once.
    if (!_isLevelWin && !_isLossCounted) {
        _isLossCounted = true;
        if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
            core->OnLevelFail.Raise();
        }
    }
}

}  // namespace Tollmere::Scripts::Managers
