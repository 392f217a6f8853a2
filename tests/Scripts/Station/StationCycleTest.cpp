/*
 * Plays a small station through its train cycle and checks when passengers board, when income is
 * paid and what each upgrade step changes. A test builds the station, runs frames to a wanted
 * moment with RunUntil, raises an upgrade signal and then reads the station, the train bodies, the
 * clock or the recorded raises. Expected moments are computed in seconds and turned into frames
 * counted from the first frame. Wagon upgrades stop the game's time for a show, so those tests
 * compare scaled and unscaled time.
 */
#include <gtest/gtest.h>

#include "Platform/Core/FrameClock.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Managers/StationManager.h"
#include "Support/StationSceneFixture.h"

namespace Tollmere::Testing {
namespace {

using Scripts::Managers::StationManager;

class StationCycleTest : public StationSceneFixture {
protected:
    // Runs frames until `done` holds (at most `limit`); the frame it first held, or 0.
    template <class Predicate>
    std::uint64_t RunUntil(Predicate done, int limit = 2000) {
        // A frame runs before the first check, so a condition that already holds is reported for
        // the next frame, not the current one. Tests that only want to move on ignore the result.
        for (int i = 0; i < limit; ++i) {
            RunFrames(1);
            if (done()) {
                return Frame();
            }
        }
        return 0;
    }

