#pragma once

#include <vector>

#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Managers {

// The station's three upgrade tracks (wagons, customers, trips) with the price of each next
// step, and the station income that waits to be collected. Gathered income is kept within 120
// minutes' worth at the station's current rate.
class StatsManager : public Platform::Behaviour, public Platform::Singleton<StatsManager> {
public:
    // Entry i is the price of going from level i to i + 1; a list's length is the number of
    // steps on offer. Every price is positive: a price of 0 reads as "no further step".
    std::vector<int> addCustomerPrices;
    std::vector<int> addWagonPrices;
    std::vector<int> addTripPrices;

    static constexpr int kIncomeCapMinutes = 120;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    int GetStationIncome() const { return _stationIncome; }
    int GetTrainLevel() const { return _trainLevel; }
    int GetCustomerLevel() const { return _customerLevel; }
    int GetTripLevel() const { return _tripLevel; }
    int GetTrainPrice() const { return PriceAt(addWagonPrices, _trainLevel); }
    int GetCustomerPrice() const { return PriceAt(addCustomerPrices, _customerLevel); }
    int GetTripPrice() const { return PriceAt(addTripPrices, _tripLevel); }

    void IncreaseTripLevel();
    void IncreaseCustomerLevel();
    void IncreaseTrainLevel();
    void GatherStationIncome(int income);
    void OnCollectStationIncome();
    void SaveValues();
    void StartLevel();

private:
    void GetValues();
    void Subscribe();
    void UnSubscribe();
    static int PriceAt(const std::vector<int>& prices, int level);

    int _stationIncome = 0;
    int _trainLevel = 0;
    int _customerLevel = 0;
    int _tripLevel = 0;
};

}  // namespace Tollmere::Scripts::Managers
