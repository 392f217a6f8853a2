/*
 * Holds the game-wide signals as public members of one component, reached through its singleton
 * instance. The string given to each signal is its key in SignalTable, so changing it changes the
 * name by which the signal is found from outside.
 */
#pragma once

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Signal.h"
#include "Platform/Core/Singleton.h"

namespace Tollmere::Scripts::Signals {

class SignalTable;

// Game-wide moments: starting, loading, winning and losing levels, saving, money and lives.
class CoreGameSignals : public Platform::Behaviour, public Platform::Singleton<CoreGameSignals> {
public:
    Platform::Signal<> OnGameStart{"CoreGameSignals.OnGameStart"};
    Platform::Signal<int> OnLevelLoad{"CoreGameSignals.OnLevelLoad"};
    Platform::Signal<> OnLevelWin{"CoreGameSignals.OnLevelWin"};
    Platform::Signal<> OnLevelFail{"CoreGameSignals.OnLevelFail"};
    Platform::Signal<> OnSave{"CoreGameSignals.OnSave"};
    Platform::Signal<int> OnSpawnCoins{"CoreGameSignals.OnSpawnCoins"};
    Platform::Signal<int> OnSelectLevel{"CoreGameSignals.OnSelectLevel"};
    // Carries a change, not a balance, so a negative amount is a valid argument here.
    Platform::Signal<int> OnTrade{"CoreGameSignals.OnTrade"};
    Platform::Signal<> OnOutOfLives{"CoreGameSignals.OnOutOfLives"};
    Platform::Signal<> OnRefillLives{"CoreGameSignals.OnRefillLives"};

    void OnCreate() override;
    void AddTo(SignalTable& table);
};

}  // namespace Tollmere::Scripts::Signals
