/*
 * Registers the interface signals in a table. A signal that carries an int goes in with the lowest
 * and highest value and a phrase for what the number means; the others go in alone.
 */
#include "Scripts/Signals/UISignals.h"

#include "Scripts/Objects/GameLimits.h"
#include "Scripts/Signals/SignalTable.h"

namespace Tollmere::Scripts::Signals {

void UISignals::OnCreate() {
    ClaimInstance(*this);
}

void UISignals::AddTo(SignalTable& table) {
    using namespace Objects;
    table.Add(OnShowStars, {kMinStars, kMaxStars, "a star count"});
    table.Add(OnShowInGameLives, {0, kMaxAttempts, "a number of attempts left"});
    table.Add(OnShowIncome, {0, kMaxCount, "the money a level earned"});
    // The upper bound is an index, not a count.
    table.Add(OnShowLevels, {0, kLastLevelIndex, "a level index"});
    table.Add(OnShowTimer);
    table.Add(OnTimerIsOn);
    table.Add(OnShowLiveIcons, {0, kMaxLives, "a number of lives"});
    table.Add(OnPlayConfetti);
    table.Add(OnUpdateInterface);
}

}  // namespace Tollmere::Scripts::Signals
