/*
 * Keeps the three upgrade levels and the uncollected station income in memory, between the
 * settings store and the game's signals. Creation loads the four numbers; while the component is
 * active, idle signals raise the levels and fill or empty the income. The income handlers change
 * the field first and then raise OnSave, which comes back to SaveValues through the subscription.
 * Code that alters a field must keep that order, because the save writes whatever the fields hold
 * at that moment.
 */
#include "Scripts/Managers/StatsManager.h"

#include <algorithm>

#include "Platform/Engine/Engine.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Managers/StationManager.h"
#include "Scripts/SavedKeys.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Scripts::Managers {

using Signals::CoreGameSignals;
using Signals::IdleSignals;
using Signals::UISignals;

namespace {

// Levels and income kept in the store only ever count up from 0; a negative one (a hand-edited
// store) would index a price list from before its start, or take money when collected.
int StoredCount(const Platform::SettingsStore& store, const char* key) {
    return std::max(0, store.GetInt(key, 0));
}
}  // namespace

void StatsManager::OnCreate() {
    if (!ClaimInstance(*this)) {
        return;
    }
    GetValues();
}

void StatsManager::GetValues() {
    _trainLevel = StoredCount(Store(), SavedKeys::kTrainLevel);
    _customerLevel = StoredCount(Store(), SavedKeys::kCustomerLevel);
    _tripLevel = StoredCount(Store(), SavedKeys::kTripLevel);
    _stationIncome = StoredCount(Store(), SavedKeys::kStationIncome);
}

// Only sets the values in the store; TimeManager's own OnSave handler is the one that flushes it.
void StatsManager::SaveValues() {
    Platform::SettingsStore& store = Store();
    store.SetInt(SavedKeys::kTrainLevel, _trainLevel);
    store.SetInt(SavedKeys::kCustomerLevel, _customerLevel);
    store.SetInt(SavedKeys::kTripLevel, _tripLevel);
    store.SetInt(SavedKeys::kStationIncome, _stationIncome);
}

void StatsManager::OnActivate() {
    Subscribe();
}

void StatsManager::OnDeactivate() {
    UnSubscribe();
}

void StatsManager::Subscribe() {
    if (IdleSignals* idle = IdleSignals::Instance(Engine())) {
        SubscribeTo(idle->OnAddTrip, &StatsManager::IncreaseTripLevel);
        SubscribeTo(idle->OnAddCustomer, &StatsManager::IncreaseCustomerLevel);
        SubscribeTo(idle->OnAddWagon, &StatsManager::IncreaseTrainLevel);
        // TimeManager raises this signal too, for income earned while away, so that sum passes
        // through the same cap.
        SubscribeTo(idle->OnPassengerIncome, &StatsManager::GatherStationIncome);
        SubscribeTo(idle->OnCollectIncome, &StatsManager::OnCollectStationIncome);
    }
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        SubscribeTo(core->OnSave, &StatsManager::SaveValues);
        SubscribeTo(core->OnGameStart, &StatsManager::StartLevel);
    }
}

void StatsManager::UnSubscribe() {
    ReleaseSubscriptions();
}

int StatsManager::PriceAt(const std::vector<int>& prices, int level) {
    // With three prices, levels 0 to 2 give a price and level 3, the finished track, gives 0.
    if (level < 0 || static_cast<std::size_t>(level) >= prices.size()) {
        return 0;
    }
    return prices[static_cast<std::size_t>(level)];
}

void StatsManager::IncreaseTripLevel() {
    ++_tripLevel;
}

void StatsManager::IncreaseCustomerLevel() {
    ++_customerLevel;
}

void StatsManager::IncreaseTrainLevel() {
    ++_trainLevel;
}

void StatsManager::GatherStationIncome(int income) {
    // Without a station there is no rate, so nothing can be kept.
    StationManager* station = StationManager::Instance(Engine());
    const long long perMinute = station ? station->CalculateIncomePerMin() : 0;
    // At a rate of 50 the cap is 6000, so 5990 waiting plus 30 arriving is kept as 6000. The floor
    // of 0 keeps the clamp's upper bound from falling below its lower one, which std::clamp does
    // not allow.
    const long long cap = std::max(0LL, kIncomeCapMinutes * perMinute);
    const long long sum = static_cast<long long>(_stationIncome) + income;
    _stationIncome = static_cast<int>(std::clamp(sum, 0LL, std::min<long long>(cap, INT32_MAX)));
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine())) {
        core->OnSave.Raise();
    }
    if (UISignals* ui = UISignals::Instance(Engine())) {
        ui->OnUpdateInterface.Raise();
    }
}

void StatsManager::OnCollectStationIncome() {
    CoreGameSignals* core = CoreGameSignals::Instance(Engine());
    if (core) {
        // Both signals carry the waiting income, so they go out before it is cleared: 75 raises 37
        // here and 75 for the trade.
        core->OnSpawnCoins.Raise(_stationIncome / 2);
        core->OnTrade.Raise(_stationIncome);
    }
    // Cleared before the save below; saving first would store the collected amount, and the next
    // start would load it again.
    _stationIncome = 0;
    if (UISignals* ui = UISignals::Instance(Engine())) {
        ui->OnUpdateInterface.Raise();
    }
    if (core) {
        core->OnSave.Raise();
    }
}

void StatsManager::StartLevel() {
    SaveValues();
}

}  // namespace Tollmere::Scripts::Managers
