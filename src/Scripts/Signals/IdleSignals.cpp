/*
 * Claims the single instance for the station signals and adds them to the table, where only the
 * passenger income carries a value, 0 or more.
 */
#include "Scripts/Signals/IdleSignals.h"

#include "Scripts/Objects/GameLimits.h"
#include "Scripts/Signals/SignalTable.h"

namespace Tollmere::Scripts::Signals {

void IdleSignals::OnCreate() {
    ClaimInstance(*this);
}

void IdleSignals::AddTo(SignalTable& table) {
    using namespace Objects;
    table.Add(OnAddCustomer);
    table.Add(OnAddTrip);
    table.Add(OnAddWagon);
    table.Add(OnCollectIncome);
    table.Add(OnPassengerIncome, {0, kMaxCount, "an income"});
}

}  // namespace Tollmere::Scripts::Signals
