#include "Scripts/Managers/TimeManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <climits>
#include <cmath>

#include "Platform/Core/FrameClock.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/Clock.h"
#include "Platform/Services/Log.h"
#include "Platform/Services/ZonedDateText.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/StationManager.h"
#include "Scripts/SavedKeys.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Scripts::Managers {

using Platform::Engine;
using Signals::CoreGameSignals;
using Signals::IdleSignals;
using Signals::UISignals;

namespace {

std::string NowText(const Platform::Clock& clock) {
    return Platform::FormatZonedDateTime(clock.Now());
}

// A hand-edited store or a clock decades off can ask for more lives than an int holds.
int SaturatingSum(int count, long long change) {
    // The sum is made in 64 bits first, so INT_MAX plus 1 is just a larger number that the clamp
    // brings back to INT_MAX, not an int overflow.
    const long long sum = static_cast<long long>(count) + change;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void RaiseTimerIsOn(const Platform::Engine& engine, bool isOn) {
    if (UISignals* ui = UISignals::Instance(engine)) {
        ui->OnTimerIsOn.Raise(isOn);
    }
}

}  // namespace

void TimeManager::OnCreate() {
    if (!ClaimInstance(*this)) {
        return;
    }
    GetValues();
}

void TimeManager::GetValues() {
    Platform::SettingsStore& store = Store();
    _currentLiveCount = store.GetInt(SavedKeys::kCurrentLiveCount, _maxLiveCount);
    _isTimerOn = store.GetInt(SavedKeys::kIsTimerOn, 0);
    _liveTimer = std::min(LongestRefill(), store.GetFloat(SavedKeys::kLiveTimer, 0.0f));
    _logOutTimeStr = store.GetString(SavedKeys::kLogOutTime, NowText(Engine().WallClock()));
    _logOutTime = Platform::ParseZonedDateTime(_logOutTimeStr);
}

void TimeManager::OnActivate() {
    Subscribe();
}
void TimeManager::OnDeactivate() {
    UnSubscribe();
}

void TimeManager::Subscribe() {
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        SubscribeTo(core->OnSave, &TimeManager::SaveValues);
        SubscribeTo(core->OnGameStart, &TimeManager::StartLevel);
        SubscribeTo(core->OnLevelFail, &TimeManager::LoseALive);
        SubscribeTo(core->OnRefillLives, &TimeManager::RefillLives);
    }
}

void TimeManager::UnSubscribe() {
    ReleaseSubscriptions();
}

void TimeManager::OnFirstFrame() {
    GameManager* game = GameManager::Instance(Engine());
    const int lost = game ? game->GetLostLiveCount() : 0;
    _currentLiveCount = std::max(0, SaturatingSum(_currentLiveCount, -static_cast<long long>(lost)));
    CalculateOfflineTime();
    CheckLiveEarning();
    if (_currentLiveCount <= 0) {
        if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
            core->OnOutOfLives.Raise();
        }
    }
    // The lowered count is saved before the lost lives are cleared, so that no moment of the
    // store forgives them.
    SaveValues();
    if (game) {
        game->ResetLostLives();
    }
    CalculateStationIncome();
    if (!IsCatchUpPending()) {
        FinishCrediting();
    }
}

void TimeManager::CalculateOfflineTime() {
    if (!_logOutTime) {
        // Cut short: the store is outside input and the text could be anything.
        Log().Write("The saved log-out time \"" + _logOutTimeStr.substr(0, 64) +
                    "\" is not a date and time; no time away is counted.");
        _offlineSeconds = 0.0f;
        return;
    }
    const auto seconds = static_cast<float>(Engine().WallClock().Now() - *_logOutTime);
    // Halves go to the even neighbour, the default rounding mode.
    _offlineSeconds = std::nearbyint(seconds);
}

void TimeManager::CheckLiveEarning() {
    if (UISignals* ui = UISignals::Instance(Engine())) {
        ui->OnShowLiveIcons.Raise(_currentLiveCount);
    }
    RaiseTimerIsOn(Engine(), false);
    _isTimerOn = 0;
    Log().Write(fmt::format("Offline Seconds: {:.0f}", _offlineSeconds));
    // A countdown left running by a refill is not stopped here; the life it adds is capped away.
    if (_currentLiveCount < _maxLiveCount) {
        BeginLiveCountDown();
    } else {
        _currentLiveCount = _maxLiveCount;
    }
}

void TimeManager::BeginLiveCountDown() {
    _onCountDown = true;
    _isTimerOn = 1;
    if (_liveTimer <= 0.0f) {
        _liveTimer = liveCoolDown;
    }
    RaiseTimerIsOn(Engine(), true);
}

void TimeManager::CountDown() {
    if (!_onCountDown) {
        return;
    }
    if (IsCatchUpPending()) {
        CatchUp();
        return;
    }
    if (_liveTimer > 0.0f) {
        _liveTimer -= Engine().Clock().deltaTime;
        _timerText = TimerText(_liveTimer);
        if (UISignals* ui = UISignals::Instance(Engine())) {
            ui->OnShowTimer.Raise(_timerText);
        }
        return;
    }
    _liveTimer = 0.0f;
    _onCountDown = false;
    _currentLiveCount = SaturatingSum(_currentLiveCount, 1);
    CheckLiveEarning();
}

