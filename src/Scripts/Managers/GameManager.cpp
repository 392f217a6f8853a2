#include "Scripts/Managers/GameManager.h"

#include <algorithm>
#include <string>

#include "Platform/Core/FrameClock.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/PublisherSdk.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Managers/TimeManager.h"
#include "Scripts/Objects/GameLimits.h"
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

// Adds in 64 bits and holds the result between 0 and the largest int: 100 with a change of -150
// gives 0, and a sum past the top stays at INT32_MAX instead of wrapping to a negative balance.
int ClampedSum(int money, long long change) {
    const long long sum = static_cast<long long>(money) + change;
    if (sum < 0) {
        return 0;
    }
    return sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum);
}
}  // namespace

void GameManager::OnCreate() {
    // Every copy reports to the publisher, even one that is about to remove itself.
    Engine().Sdk().Initialise();
    if (!ClaimInstance(*this)) {
        return;
    }
    GetValues();
}

void GameManager::GetValues() {
    using namespace Objects;
    const Platform::SettingsStore& store = Store();
    money = store.GetIntInRange(SavedKeys::kMoney, 0, 0, kMaxCount);
    _highestLevel = SavedHighestLevel(store);
    _currentLevel = SavedCurrentLevel(store);
    _maxLostLiveCount = store.GetIntInRange(SavedKeys::kMaxLostLive, kMaxLives, 0, kMaxLives);
    _lostLiveCount = store.GetIntInRange(SavedKeys::kLostLiveCount, 0, 0, kMaxLives);
}

int GameManager::SavedCurrentLevel(const Platform::SettingsStore& store) {
    return store.GetIntInRange(SavedKeys::kCurrentLevel, 0, 0, Objects::kLastLevelIndex);
}

int GameManager::SavedHighestLevel(const Platform::SettingsStore& store) {
    return store.GetIntInRange(SavedKeys::kHighestLevel, 0, 0, Objects::kTopLevelIndex);
}

namespace {

// A day number far beyond any calendar a store will meet, for the checked reads.
constexpr int kLastDay = 3'000'000;
constexpr int kNoDay = -1;

int SavedDailyPaidDay(const Platform::SettingsStore& store) {
    return store.GetIntInRange(SavedKeys::kDailyPaidDay, kNoDay, kNoDay, kLastDay);
}

int SavedDailyRun(const Platform::SettingsStore& store) {
    return store.GetIntInRange(SavedKeys::kDailyStreak, 0, 0, kLastDay);
}

}  // namespace

int GameManager::SavedDailyStreak(const Platform::SettingsStore& store, int today) {
    const int paid = SavedDailyPaidDay(store);
    return paid != kNoDay && (paid == today || paid == today - 1) ? SavedDailyRun(store) : 0;
}

void GameManager::PayDailyReward() {
    Platform::SettingsStore& store = Store();
    const int day = *dailyDay;
    const int paid = SavedDailyPaidDay(store);
    if (paid == day) {
        return;  // once per day, however often that day's level is won
    }
    // A level made before midnight and won after it counts for the day it was made for; a day
    // won after a later one (a clock put back) starts the run again.
    const int streak = paid != kNoDay && paid == day - 1 ? SavedDailyRun(store) + 1 : 1;
    store.SetInt(SavedKeys::kDailyPaidDay, day);
    store.SetInt(SavedKeys::kDailyStreak, streak);
    _earnedValue = static_cast<int>(
        std::min<long long>(static_cast<long long>(_earnedValue) + dailyReward, Objects::kMaxCount));
    money = ClampedSum(money, dailyReward);
}

void GameManager::OnActivate() {
    Subscribe();
}
void GameManager::OnDeactivate() {
    UnSubscribe();
}

void GameManager::Subscribe() {
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        SubscribeTo(core->OnSave, &GameManager::Save);
        SubscribeTo(core->OnSelectLevel, &GameManager::SelectLevel);
        SubscribeTo(core->OnLevelWin, &GameManager::Win);
        SubscribeTo(core->OnTrade, &GameManager::OnTrade);
        SubscribeTo(core->OnLevelFail, &GameManager::LostLiveCount);
        SubscribeTo(core->OnGameStart, &GameManager::ResetLostLives);
    }
    if (LevelSignals* level = LevelSignals::Instance(Engine())) {
        SubscribeTo(level->OnEarnedMoney, &GameManager::ArrangeMoney);
        SubscribeTo(level->OnCollectedStars, &GameManager::SaveLevelStars);
    }
}

void GameManager::UnSubscribe() {
    ReleaseSubscriptions();
}

