#pragma once

#include <string>

#include "Platform/Audio/AudioChannelKeys.h"

// Every key the game keeps in the settings store, each spelt once. Saved games depend on these
// texts: a key renamed here is a player's progress lost, so they never change.
namespace Tollmere::Scripts::SavedKeys {

// Money and level progress (GameManager).
inline constexpr const char* kMoney = "money";
inline constexpr const char* kHighestLevel = "highestLevel";
inline constexpr const char* kCurrentLevel = "currentLevel";
inline constexpr const char* kLostLiveCount = "lostLiveCount";
inline constexpr const char* kMaxLostLive = "maxLostLive";
// The stars earned in level `level` (counted from 0): "level0", "level1", ...
inline std::string LevelStars(int level) {
    return "level" + std::to_string(level);
}

// The daily level (GameManager): the calendar day whose win was last paid, and the days won in a
// row up to it.
inline constexpr const char* kDailyPaidDay = "dailyPaidDay";
inline constexpr const char* kDailyStreak = "dailyStreak";

// The lives left in the level being played (LevelManager).
inline constexpr const char* kCurrentLives = "currentLives";

// The lives between levels and their refill timer (TimeManager).
inline constexpr const char* kCurrentLiveCount = "currentLiveCount";
inline constexpr const char* kIsTimerOn = "isTimerOn";
inline constexpr const char* kLiveTimer = "liveTimer";
inline constexpr const char* kLogOutTime = "logOutTime";

// The station's upgrade steps and income (StatsManager) and its figures (StationManager); both
// keep "trainLevel".
inline constexpr const char* kTrainLevel = "trainLevel";
inline constexpr const char* kCustomerLevel = "customerLevel";
inline constexpr const char* kTripLevel = "tripLevel";
inline constexpr const char* kStationIncome = "stationIncome";
inline constexpr const char* kTripPeriod = "tripPeriod";
inline constexpr const char* kPassengerCount = "passengerCount";
inline constexpr const char* kPassengerCapacity = "passengerCapacity";

// The audio switches, read by the engine's audio sources.
using Platform::kMusicOnKey;
using Platform::kSoundOnKey;

}  // namespace Tollmere::Scripts::SavedKeys
