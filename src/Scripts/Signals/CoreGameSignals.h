/*
 * Declares the hub through which scripts reach each other: a sender fetches the instance, which
 * may be null, and raises a signal on it.
 */
#pragma once

#include "Platform/Core/Signal.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Signals {

class SignalTable;

// Game-wide moments: starting, loading, winning and losing levels, saving, money and lives.
class CoreGameSignals : public Platform::Behaviour, public Platform::Singleton<CoreGameSignals> {
public:
    // The text is also the signal's key in SignalTable, where a second signal of the same name
    // would replace the first.
    Platform::Signal<> OnGameStart{*this, "CoreGameSignals.OnGameStart"};
    // DailyButton raises OnGameStart before this, so that saving comes before the scene changes.
    Platform::Signal<int> OnLevelLoad{*this, "CoreGameSignals.OnLevelLoad"};
    Platform::Signal<> OnLevelWin{*this, "CoreGameSignals.OnLevelWin"};
    Platform::Signal<> OnLevelFail{*this, "CoreGameSignals.OnLevelFail"};
    Platform::Signal<> OnSave{*this, "CoreGameSignals.OnSave"};
    Platform::Signal<int> OnSpawnCoins{*this, "CoreGameSignals.OnSpawnCoins"};
    // Counted from 0: ButtonData sends its level button's place in the list.
    Platform::Signal<int> OnSelectLevel{*this, "CoreGameSignals.OnSelectLevel"};
    Platform::Signal<int> OnTrade{*this, "CoreGameSignals.OnTrade"};
    Platform::Signal<> OnOutOfLives{*this, "CoreGameSignals.OnOutOfLives"};
    Platform::Signal<> OnRefillLives{*this, "CoreGameSignals.OnRefillLives"};

    void OnCreate() override;
    void AddTo(SignalTable& table);
};

}  // namespace Tollmere::Scripts::Signals
