/*
 * Checks the station's figures in a small hand-built scene: income a minute, cycle length,
 * standing time and when it takes more passengers. Tests that need saved values write the keys
 * before building, because the station has its starting figures as soon as the build ends. What it
 * logs and which train body it shows are checked after a frame has run. The store outlives a
 * scene, so loops that build several stations load scene 0 between cases and overwrite or delete
 * the keys of the case before.
 */
#include "Scripts/Managers/StationManager.h"

#include <gtest/gtest.h>

#include "Content/SceneBuilders.h"
#include "Platform/Core/FrameClock.h"
#include "Platform/Store/SettingsStore.h"
#include "Support/StationSceneFixture.h"

namespace Tollmere::Testing {
namespace {

using Scripts::Managers::StationManager;

class StationManagerTest : public StationSceneFixture {};

TEST_F(StationManagerTest, ANewStationHasTheDefaultFiguresAndEarnsFiveAMinute) {
    BuildStation();
    EXPECT_FLOAT_EQ(Station().GetTripPeriodSetting(), 4.0f);
    EXPECT_EQ(Station().GetTrainLevel(), 0);
    EXPECT_EQ(Station().GetPassengerCount(), 2);
    EXPECT_EQ(Station().GetPassengerCapacity(), 22);
    EXPECT_EQ(Station().firstTrainPeoplePool.size(), 2u);
    EXPECT_EQ(Station().secondTrainPeoplePool.size(), 2u);
    EXPECT_FLOAT_EQ(Station().GetTripPeriod(), 12.0f) << "(4 + 2) x 2";
    EXPECT_TRUE(Station().AbleToTakePassenger());
    // The fixture builds the bodies inactive, so a body that shows after this frame was switched
    // on by the station.
    RunFrames(1);
    EXPECT_EQ(Station().GetIncomePerMin(), 5.0f);
    EXPECT_TRUE(log.Contains("income Per Min 5"));
    EXPECT_TRUE(Body(0, 0).ActiveSelf()) << "the first frame shows the body of the train level";
    EXPECT_FALSE(Body(0, 1).ActiveSelf());
}

// The expected income is the whole trips that fit in a minute times half the passengers, rounded
// down. A cycle is (tripPeriod + arrivalTime) x 2, so 10 s away and 20 s each way give 60 s and
// one trip, while 21 s each way give 62 s and none.
TEST_F(StationManagerTest, IncomePerMinuteTruncatesTheTripsAMinuteAndHalvesThePassengerFigure) {
    struct Case {
        float tripPeriod;
        float arrivalTime;
        int passengers;
        int perMinute;
    };
    const Case cases[] = {
        {4.0f, 2.0f, 2, 5},    // 60 / 12
        {3.8f, 2.0f, 2, 5},    // 60 / 11.6 = 5.17
        {4.0f, 2.0f, 5, 10},   // an odd figure earns as the even one below it
        {4.0f, 2.0f, 1, 0},    // half of 1 is 0
        {10.0f, 20.0f, 2, 1},  // a cycle of exactly a minute
        {10.0f, 21.0f, 2, 0},  // a cycle longer than a minute earns nothing
    };
    for (const Case& c : cases) {
        // The trip period and the passenger figure come from the store, but the arrival time is a
        // scene value and goes in through the layout.
        store->SetFloat("tripPeriod", c.tripPeriod);
        store->SetInt("passengerCount", c.passengers);
        Layout layout;
        layout.trainArrivalTime = c.arrivalTime;
        BuildStation(layout);
        EXPECT_EQ(Station().CalculateIncomePerMin(), c.perMinute)
            << c.tripPeriod << " s away, " << c.arrivalTime << " s each way, " << c.passengers
            << " passengers";
        // Clears the scene, so the next case's station and hub do not share it with this one's.
        engine->Scenes().LoadImmediately(0);
    }
}

TEST_F(StationManagerTest, StandingTimeIsPointThreeSecondsAPassengerWithinOneAndAHalfToSix) {
    // At 0.3 s each, 2 passengers would give 0.6 s and are raised to 1.5, and 40 would give 12 s
    // and are cut to 6. The entries for 5 and 20 land exactly on the two limits.
    const std::pair<std::size_t, float> cases[] = {{0, 1.5f},  {2, 1.5f},  {5, 1.5f},
                                                   {10, 3.0f}, {20, 6.0f}, {40, 6.0f}};
    for (const auto& [passengers, seconds] : cases) {
        EXPECT_FLOAT_EQ(StationManager::StandingTime(passengers), seconds) << passengers << " passengers";
    }
}

TEST_F(StationManagerTest, SavedValuesOutsideWhatTheSceneCanShowAreBroughtWithinIt) {
    struct Case {
        const char* key;
        int value;
        int trainLevel;
        int passengerCount;
    };
    // Three levels (0 to 2) and seven waiting places in the fixture.
    for (const Case& c : {Case{"trainLevel", 9, 2, 2}, Case{"trainLevel", -3, 0, 2},
                          Case{"passengerCount", 50, 0, 7}, Case{"passengerCount", -2, 0, 0}}) {
        // Both keys go first, or the trainLevel of an earlier case would still be there when a
        // passengerCount case builds. A missing key falls back to level 0 or 2 passengers, which
        // is what each case expects of the figure it does not set.
        store->DeleteKey("trainLevel");
        store->DeleteKey("passengerCount");
        store->SetInt(c.key, c.value);
        BuildStation();
        EXPECT_EQ(Station().GetTrainLevel(), c.trainLevel) << c.key << " " << c.value;
        EXPECT_EQ(Station().GetPassengerCount(), c.passengerCount) << c.key << " " << c.value;
        // The pool is filled from the corrected figure, not the saved one: a saved 50 makes 7
        // people and -2 makes none.
        EXPECT_EQ(Station().firstTrainPeoplePool.size(), static_cast<std::size_t>(c.passengerCount));
        RunFrames(600);  // a whole cycle runs on what was kept
        engine->Scenes().LoadImmediately(0);
    }
    store->SetFloat("tripPeriod", 50.0f);
    BuildStation();
    EXPECT_FLOAT_EQ(Station().GetTripPeriodSetting(), 10.0f);
}

TEST_F(StationManagerTest, AStationWithoutItsTrainsStandsStillKeepsItsFiguresAndSaysWhy) {
    store->SetInt("passengerCount", 6);
    // Built without BuildStation, so the station's trainRoot is never set. Only `station` is
    // assigned, so Stats(), Pools() and Body() would dereference null in this test.
    Build([&](Platform::Scene& scene) {
        Content::BuildSignals(scene);
        station = &scene.CreateObject("StationManager").AddComponent<StationManager>();
    });
    RunFrames(300);
    EXPECT_FALSE(Station().IsReady());
    EXPECT_TRUE(log.Contains("The station needs a train root"));
    EXPECT_EQ(Station().GetPassengerCount(), 6) << "the offline income still reads the saved figure";
    EXPECT_TRUE(Station().firstTrainPeoplePool.empty());
}

TEST_F(StationManagerTest, TakesMorePassengersOnlyWhileAStepWouldAddAPair) {
    struct Case {
        int passengers;
        int capacity;
        bool able;
    };
    // Seven waiting places: a step needs the figure below the capacity and below 6.
    const Case cases[] = {{2, 22, true}, {5, 22, true}, {6, 22, false}, {7, 22, false},
                          {3, 3, false}, {4, 3, false}, {2, 3, true}};
    for (const Case& c : cases) {
        store->SetInt("passengerCount", c.passengers);
        store->SetInt("passengerCapacity", c.capacity);
        BuildStation();
        EXPECT_EQ(Station().AbleToTakePassenger(), c.able) << c.passengers << " of " << c.capacity;
        const int before = Station().GetPassengerCount();
        // Called even when the station is not able, to show that the step itself refuses: at 6 of
        // 22 the figure stays 6.
        Station().UpgradeCustomerCount();
        EXPECT_EQ(Station().GetPassengerCount() != before, c.able)
            << "a step changes the station exactly when able";
        engine->Scenes().LoadImmediately(0);
    }
}

}  // namespace
}  // namespace Tollmere::Testing
