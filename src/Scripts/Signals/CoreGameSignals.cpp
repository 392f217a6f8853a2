/*
 * Sets up the game-wide hub: one instance claims the role, seeds the audio switches and lists its
 * signals, with their ranges, for raising by name.
 */
#include "Scripts/Signals/CoreGameSignals.h"

#include "Platform/Engine/Engine.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Objects/GameLimits.h"
#include "Scripts/SavedKeys.h"
#include "Scripts/Signals/SignalTable.h"

namespace Tollmere::Scripts::Signals {

using Platform::Engine;

void CoreGameSignals::OnCreate() {
    // An instance that fails to claim the role leaves the store untouched.
    if (!ClaimInstance(*this)) {
        return;
    }
    // Start-up defaults only: the music and sound switches own these keys afterwards.
    Platform::SettingsStore& store = Store();
    // Only an absent key is written, so a switch saved as 0 stays off at the next start.
    if (!store.HasKey(SavedKeys::kMusicOnKey)) {
        store.SetInt(SavedKeys::kMusicOnKey, 1);
    }
    if (!store.HasKey(SavedKeys::kSoundOnKey)) {
        store.SetInt(SavedKeys::kSoundOnKey, 1);
    }
}

void CoreGameSignals::AddTo(SignalTable& table) {
    using namespace Objects;
    table.Add(OnGameStart);
    table.Add(OnLevelLoad, {0, kLastScene, "a scene number (0 start-up, 1 the main screen, 2 a level)"});
    table.Add(OnLevelWin);
    table.Add(OnLevelFail);
    table.Add(OnSave);
    table.Add(OnSpawnCoins, {0, kMaxCount, "a number of coins"});
    table.Add(OnSelectLevel, {0, kLastLevelIndex, "a level index"});
    // The one range here that goes below zero; starting at -kMaxCount keeps a negated amount
    // inside an int.
    table.Add(OnTrade, {-kMaxCount, kMaxCount, "a change of money"});
    table.Add(OnOutOfLives);
    table.Add(OnRefillLives);
}

}  // namespace Tollmere::Scripts::Signals
