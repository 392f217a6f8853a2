/*
 * Checks the upgrade levels, their prices and the gathered income, driven through the signal hub.
 * Listeners have run by the time a raise returns, so results are read on the next line without
 * running a frame. The station stands in the same scene because the cap on gathered income comes
 * from its rate. Saved keys must be set before BuildStation, and trainLevel is read by both
 * managers.
 */
#include "Scripts/Managers/StatsManager.h"

#include <gtest/gtest.h>

#include "Platform/Store/SettingsStore.h"
#include "Support/StationSceneFixture.h"

namespace Tollmere::Testing {
namespace {

class StatsManagerTest : public StationSceneFixture {};

TEST_F(StatsManagerTest, ThePriceOfTheNextStepIsTheListEntryAtTheLevelAndZeroFromTheListsEnd) {
    Layout layout;
    layout.customerPrices = {100, 200};
    layout.wagonPrices = {300};
    layout.tripPrices = {};
    // A level counts the steps already taken, so it is also the index of the next price: level 1
    // picks the second customer entry, 200.
    store->SetInt("customerLevel", 1);
    store->SetInt("trainLevel", 1);
    BuildStation(layout);
    EXPECT_EQ(Stats().GetCustomerPrice(), 200);
    EXPECT_EQ(Stats().GetTrainPrice(), 0) << "level 1 is past a one-entry list";
    EXPECT_EQ(Stats().GetTripPrice(), 0) << "an empty list offers nothing from the start";
    Idle().OnAddCustomer.Raise();
    EXPECT_EQ(Stats().GetCustomerLevel(), 2);
    EXPECT_EQ(Stats().GetCustomerPrice(), 0);
    Idle().OnAddTrip.Raise();
    // A price of 0 does not hold the level back: it goes from 1 to 2 although the wagon list has
    // one entry.
    Idle().OnAddWagon.Raise();
    EXPECT_EQ(Stats().GetTripLevel(), 1);
    EXPECT_EQ(Stats().GetTrainLevel(), 2) << "the level rises without a bound of its own";
}

TEST_F(StatsManagerTest, GatheredIncomeIsCutTo120MinutesAtTheRateOfTheMomentAndNeverBelowZero) {
    // The default station earns 5 a minute, so the cap is 600.
    struct Case {
        int stored;
        int income;
        int kept;
    };
    // 590 + 20 = 610 is cut to 600, and 10 - 30 = -20 is raised to 0. The two-billion case starts
    // from 0, so the sum still fits a 32-bit int.
    for (const Case& c : {Case{0, 83, 83}, Case{590, 20, 600}, Case{600, 1, 600}, Case{10, -30, 0},
                          Case{0, 2'000'000'000, 600}}) {
        store->SetInt("stationIncome", c.stored);
        BuildStation();
        Idle().OnPassengerIncome.Raise(c.income);
        EXPECT_EQ(Stats().GetStationIncome(), c.kept) << c.stored << " + " << c.income;
        engine->Scenes().LoadImmediately(0);
    }
}

TEST_F(StatsManagerTest, TheCapFollowsTheRateWhichIsZeroForAPassengerFigureBelowTwo) {
    store->SetInt("stationIncome", 500);
    store->SetInt("passengerCount", 1);
    BuildStation();
    // Raising 0 adds nothing but still applies the cap, which is 120 x 0 = 0 because half of 1
    // passenger rounds down to 0, so the stored 500 goes.
    Idle().OnPassengerIncome.Raise(0);
    EXPECT_EQ(Stats().GetStationIncome(), 0) << "with no income a minute nothing is kept";

    store->SetInt("stationIncome", 600);
    store->SetInt("passengerCount", 2);
    engine->Scenes().LoadImmediately(0);
    BuildStation();
    // Shorter trips raise the rate: (3.8 + 2) x 2 = 11.6 s a cycle gives 5 a minute still, and
    // 19 steps down to 0.2 s give 60 / 4.4 = 13.
    for (int step = 0; step < 19; ++step) {
        Idle().OnAddTrip.Raise();
    }
    // 600 + 2000 = 2600 is cut to 1560. A cap kept from the time of the build would have left 600.
    Idle().OnPassengerIncome.Raise(2000);
    EXPECT_EQ(Stats().GetStationIncome(), 120 * 13);
}

TEST_F(StatsManagerTest, GatheringSavesThenUpdatesTheInterface) {
    BuildStation();
    // Drops whatever the build raised, so the list starts with the test's own raise.
    raises.clear();
    Idle().OnPassengerIncome.Raise(4);
    // The tap notes a signal before its listeners run, so the raise that set things off comes
    // first and those it caused follow.
    const std::vector<std::string> expected = {"IdleSignals.OnPassengerIncome(4)", "CoreGameSignals.OnSave",
                                               "UISignals.OnUpdateInterface"};
    EXPECT_EQ(raises, expected);
    EXPECT_EQ(store->GetInt("stationIncome", -1), 4) << "the save wrote the new income";
}

TEST_F(StatsManagerTest, CollectingAnOddIncomeSpawnsHalfAsManyCoinsAndPaysItAll) {
    store->SetInt("stationIncome", 7);
    BuildStation();
    raises.clear();
    Idle().OnCollectIncome.Raise();
    // 7 / 2 drops the half and gives 3 coins, while the trade carries the full 7. The save comes
    // last, when the income is back to 0, so the store does not keep an amount already paid.
    const std::vector<std::string> expected = {
        "IdleSignals.OnCollectIncome", "CoreGameSignals.OnSpawnCoins(3)", "CoreGameSignals.OnTrade(7)",
        "UISignals.OnUpdateInterface", "CoreGameSignals.OnSave"};
    EXPECT_EQ(raises, expected);
    EXPECT_EQ(Stats().GetStationIncome(), 0);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store->GetInt("stationIncome", -1), 0);
}

TEST_F(StatsManagerTest, SavesTheFourKeysOnSaveAndOnGameStartAndReadsNegativeOnesAsZero) {
    store->SetInt("tripLevel", -4);
    store->SetInt("stationIncome", -50);
    BuildStation();
    EXPECT_EQ(Stats().GetTripLevel(), 0);
    EXPECT_EQ(Stats().GetStationIncome(), 0);
    Idle().OnAddCustomer.Raise();
    Idle().OnAddTrip.Raise();
    Core().OnGameStart.Raise();
    EXPECT_EQ(store->GetInt("customerLevel", -1), 1);
    EXPECT_EQ(store->GetInt("tripLevel", -1), 1);
    EXPECT_EQ(store->GetInt("stationIncome", -1), 0);
    // Raised after the game start, so the stored 1 has to come from a later save.
    Idle().OnAddWagon.Raise();
    Core().OnSave.Raise();
    EXPECT_EQ(store->GetInt("trainLevel", -1), 1);
}

}  // namespace
}  // namespace Tollmere::Testing
