#include "Scripts/Signals/IdleSignals.h"

#include "Scripts/Signals/SignalTable.h"

namespace Tollmere::Scripts::Signals {

void IdleSignals::OnCreate() {
    ClaimInstance(*this);
}

void IdleSignals::AddTo(SignalTable& table) {
    table.Add(OnAddCustomer);
    table.Add(OnAddTrip);
    table.Add(OnAddWagon);
    table.Add(OnCollectIncome);
    table.Add(OnPassengerIncome);
}

}  // namespace Tollmere::Scripts::Signals
