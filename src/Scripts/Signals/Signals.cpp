/*
 * Implements the start-up of the four signal hubs and the lookup of their signals by name. Each
 * hub claims its singleton instance on creation, and OfCurrentScene reaches the hubs through those
 * instances, so it must run after they are created. Find then searches the table it returns.
 */
#include "Platform/Core/Engine.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"
#include "Scripts/Signals/LevelSignals.h"
#include "Scripts/Signals/SignalTable.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Scripts::Signals {

using Platform::Engine;

void CoreGameSignals::OnCreate() {
    // The claim comes first so that a component that does not become the instance leaves the
    // stored settings untouched.
    if (!ClaimInstance(*this)) {
        return;
    }
    // Start-up defaults only: the music and sound switches own these keys afterwards.
    Platform::SettingsStore& store = Engine::Current().Store();
    // The test is for the key, not its value: a stored 0 counts as present, so music that was
    // switched off stays off at the next start.
    if (!store.HasKey("music_on")) {
        store.SetInt("music_on", 1);
    }
    if (!store.HasKey("sound_on")) {
        store.SetInt("sound_on", 1);
    }
}

void IdleSignals::OnCreate() { ClaimInstance(*this); }
void LevelSignals::OnCreate() { ClaimInstance(*this); }
void UISignals::OnCreate() { ClaimInstance(*this); }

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

void IdleSignals::AddTo(SignalTable& table) {
    table.Add(OnAddCustomer);
    table.Add(OnAddTrip);
    table.Add(OnAddWagon);
    table.Add(OnCollectIncome);
    table.Add(OnPassengerIncome);
}

void LevelSignals::AddTo(SignalTable& table) {
    table.Add(OnVehicleInitialized);
    table.Add(OnVehicleArrive);
    table.Add(OnPassengerCollect);
    table.Add(OnPassengerInitialized);
    table.Add(OnVehicleMoved);
    table.Add(OnMoveVehicles);
    table.Add(OnFailedMove);
    table.Add(OnLevelRestart);
    table.Add(OnVehicleStopped);
    table.Add(OnAllVehiclesStopped);
    table.Add(OnEarnedMoney);
    table.Add(OnCollectedStars);
    table.Add(OnGrabTutorial);
}

void UISignals::AddTo(SignalTable& table) {
    table.Add(OnShowStars);
    table.Add(OnShowInGameLives);
    table.Add(OnShowIncome);
    table.Add(OnShowLevels);
    table.Add(OnShowTimer);
    table.Add(OnTimerIsOn);
    table.Add(OnShowLiveIcons);
    table.Add(OnPlayConfetti);
    table.Add(OnUpdateInterface);
}

// The results are string literals, so the pointers stay valid for the whole run and are not to be
// freed.
const char* SignalArgumentTypeName(SignalArgumentType type) {
    switch (type) {
        case SignalArgumentType::None:
            return "none";
        case SignalArgumentType::Int:
            return "int";
        case SignalArgumentType::Bool:
            return "bool";
        case SignalArgumentType::Text:
            return "text";
    }
    // Reached only by a value outside the four enumerators, such as one made by a cast.
    return "none";
}

// The map's transparent comparator lets a string_view be looked up without building a string. An
// unknown name gives null; a found entry belongs to the table and must not be used after the table
// is gone.
const SignalTable::Entry* SignalTable::Find(std::string_view name) const {
    auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : &it->second;
}

// A hub without an instance is skipped, so looking up one of its signals in this table gives null.
SignalTable SignalTable::OfCurrentScene() {
    SignalTable table;
    if (CoreGameSignals* core = CoreGameSignals::Instance()) {
        core->AddTo(table);
    }
    if (IdleSignals* idle = IdleSignals::Instance()) {
        idle->AddTo(table);
    }
    if (LevelSignals* level = LevelSignals::Instance()) {
        level->AddTo(table);
    }
    if (UISignals* ui = UISignals::Instance()) {
        ui->AddTo(table);
    }
    return table;
}

}  // namespace Tollmere::Scripts::Signals