void TimeManager::CatchUp() {
    const float quotient = _offlineSeconds / liveCoolDown;
    const auto earned = static_cast<long long>(
        std::clamp(std::trunc(quotient), static_cast<float>(INT_MIN), static_cast<float>(INT_MAX)));
    const float remainder = std::fmod(_offlineSeconds, liveCoolDown);
    Log().Write("earned Lives " + std::to_string(earned));
    _currentLiveCount = SaturatingSum(_currentLiveCount, earned);
    _liveTimer -= _offlineSeconds;
    if (_liveTimer <= 0.0f) {
        if (earned != 0) {
            _liveTimer = remainder;
        } else {
            // The timer stays at or below zero, so the next countdown starts at a full cool-down.
            _currentLiveCount = SaturatingSum(_currentLiveCount, 1);
        }
    }
    if (_currentLiveCount > _maxLiveCount) {
        _currentLiveCount = _maxLiveCount;
        _liveTimer = 0.0f;
    }
    // A clock set back by days takes lives and lengthens the timer without end: past a few
    // days a frame's step no longer changes the float, and the count went deep below zero.
    _currentLiveCount = std::max(_currentLiveCount, 0);
    _liveTimer = std::min(LongestRefill(), _liveTimer);
    _isOfflineCalculated = true;
    _isTimerOn = 0;
    CheckLiveEarning();
    FinishCrediting();
}

void TimeManager::CalculateStationIncome() {
    const StationManager* station = StationManager::Instance(Engine());
    const float period = station ? station->GetTripPeriod() : 0.0f;
    if (!(period > 0.0f)) {
        return;  // no station on this screen, or none that ever completes a cycle
    }
    // The standing time at the platform is not counted: a cycle here is the two trips alone.
    const auto cycles = static_cast<long long>(std::clamp(
        std::trunc(_offlineSeconds / period), static_cast<float>(INT_MIN), static_cast<float>(INT_MAX)));
    Log().Write("earned Income " + std::to_string(cycles));
    if (_offlineSeconds < period) {
        return;
    }
    const long long income = cycles * (station->GetPassengerCount() / 2);
    if (IdleSignals* idle = IdleSignals::Instance(Engine())) {
        idle->OnPassengerIncome.Raise(static_cast<int>(std::clamp<long long>(income, 0, INT_MAX)));
    }
}

void TimeManager::FinishCrediting() {
    _isAwayTimeCredited = true;
    SaveValues();
}

void TimeManager::WriteLogOutTime() {
    _logOutTimeStr = NowText(Engine().WallClock());
    _logOutTime = Platform::ParseZonedDateTime(_logOutTimeStr);
    Platform::SettingsStore& store = Store();
    store.SetString(SavedKeys::kLogOutTime, _logOutTimeStr);
    store.SetFloat(SavedKeys::kLiveTimer, _liveTimer);
}

void TimeManager::SaveLogOutTime() {
    WriteLogOutTime();
    // A failed flush has logged why and keeps the changes for the next save.
    static_cast<void>(Store().Flush());
}

void TimeManager::SaveValues() {
    Platform::SettingsStore& store = Store();
    if (_isAwayTimeCredited) {
        WriteLogOutTime();
    }
    store.SetInt(SavedKeys::kIsTimerOn, _isTimerOn);
    store.SetInt(SavedKeys::kCurrentLiveCount, _currentLiveCount);
    static_cast<void>(store.Flush());
}

void TimeManager::StartLevel() {
    SaveLogOutTime();
    SaveValues();
}

void TimeManager::LoseALive() {
    _currentLiveCount = std::max(0, SaturatingSum(_currentLiveCount, -1));
}

void TimeManager::RefillLives() {
    _currentLiveCount = _maxLiveCount;
    CheckLiveEarning();
}

void TimeManager::OnQuit() {
    // A quit before the first frame has credited nothing, and the saved log-out time must keep
    // marking where the time away began.
    if (_isAwayTimeCredited) {
        SaveLogOutTime();
    }
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        core->OnSave.Raise();
    }
}

// 125.4 gives "02:05". 119.6 gives "01:59", where rounding without the clamp would show "01:60".
// Infinity has no remainder, so fmod yields NaN and the result is "99:59".
std::string TimeManager::TimerText(float secondsLeft) {
    if (std::isnan(secondsLeft) || secondsLeft <= 0.0f) {
        return "00:00";
    }
    const float minutes = std::clamp(secondsLeft / 60.0f, 0.0f, 99.0f);
    float seconds = std::fmod(secondsLeft, 60.0f);
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 59.0f) : 59.0f;
    return fmt::format("{:02}:{:02}", static_cast<int>(minutes), static_cast<int>(std::round(seconds)));
}

}  // namespace Tollmere::Scripts::Managers
