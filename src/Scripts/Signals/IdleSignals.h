/*
 * Declares the station's hub, whose signals SignalTable::OfEngine adds to the table when an
 * instance exists.
 */
#pragma once

#include "Platform/Core/Signal.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Signals {

class SignalTable;

// The station side game: upgrades, collecting and earning station income.
class IdleSignals : public Platform::Behaviour, public Platform::Singleton<IdleSignals> {
public:
    Platform::Signal<> OnAddCustomer{*this, "IdleSignals.OnAddCustomer"};
    Platform::Signal<> OnAddTrip{*this, "IdleSignals.OnAddTrip"};
    Platform::Signal<> OnAddWagon{*this, "IdleSignals.OnAddWagon"};
    Platform::Signal<> OnCollectIncome{*this, "IdleSignals.OnCollectIncome"};
    // Unlike the signals above it carries an int, and SignalTable::Add does not compile for an int
    // signal given without a range.
    Platform::Signal<int> OnPassengerIncome{*this, "IdleSignals.OnPassengerIncome"};

    void OnCreate() override;
    void AddTo(SignalTable& table);
};

}  // namespace Tollmere::Scripts::Signals
