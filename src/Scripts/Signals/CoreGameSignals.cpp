#include "Scripts/Signals/CoreGameSignals.h"

#include "Platform/Core/Engine.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Signals/SignalTable.h"

namespace Tollmere::Scripts::Signals {

using Platform::Engine;

void CoreGameSignals::OnCreate() {
    if (!ClaimInstance(*this)) {
        return;
    }
    // Start-up defaults only: the music and sound switches own these keys afterwards.
    Platform::SettingsStore& store = Engine::Current().Store();
    if (!store.HasKey("music_on")) {
        store.SetInt("music_on", 1);
    }
    if (!store.HasKey("sound_on")) {
        store.SetInt("sound_on", 1);
    }
}

void CoreGameSignals::AddTo(SignalTable& table) {
    table.Add(OnGameStart);
    table.Add(OnLevelLoad);
    table.Add(OnLevelWin);
    table.Add(OnLevelFail);
    table.Add(OnSave);
    table.Add(OnSpawnCoins);
    table.Add(OnSelectLevel);
    table.Add(OnTrade);
    table.Add(OnOutOfLives);
    table.Add(OnRefillLives);
}

}  // namespace Tollmere::Scripts::Signals
