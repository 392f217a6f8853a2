/*
 * Turns the signals a session raises into plain counters, so that whoever plays the session can
 * see what its actions led to. The callback from Tap holds a pointer to this object and writes its
 * public fields directly; signals it does not name are ignored.
 */
#include "App/Soak/SoakWatch.h"

#include <string_view>

namespace Tollmere::App {

Platform::RaiseTap SoakWatch::Tap() {
    return [this](std::string_view signal, const Platform::SignalArgument& argument) {
        if (signal == "CoreGameSignals.OnLevelWin") {
            ++wins;
        } else if (signal == "CoreGameSignals.OnLevelFail") {
            ++levelFails;
        } else if (signal == "LevelSignals.OnFailedMove") {
            ++failedMoves;
        } else if (signal == "CoreGameSignals.OnOutOfLives") {
            ++outOfLives;
        } else if (signal == "CoreGameSignals.OnGameStart") {
            ++gameStarts;
        } else if (signal == "CoreGameSignals.OnLevelLoad") {
            ++levelLoads;
        } else if (signal == "IdleSignals.OnAddCustomer" || signal == "IdleSignals.OnAddWagon" ||
                   signal == "IdleSignals.OnAddTrip") {
            ++upgrades;
        } else if (signal == "CoreGameSignals.OnRefillLives") {
            ++refills;
        } else if (signal == "IdleSignals.OnCollectIncome") {
            ++collections;
        } else if (signal == "LevelSignals.OnCollectedStars" && std::holds_alternative<int>(argument)) {
            // Holds the latest value instead of a count. The type test before it keeps std::get
            // from throwing.
            lastStars = std::get<int>(argument);
        }
    };
}

}  // namespace Tollmere::App
