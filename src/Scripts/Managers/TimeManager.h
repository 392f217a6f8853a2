#pragma once

#include <optional>
#include <string>

#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Managers {

// Owns the player's lives on the main screen: refills one every `liveCoolDown` seconds while
// fewer than the most are left, publishes the countdown as "mm:ss", and when the screen opens
// credits the time since the last recorded log-out time: the lives refilled meanwhile and the
// station income earned meanwhile (whole station cycles, each paying what a paying arrival pays).
class TimeManager : public Platform::Behaviour, public Platform::Singleton<TimeManager> {
public:
    float liveCoolDown = 70.0f;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;
    void OnFrame() override { CountDown(); }
    void OnQuit() override;

    int GetLiveCount() const { return _currentLiveCount; }
    int GetMaxLiveCount() const { return _maxLiveCount; }
    // The time all the lives take to refill from none: no timer is ever longer.
    float LongestRefill() const { return static_cast<float>(_maxLiveCount) * liveCoolDown; }

    void SaveValues();
    void StartLevel();
    void LoseALive();
    void RefillLives();
    void SaveLogOutTime();

    // The countdown's text for a number of seconds left: "mm:ss", minutes capped at 99, seconds
    // rounded to the nearest whole one but never shown above 59.
    static std::string TimerText(float secondsLeft);

    // Read access for the driver and tests.
    bool IsTimerOn() const { return _isTimerOn != 0; }
    bool IsCountingDown() const { return _onCountDown; }
    float GetLiveTimer() const { return _liveTimer; }
    float GetOfflineSeconds() const { return _offlineSeconds; }
    // The text last published through the timer signal; empty before the first.
    const std::string& GetTimerText() const { return _timerText; }
    const std::string& GetLogOutTimeText() const { return _logOutTimeStr; }

private:
    void GetValues();
    void Subscribe();
    void UnSubscribe();
    void CalculateOfflineTime();
    void CheckLiveEarning();
    void BeginLiveCountDown();
    void CountDown();
    void CatchUp();
    void CalculateStationIncome();
    void WriteLogOutTime();
    void FinishCrediting();
    // Only the first countdown after the screen opened catches up, and only once.
    bool IsCatchUpPending() const {
        return _onCountDown && _isTimerOn == 1 && !_isOfflineCalculated && !_isAwayTimeCredited;
    }

    std::string _logOutTimeStr;
    // Seconds since the epoch; empty when the saved text did not read as a date and time.
    std::optional<double> _logOutTime;
    static constexpr int _maxLiveCount = 5;
    int _currentLiveCount = _maxLiveCount;
    int _isTimerOn = 0;
    float _liveTimer = 0.0f;
    bool _onCountDown = false;
    float _offlineSeconds = 0.0f;
    bool _isOfflineCalculated = false;
    // Until the time away has been credited, the saved log-out time still marks where that time
    // began, so no save may move it; from then on every save records it with the lives and the
    // timer, and a game ended without its quit hooks credits only the time since that save.
    bool _isAwayTimeCredited = false;
    std::string _timerText;
};

}  // namespace Tollmere::Scripts::Managers
