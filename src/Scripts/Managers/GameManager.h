#pragma once

#include <optional>
#include <vector>

#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"
#include "Scripts/Objects/GameLimits.h"

namespace Tollmere::Platform {
class SettingsStore;
}

namespace Tollmere::Scripts::Managers {

// The player's lasting progress: money, the level being played and the highest unlocked, the
// stars per level and the lives lost in levels since the last settlement. In the level scene it
// also picks the layout to show. Values pass between scenes only through the saved store.
class GameManager : public Platform::Behaviour, public Platform::Singleton<GameManager> {
public:
    int money = 0;
    bool onMainUI = false;
    int passengerIncomeMultiplier = 10;
    std::vector<Platform::Ref<Platform::SceneObject>> levels;
    std::vector<Platform::Ref<Platform::SceneObject>> fakeLevels;
    // Set in a level scene that plays a daily level: the calendar day it was made for, and its
    // layout. It is played by the usual rules but leaves the regular levels' progress alone.
    std::optional<int> dailyDay;
    Platform::Ref<Platform::SceneObject> dailyLayout;
    int dailyReward = 250;  // paid on top of the level's money, once per day

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

    int GetMoney() const { return money < 0 ? 0 : money; }
    int GetHighestLevel() const { return _highestLevel; }
    int GetNextLevel() const { return _currentLevel + 1; }
    int GetLostLiveCount() const { return _lostLiveCount; }
    int GetCurrentLevel() const { return _currentLevel; }
    int GetMaxLostLiveCount() const { return _maxLostLiveCount; }
    int GetEarnedValue() const { return _earnedValue; }
    bool IsDailyLevel() const { return dailyDay.has_value(); }

    void Save();
    void SelectLevel(int selectedLevel);
    void Win();
    void OnTrade(int value);
    void LostLiveCount();
    void ResetLostLives();
    void ArrangeMoney(int value);
    void SaveLevelStars(int earnedStars);

    // The layout for a level index: a designed one, else a fake one, the last fake repeating.
    Platform::SceneObject* ChooseLayout(int levelIndex) const;

    static constexpr int kTopLevelIndex = Objects::kTopLevelIndex;

    // The saved levels, read and checked: every reader of "currentLevel" and "highestLevel"
    // goes through these, so no hand-edited value reaches "index + 1".
    static int SavedCurrentLevel(const Platform::SettingsStore& store);
    static int SavedHighestLevel(const Platform::SettingsStore& store);

    // The streak the DAILY button shows on `today`: the days won in a row, while the last one
    // won is today or yesterday; 0 once a day was missed.
    static int SavedDailyStreak(const Platform::SettingsStore& store, int today);

private:
    void GetValues();
    void Subscribe();
    void UnSubscribe();
    void PayDailyReward();

    int _currentLevel = 0;
    int _highestLevel = 0;
    int _earnedValue = 0;
    int _lostLiveCount = 0;
    int _maxLostLiveCount = 5;
};

}  // namespace Tollmere::Scripts::Managers