    float FirstTrainX() const { return station->FirstTrain()->LocalPosition().x; }
};

// Default station: 2 passengers per pool, trips of 4 s, 2 s each way. The first arrival
// handling comes 3.5 s after the first frame; standing 1.5 s, leaving 2 s, away 4 s, coming
// back 2 s.
TEST_F(StationCycleTest, OneCycleBoardsAtTheFirstArrivalAndPaysHalfThePassengerFigureAtTheSecond) {
    BuildStation();
    RunFrames(1);
    // The station's timers count from this frame, so the later expectations are offsets from it.
    const std::uint64_t firstFrame = Frame();
    EXPECT_EQ(PassengersShown(), 4u);

    const std::uint64_t boarded = RunUntil([&] { return PassengersShown() == 0; });
    // Arrival handling at 3.5 s; the last pair starts 0.1 s later and walks 1 s to its door.
    EXPECT_EQ(boarded, firstFrame + FramesFor(3.5 + 0.1 + 1.0));
    // Boarding ends 4.6 s after the first frame and the trains leave at 5.0 s, which leaves 24
    // frames of standing.
    EXPECT_FALSE(Station().IsMoving()) << "still standing: 1.5 s have not passed";

    const std::uint64_t leaves = RunUntil([&] { return Station().IsMoving(); });
    EXPECT_EQ(leaves, firstFrame + FramesFor(3.5 + 1.5));
    // The passenger figure starts at 2, so a paying arrival raises this signal with 1.
    EXPECT_EQ(CountRaises("IdleSignals.OnPassengerIncome(1)"), 0u) << "the boarding arrival pays nothing";

    // From leaving at 5 s to the payment at 13.2 s is 492 frames, well within the limit of 2000.
    const std::uint64_t paid = RunUntil([&] { return CountRaises("IdleSignals.OnPassengerIncome(1)") == 1; });
    // Second arrival handling at 3.5 + 1.5 + 2 + 4 + 2 = 13 s; paid 0.2 s into it.
    EXPECT_EQ(paid, firstFrame + FramesFor(13.0 + 0.2));
    EXPECT_EQ(PassengersShown(), 4u) << "the passengers got off";
    EXPECT_FALSE(Station().IsMoving());
    EXPECT_FLOAT_EQ(FirstTrainX(), 0.0f) << "back at its base point";
    EXPECT_EQ(Stats().GetStationIncome(), 1);
}

TEST_F(StationCycleTest, EachTrainComesBackOutOfTheTunnelTheOtherOneEnteredAndStopsAtItsBase) {
    BuildStation();
    RunFrames(1);
    RunUntil([&] { return Station().IsMoving(); });
    // The extra frame steps past the end of the move, where the trains change sides: the first
    // leaves towards 20 and reappears at -20.
    RunFrames(FramesFor(2.0) + 1);  // the leaving move is over; both reappear at once
    EXPECT_FLOAT_EQ(FirstTrainX(), -20.0f) << "the first train reappears where the second left to";
    EXPECT_FLOAT_EQ(Station().SecondTrain()->LocalPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(Station().FirstTrain()->LocalPosition().z, -2.0f) << "each keeps its own track";
    // Now 5.9 s and one frame after leaving, just short of the 6 s at which the trains start back
    // (2 s leaving, 4 s away).
    RunFrames(FramesFor(3.9));
    EXPECT_FLOAT_EQ(FirstTrainX(), -20.0f) << "away for the whole trip period";
    // This brings the total to 8 s and two frames, past the end of the 2 s return.
    RunFrames(FramesFor(2.1) + 1);
    EXPECT_FLOAT_EQ(FirstTrainX(), 0.0f);
    EXPECT_FLOAT_EQ(Station().SecondTrain()->LocalPosition().x, 0.0f);
}

TEST_F(StationCycleTest, ACustomerStepAddsOnePassengerAPoolUntilTheWaitingPlacesOrTheCapacityRunOut) {
    BuildStation();  // seven waiting places: the figure may rise while it is below 6
    RunFrames(1);
    // Each step adds two to the figure (2, 4, 6) but one passenger to each pool (2, 3, 4).
    Idle().OnAddCustomer.Raise();
    EXPECT_EQ(Station().GetPassengerCount(), 4);
    ASSERT_EQ(Station().firstTrainPeoplePool.size(), 3u) << "one more a pool until the next start";
    EXPECT_EQ(Station().firstTrainPeoplePool.back()->Position(),
              Station().firstTrainPassengerPos->Position());
    EXPECT_EQ(Station().secondTrainPeoplePool.back()->Position(),
              Station().secondTrainPassengerPos->Position());
    // At a trip period of 4 s the sum divides by 12, so 60 / 12 = 5 arrivals, each paying half of
    // 4, give 10.
    EXPECT_EQ(Station().GetIncomePerMin(), 10.0f);
    Idle().OnAddCustomer.Raise();
    EXPECT_EQ(Station().GetPassengerCount(), 6);
    // The figure is 6 and no longer below the limit of 6, so neither it nor the pools grow, yet
    // the customer level counts all three steps.
    Idle().OnAddCustomer.Raise();
    EXPECT_EQ(Station().GetPassengerCount(), 6) << "at the waiting places' limit nothing changes here";
    EXPECT_EQ(Station().firstTrainPeoplePool.size(), 4u);
    EXPECT_EQ(Stats().GetCustomerLevel(), 3) << "while the level still rises";

    // The next paying arrival pays half the figure: 6 / 2.
    RunUntil([&] { return CountRaises("IdleSignals.OnPassengerIncome(3)") == 1; }, 1200);
    // The result of the wait is not read; if its 1200 frames ran out, this check is the one that
    // fails.
    EXPECT_EQ(CountRaises("IdleSignals.OnPassengerIncome(3)"), 1u);

    // The store outlives the scene, so the station built next starts from these values, with its
    // figure already equal to its capacity.
    store->SetInt("passengerCount", 22);
    store->SetInt("passengerCapacity", 22);
    // This unloads the first station. The fixture's pointers into the old scene must not be used
    // until BuildStation sets them again.
    engine->Scenes().LoadImmediately(0);
    Layout roomy;
    // With 30 waiting places the limit that stops the step is the capacity and not the places.
    roomy.waitingPlaces = 30;
    BuildStation(roomy);
    Idle().OnAddCustomer.Raise();
    EXPECT_EQ(Station().GetPassengerCount(), 22) << "at the capacity nothing changes";
    EXPECT_FALSE(Station().AbleToTakePassenger()) << "at the capacity the customer button is off";
}

TEST_F(StationCycleTest, TripStepsShortenByAFifthOfASecondDownToTheFloorAfterNineteen) {
    BuildStation();
    Idle().OnAddTrip.Raise();
    EXPECT_NEAR(Station().GetTripPeriodSetting(), 3.8f, 1e-5f);
    EXPECT_EQ(Station().GetIncomePerMin(), 5.0f) << "60 / 11.6 = 5.17";
    // With the step above this makes 19, and 4 - 19 * 0.2 = 0.2. The twentieth step below leaves
    // the period alone but still raises the trip level.
    for (int step = 1; step < 19; ++step) {
        Idle().OnAddTrip.Raise();
    }
    EXPECT_NEAR(Station().GetTripPeriodSetting(), 0.2f, 1e-5f);
    Idle().OnAddTrip.Raise();
    EXPECT_NEAR(Station().GetTripPeriodSetting(), 0.2f, 1e-5f);
    EXPECT_EQ(Stats().GetTripLevel(), 20);
}

TEST_F(StationCycleTest, AWagonStepWhileStandingStopsTimeFor1Point3UnscaledSecondsAndSwapsTheBodies) {
    BuildStation();
    RunFrames(1);
    // Waits until everyone has boarded. The trains then stand for another 24 frames, so the step
    // meets them at the platform and its show can start at once.
    RunUntil([&] { return CountRaises("IdleSignals.OnPassengerIncome(1)") == 0 && PassengersShown() == 0; });
    ASSERT_FALSE(Station().IsMoving());
    // Time has run at normal speed so far, so scaled and unscaled time are still equal and this
    // one value serves as the start for both checks below.
    const double gameTime = GetEngine().Clock().time;
    const glm::vec3 firstAt = Station().FirstTrain()->LocalPosition();

    Idle().OnAddWagon.Raise();
    EXPECT_EQ(GetEngine().Clock().timeScale, 0.0f) << "the show starts at once";
    EXPECT_EQ(Station().GetTrainLevel(), 1);
    // That is 15 more than the 22 of a station without a wagon step.
    EXPECT_EQ(Station().GetPassengerCapacity(), 37);
    EXPECT_TRUE(Body(0, 1).ActiveSelf());
    EXPECT_EQ(Body(0, 1).GetTransform().LocalScale(), glm::vec3(0.0f)) << "the new body grows from nothing";

    // Frames keep running while the time scale is 0, and the show advances on unscaled time.
    RunFrames(FramesFor(0.4));
    EXPECT_NEAR(Station().FirstTrain()->LocalPosition().y, firstAt.y + 3.0f, 1e-4f) << "lifted by 3";
    const std::uint64_t resumed = RunUntil([this] { return GetEngine().Clock().timeScale == 1.0f; });
    // RunUntil returns 0 when it gives up, so this fails if time never started again.
    EXPECT_EQ(resumed, Frame());
    EXPECT_NEAR(GetEngine().Clock().unscaledTime - gameTime, 1.3, 2.0 / 60.0);
    EXPECT_NEAR(GetEngine().Clock().time, gameTime, 1e-9) << "the game's time stood still";
    EXPECT_FALSE(Body(0, 0).ActiveSelf()) << "old body hidden";
    EXPECT_FALSE(Body(1, 0).ActiveSelf());
    EXPECT_TRUE(Body(1, 1).ActiveSelf());
    EXPECT_EQ(Body(0, 1).GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_NEAR(glm::distance(Station().FirstTrain()->LocalPosition(), firstAt), 0.0f, 1e-4f)
        << "settled again";
    EXPECT_FALSE(Station().HasWagonUpgrade());
    // One upgrade effect a train: the ring's first two, now at its back.
    const auto& effects = Pools().UpgradeParticles();
    EXPECT_TRUE(effects.At(3)->ActiveSelf());
    EXPECT_TRUE(effects.At(4)->ActiveSelf());
    EXPECT_FALSE(effects.At(0)->ActiveSelf());
}

TEST_F(StationCycleTest, AWagonStepWhileTravellingWaitsForTheNextArrival) {
    BuildStation();
    RunFrames(1);
    RunUntil([&] { return Station().IsMoving(); });
    // The level is bought at once, but the bodies stay as they are and time runs on; the pending
    // upgrade flag carries the show over to the arrival.
    Idle().OnAddWagon.Raise();
    EXPECT_EQ(GetEngine().Clock().timeScale, 1.0f);
    EXPECT_TRUE(Station().HasWagonUpgrade());
    EXPECT_TRUE(Body(0, 0).ActiveSelf());
    const std::uint64_t shown = RunUntil([this] { return GetEngine().Clock().timeScale == 0.0f; });
    EXPECT_FALSE(Station().IsMoving()) << "the show begins at the arrival handling";
    // The show starts in the frame that handles the arrival, so the train must already be at its
    // base point.
    EXPECT_FLOAT_EQ(FirstTrainX(), 0.0f);
    // A result of 0 would mean the show never began.
    EXPECT_GT(shown, 0u);
    RunUntil([this] { return GetEngine().Clock().timeScale == 1.0f; });
    EXPECT_TRUE(Body(0, 1).ActiveSelf());
    EXPECT_FALSE(Body(0, 0).ActiveSelf());
}

// Two wagon steps close together: during the show of the first, or both while the trains travel.
// Whatever the timing, only the body of the level bought shows, the trains come down to where
// they stood, and the game's time starts again only when the last show is over.
class StationTwoWagonStepsTest : public StationCycleTest {
protected:
    // The base is the train's resting place, taken before the first step was bought. Call this
    // only while a show has time stopped; otherwise the first frame already counts as time being
    // back.
    void ExpectOneBodyTheTrainsDownAndTimeBackOnce(const glm::vec3& base) {
        // Both shows are over within 3 s; the time stands still until the last ends, then runs.
        bool timeBack = false;
        int framesStoppedAgain = 0;
        // A fixed 180 frames are run, without ending early, so that a second stop after time came
        // back is noticed. Even two shows of 1.3 s in a row take only 2.6 s.
        for (int frame = 0; frame < FramesFor(3.0); ++frame) {
            RunFrames(1);
            // The height is checked once, in the first frame in which time runs again.
            if (!timeBack && GetEngine().Clock().timeScale == 1.0f) {
                timeBack = true;
                EXPECT_NEAR(Station().FirstTrain()->LocalPosition().y, base.y, 1e-4f)
                    << "the time came back while a show still held the trains up";
            }
            // Adds one for each frame stopped after time had come back; the frames of the first
            // stop do not count, as the flag is still false then.
            framesStoppedAgain += timeBack && GetEngine().Clock().timeScale == 0.0f;
        }
        EXPECT_TRUE(timeBack);
        EXPECT_EQ(framesStoppedAgain, 0);
        EXPECT_FALSE(Station().HasWagonUpgrade());
        EXPECT_EQ(Station().GetTrainLevel(), 2);
        for (int train = 0; train < 2; ++train) {
            EXPECT_FALSE(Body(train, 0).ActiveSelf()) << "train " << train;
            EXPECT_FALSE(Body(train, 1).ActiveSelf()) << "train " << train;
            EXPECT_TRUE(Body(train, 2).ActiveSelf()) << "train " << train;
            EXPECT_EQ(Body(train, 2).GetTransform().LocalScale(), glm::vec3(1.0f)) << "train " << train;
        }
        EXPECT_NEAR(Station().FirstTrain()->LocalPosition().y, base.y, 1e-4f) << "down again";
        // A whole trip later the trains stand at their platform, not above it.
        RunUntil([&] { return Station().IsMoving(); });
        // The wait for the departure has to come first, since this one would end at once with the
        // trains still standing.
        RunUntil([&] { return !Station().IsMoving(); });
        EXPECT_NEAR(glm::distance(Station().FirstTrain()->LocalPosition(), base), 0.0f, 1e-4f);
    }
};

TEST_F(StationTwoWagonStepsTest, TheSecondBoughtDuringTheFirstsShow) {
    BuildStation();
    RunFrames(1);
    const glm::vec3 base = Station().FirstTrain()->LocalPosition();
    Idle().OnAddWagon.Raise();
    // After 30 frames the first show, 1.3 s long, is still going, so the second step falls into
    // the middle of it.
    RunFrames(FramesFor(0.5));  // lifted, the bodies swapping
    ASSERT_EQ(GetEngine().Clock().timeScale, 0.0f);
    Idle().OnAddWagon.Raise();
    ExpectOneBodyTheTrainsDownAndTimeBackOnce(base);
}

TEST_F(StationTwoWagonStepsTest, BothBoughtWhileTheTrainsTravel) {
    BuildStation();
    RunFrames(1);
    const glm::vec3 base = Station().FirstTrain()->LocalPosition();
    RunUntil([&] { return Station().IsMoving(); });
    // Both steps come before the arrival, so both are pending when the show begins.
    Idle().OnAddWagon.Raise();
    Idle().OnAddWagon.Raise();
    // If the show never began, the helper would take the running time for time given back, so the
    // test stops here.
    ASSERT_NE(RunUntil([this] { return GetEngine().Clock().timeScale == 0.0f; }), 0u);
    ExpectOneBodyTheTrainsDownAndTimeBackOnce(base);
}

TEST_F(StationCycleTest, LeavingTheSceneDuringTheShowGivesTheGameItsTimeBack) {
    BuildStation();
    RunFrames(2);
    Idle().OnAddWagon.Raise();
    ASSERT_EQ(GetEngine().Clock().timeScale, 0.0f);
    // The clock belongs to the engine and outlives the scene. The station goes away in mid-show,
    // so its removal has to restore the time scale or the next scene would stand still.
    engine->Scenes().LoadImmediately(0);
    EXPECT_EQ(GetEngine().Clock().timeScale, 1.0f);
}

TEST_F(StationCycleTest, AWagonStepPastTheLastBodyChangesNothingAtTheStation) {
    // Has to be stored before the station is built. Levels count from 0, so level 2 is the third
    // body.
    store->SetInt("trainLevel", 2);  // the fixture's last level
    BuildStation();
    RunFrames(2);
    Idle().OnAddWagon.Raise();
    EXPECT_EQ(Station().GetTrainLevel(), 2);
    EXPECT_EQ(Station().GetPassengerCapacity(), 22);
    EXPECT_EQ(GetEngine().Clock().timeScale, 1.0f);
    // The refused step is still reported, naming the level it asked for: 2 + 1 = 3.
    EXPECT_TRUE(log.Contains("The station has no train body for level 3"));
}

}  // namespace
}  // namespace Tollmere::Testing