void GameManager::OnFirstFrame() {
    Engine().Clock().targetFrameRate = 60;
    if (onMainUI) {
        return;
    }
    if (IsDailyLevel()) {
        // Not one of the publisher's numbered levels, and the level label keeps its "DAILY".
        if (Platform::SceneObject* layout = dailyLayout.Get()) {
            layout->SetActive(true);
        }
        return;
    }
    Engine().Sdk().LevelStarted(_currentLevel);
    if (UISignals* ui = UISignals::Instance(Engine())) {
        ui->OnShowLevels.Raise(_currentLevel);
    }
    if (Platform::SceneObject* layout = ChooseLayout(_currentLevel)) {
        layout->SetActive(true);
    }
}

// Real layouts come first, then the fake ones, the last of which serves every level beyond. With
// 10 real and 3 fake layouts, level 9 uses the last real one, level 11 fake layout 1, and level 20
// fake layout 2.
Platform::SceneObject* GameManager::ChooseLayout(int levelIndex) const {
    if (levelIndex >= 0 && static_cast<std::size_t>(levelIndex) < levels.size()) {
        return levels[static_cast<std::size_t>(levelIndex)].Get();
    }
    if (fakeLevels.empty()) {
        return nullptr;  // the content loader refuses to start without a fake layout
    }
    // A negative index (only a hand-edited store can give one) shows the first fake layout.
    const long long past = static_cast<long long>(levelIndex) - static_cast<long long>(levels.size());
    const std::size_t fake = past < 0 ? 0 : static_cast<std::size_t>(past);
    return fakeLevels[fake < fakeLevels.size() ? fake : fakeLevels.size() - 1].Get();
}

void GameManager::Save() {
    Platform::SettingsStore& store = Store();
    store.SetInt(SavedKeys::kMoney, money);
    store.SetInt(SavedKeys::kHighestLevel, _highestLevel);
    store.SetInt(SavedKeys::kCurrentLevel, _currentLevel);
    store.SetInt(SavedKeys::kLostLiveCount, _lostLiveCount);
    store.SetInt(SavedKeys::kMaxLostLive, _maxLostLiveCount);
    // A failed flush has logged why and keeps the changes for the next save.
    static_cast<void>(store.Flush());
}

void GameManager::SelectLevel(int selectedLevel) {
    if (IsDailyLevel()) {
        return;  // the regular levels' place is kept while a daily level is played
    }
    // Any level may be played, past the last button too (Next after index 99); only a value
    // whose "+ 1" leaves the int range is cut.
    _currentLevel = std::clamp(selectedLevel, 0, Objects::kLastLevelIndex);
    Save();
}

// A fixed 50 comes on top of the passengers' share: 20 delivered at a multiplier of 5 earn 150,
// and none delivered still earn 50.
void GameManager::ArrangeMoney(int value) {
    // Worked out in 64 bits: a large delivered count times the multiplier overflows an int.
    const long long earned = static_cast<long long>(value) * passengerIncomeMultiplier + 50;
    // Kept apart from the balance because Win shows this sum on its own.
    _earnedValue = static_cast<int>(std::clamp<long long>(earned, 0, Objects::kMaxCount));
    money = ClampedSum(money, _earnedValue);
}

// Receives a signed amount, negative for a purchase. It changes the balance in memory; the store
// gets it with the next Save.
void GameManager::OnTrade(int value) {
    money = ClampedSum(money, value);
}

void GameManager::SaveLevelStars(int earnedStars) {
    if (IsDailyLevel()) {
        return;
    }
    // Flushed by the Save at the end of Win, which follows in the same step.
    Store().SetInt(SavedKeys::LevelStars(_currentLevel), earnedStars);
}

void GameManager::Win() {
    if (IsDailyLevel()) {
        PayDailyReward();
        if (UISignals* ui = UISignals::Instance(Engine())) {
            ui->OnShowIncome.Raise(_earnedValue);
        }
        Save();
        return;
    }
    Engine().Sdk().LevelCompleted(_currentLevel);
    if (UISignals* ui = UISignals::Instance(Engine())) {
        ui->OnShowLevels.Raise(_currentLevel);
        ui->OnShowIncome.Raise(_earnedValue);
    }
    if (_currentLevel == _highestLevel && _highestLevel < Objects::kTopLevelIndex) {
        _highestLevel += 1;
    }
    Save();
}

void GameManager::LostLiveCount() {
    if (IsDailyLevel()) {
        return;  // a lost daily level costs no life
    }
    Engine().Sdk().LevelFailed(_currentLevel);
    _lostLiveCount = std::min(_lostLiveCount + 1, Objects::kMaxLives);
    if (_lostLiveCount >= _maxLostLiveCount) {
        if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
            core->OnOutOfLives.Raise();
        }
    }
    Save();
}

void GameManager::ResetLostLives() {
    _lostLiveCount = 0;
    // The lives live on the main screen; in a scene without them the saved allowance stands.
    if (const TimeManager* lives = TimeManager::Instance(Engine())) {
        _maxLostLiveCount = lives->GetLiveCount();
    }
    Save();
}

}  // namespace Tollmere::Scripts::Managers
