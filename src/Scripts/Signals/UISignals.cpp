#include "Scripts/Signals/UISignals.h"

#include "Scripts/Signals/SignalTable.h"

namespace Tollmere::Scripts::Signals {

void UISignals::OnCreate() {
    ClaimInstance(*this);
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

}  // namespace Tollmere::Scripts::Signals
