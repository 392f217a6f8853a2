/*
 * Drives LevelManager through a level by raising signals and running frames, then reads the
 * recorded raises, the store and the money. Tests open the level first, and those about winning or
 * stopping then report in the trains and passengers. Time is counted in frames at 60 per second,
 * so many checks sit one frame before and one frame after a deadline. Attempts live in the store
 * under "currentLives", which carries them across scene reloads, and a finished level leaves no
 * such key behind.
 */
#include "Scripts/Managers/LevelManager.h"

#include <gtest/gtest.h>

#include "Platform/Store/SettingsStore.h"
#include "Platform/UI/Button.h"
#include "Scripts/Managers/ShakeManager.h"
#include "Support/CaseNames.h"
#include "Support/LevelSceneFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

class LevelManagerTest : public Testing::LevelSceneFixture {
protected:
    // Delivers `delivered` passengers and brings every one of `trains` trains home.
    void WinWith(int trains, int delivered) {
        // All deliveries follow the first arrival. With one train, that arrival has already
        // started the win wait, so the passengers are collected during it and the stars must be
        // worked out at the payout, not on arrival.
        for (int i = 0; i < trains; ++i) {
            Level().OnVehicleArrive.Raise();
            for (int p = 0; p < (i == 0 ? delivered : 0); ++p) {
                Level().OnPassengerCollect.Raise();
            }
        }
    }
    // The mark is a size of raises taken earlier. It stays valid only while raises is not cleared
    // in between, since the copy starts at that offset.
    std::vector<std::string> Tail(std::size_t mark) const {
        return std::vector<std::string>(raises.begin() + static_cast<std::ptrdiff_t>(mark), raises.end());
    }
};

// The expected stars are 1 when nobody is delivered, 2 for a part and 3 for everyone.
struct StarsCase {
    const char* name;
    int passengers;
    int delivered;
    int stars;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// StarsCase; failures then print the case name.
void PrintTo(const StarsCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelManagerStarsTest : public LevelManagerTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(LevelManagerStarsTest, StarsFollowTheDeliveredShare) {
    const StarsCase& c = GetParam();
    OpenLevel();
    ReportIn(1, c.passengers);
    WinWith(1, c.delivered);
    // The payout comes after 1.2 s, which is 72 frames; one more is run as margin.
    RunFrames(73);
    EXPECT_EQ(CountRaises("LevelSignals.OnCollectedStars(" + std::to_string(c.stars) + ")"), 1u)
        << c.delivered << " of " << c.passengers;
}

// Zero of zero counts as everyone delivered and earns 3. Five of six still gives 2, so the third
// star needs the full number.
INSTANTIATE_TEST_SUITE_P(Table, LevelManagerStarsTest,
                         ::testing::Values(StarsCase{"NoPassengers", 0, 0, 3},
                                           StarsCase{"AllDelivered", 6, 6, 3}, StarsCase{"OneOfSix", 6, 1, 2},
                                           StarsCase{"FiveOfSix", 6, 5, 2}, StarsCase{"NoneOfSix", 6, 0, 1}),
                         Testing::kNameOfCase);

TEST_F(LevelManagerTest, TheWinRoutineStopsTheWagonsWaitsOnePointTwoSecondsThenPaysInOrder) {
    OpenLevel();
    ReportIn(2, 3);
    Level().OnVehicleArrive.Raise();
    // One of two trains is home, so these frames pass without starting the win; the mark is taken
    // afterwards.
    RunFrames(10);
    const std::size_t mark = raises.size();
    Level().OnVehicleArrive.Raise();
    Level().OnPassengerCollect.Raise();
    Level().OnPassengerCollect.Raise();
    // The stop signal sits directly behind the second arrival and ahead of the passengers, which
    // shows that it is raised within the arrival and not on a later frame.
    EXPECT_EQ(Tail(mark), (std::vector<std::string>{
                              "LevelSignals.OnVehicleArrive", "LevelSignals.OnAllVehiclesStopped",
                              "LevelSignals.OnPassengerCollect", "LevelSignals.OnPassengerCollect"}));
    EXPECT_FALSE(Session().Store().HasKey("currentLives"));
    const std::size_t afterArrival = raises.size();
    // 71 frames are about 1.18 s, just short of the wait, so nothing may be raised yet; the 72nd
    // frame completes 1.2 s and pays.
    RunFrames(71);
    EXPECT_EQ(raises.size(), afterArrival);
    RunFrames(1);
    const std::vector<std::string> paid(raises.begin() + static_cast<std::ptrdiff_t>(afterArrival),
                                        raises.begin() + static_cast<std::ptrdiff_t>(afterArrival) + 2);
    // Money comes before stars, and two of three passengers earn 2 stars.
    EXPECT_EQ(paid, (std::vector<std::string>{"LevelSignals.OnEarnedMoney(2)",
                                              "LevelSignals.OnCollectedStars(2)"}));
    EXPECT_EQ(raises.back(), "UISignals.OnShowStars(2)");
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelWin"), 1u);
    EXPECT_EQ(Game().GetMoney(), 2 * 10 + 50);
}

TEST_F(LevelManagerTest, AttemptsCountDownAcrossReloadsAndTheThirdFailureLosesTheLevel) {
    OpenLevel();
    EXPECT_EQ(CountRaises("UISignals.OnShowInGameLives(3)"), 1u);
    Level().OnFailedMove.Raise();
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Referee().GetCurrentLives(), 2);
    Level().OnFailedMove.Raise();
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Referee().GetCurrentLives(), 1);
    EXPECT_EQ(CountRaises("UISignals.OnShowInGameLives(1)"), 1u);

    // The Ref turns false once its LevelManager is destroyed, which a scene reload would do, so it
    // can tell later whether one happened.
    Platform::Ref<LevelManager> last(&Referee());
    const std::size_t mark = raises.size();
    Level().OnFailedMove.Raise();
    EXPECT_EQ(RaisesSince(mark, "UISignals.OnShowInGameLives(0)"), 1u) << "at once";
    EXPECT_FALSE(Session().Store().HasKey("currentLives"));
    // The lost level is counted 60 frames after the last failure: 59 must show nothing and the
    // next frame must raise the signal.
    RunFrames(59);
    EXPECT_EQ(RaisesSince(mark, "CoreGameSignals.OnLevelFail"), 0u);
    RunFrames(1);
    EXPECT_EQ(RaisesSince(mark, "CoreGameSignals.OnLevelFail"), 1u) << "one second later";
    // Another second is well past the half-second restart delay, so a reload still waiting would
    // have shown by now.
    RunFrames(60);
    EXPECT_TRUE(last) << "no reload after the last attempt";
    EXPECT_EQ(Session().Store().GetInt("lostLiveCount", 0), 1);
}

TEST_F(LevelManagerTest, TwoFailedMovesInARowLowerTheAttemptsOnceAndShakeEachTime) {
    OpenLevel();
    ShakeManager* shake = ShakeManager::Instance(GetEngine());
    ASSERT_NE(shake, nullptr);
    ASSERT_NE(shake->GetCamera(), nullptr);
    Level().OnFailedMove.Raise();
    EXPECT_TRUE(shake->IsShaking()) << "the first failure shakes";
    // 18 frames are 0.3 s: later than the end of the shake at 12 frames, yet before the reload at
    // 30. The second failure therefore lands inside the pending restart.
    RunFrames(18);  // the first shake (0.2 s) is over before the second failure
    ASSERT_FALSE(shake->IsShaking());
    Level().OnFailedMove.Raise();
    EXPECT_TRUE(shake->IsShaking()) << "the second failure shakes again";
    EXPECT_EQ(CountRaises("LevelSignals.OnLevelRestart"), 1u);
    // The lowered count is saved before the reload, and the second failure has not taken it from 2
    // to 1.
    EXPECT_EQ(Session().Store().GetInt("currentLives", 0), 2);
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Referee().GetCurrentLives(), 2);
}

TEST_F(LevelManagerTest, ALostLevelStopsAPendingRestart) {
    OpenLevel();
    // The level reads its attempts as it starts, so the stored 2 needs the reload below to take
    // effect.
    Session().Store().SetInt("currentLives", 2);
    Core().OnLevelLoad.Raise(2);
    ASSERT_TRUE(WaitForReload());
    Platform::Ref<LevelManager> referee(&Referee());
    Level().OnFailedMove.Raise();    // restart routine: attempts 1, reload in 0.5 s
    Level().OnLevelRestart.Raise();  // the in-level restart on top: attempts 0, the level is lost
    EXPECT_TRUE(Referee().IsLevelLose());
    // 90 frames cover both the half-second reload delay and the one second before the loss is
    // counted.
    RunFrames(90);
    EXPECT_TRUE(referee) << "the waiting restart did not reload the scene";
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelFail"), 1u);
}

TEST_F(LevelManagerTest, TheLoseConditionChecksHalfASecondAfterEachStop) {
    OpenLevel();
    ReportIn(2, 0);
    // Trains are released together: with two reported in, the first route raises nothing and the
    // second raises the move signal.
    Level().OnVehicleMoved.Raise();
    EXPECT_EQ(CountRaises("LevelSignals.OnMoveVehicles"), 0u);
    Level().OnVehicleMoved.Raise();
    EXPECT_EQ(CountRaises("LevelSignals.OnMoveVehicles"), 1u)
        << "released once, when the last train has a route";

    // One train arrives and stops, which schedules a check 30 frames later. By then one of two has
    // stopped, so it finds no failure.
    Level().OnVehicleArrive.Raise();
    Level().OnVehicleStopped.Raise();
    RunFrames(40);
    EXPECT_EQ(CountRaises("LevelSignals.OnFailedMove"), 0u)
        << "the first check ran while one train still ran";
    // This stop schedules a check of its own. 29 frames are one short of it; on the 30th, two
    // trains have stopped but only one is home, which is a failed move.
    Level().OnVehicleStopped.Raise();
    RunFrames(29);
    EXPECT_EQ(CountRaises("LevelSignals.OnFailedMove"), 0u);
    RunFrames(1);
    EXPECT_EQ(CountRaises("LevelSignals.OnFailedMove"), 1u) << "the next check sees both stopped, one home";
}

TEST_F(LevelManagerTest, BothTrainsHomeWinWithoutAFailedMove) {
    OpenLevel();
    ReportIn(2, 0);
    Level().OnVehicleArrive.Raise();
    Level().OnVehicleStopped.Raise();
    Level().OnVehicleArrive.Raise();
    Level().OnVehicleStopped.Raise();
    // 80 frames outlast the half-second checks after both stops as well as the 72-frame win wait,
    // so a wrong failure would have time to appear.
    RunFrames(80);
    EXPECT_EQ(CountRaises("LevelSignals.OnFailedMove"), 0u);
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelWin"), 1u);
}

// What may happen in the 1.2 s between the last arrival and the win's payout.
enum class DuringTheWinWait { FailedMove, TwoFailedMoves, LostAttempt, InGameRestartButton };

const char* NameOf(DuringTheWinWait moment) {
    // The array is indexed by the enumerator's value, so the names must keep the order of the
    // enum, and a new enumerator needs an entry here.
    static const char* const kNames[] = {"FailedMove", "TwoFailedMoves", "LostAttempt",
                                         "InGameRestartButton"};
    return kNames[static_cast<int>(moment)];
}

void PrintTo(DuringTheWinWait moment, std::ostream* out) {
    *out << NameOf(moment);
}

std::string WinWaitName(const ::testing::TestParamInfo<DuringTheWinWait>& info) {
    // GoogleTest accepts only letters, digits and underscores in a case name, so the strings are
    // returned as they are and must stay free of spaces.
    return NameOf(info.param);
}

class LevelManagerWinWaitTest : public LevelManagerTest,
                                public ::testing::WithParamInterface<DuringTheWinWait> {};

TEST_P(LevelManagerWinWaitTest, NothingDuringTheWinWaitTakesTheWinAway) {
    const DuringTheWinWait what = GetParam();
    OpenLevel();
    ReportIn(1, 1);
    Platform::Ref<LevelManager> referee(&Referee());
    const int money = Game().GetMoney();
    Level().OnVehicleArrive.Raise();
    Level().OnPassengerCollect.Raise();
    // Half a second into the wait, 42 frames remain before the payout.
    RunFrames(30);
    switch (what) {
        case DuringTheWinWait::TwoFailedMoves:
            Level().OnFailedMove.Raise();
            // The second failed move comes at frame 50, still ahead of the payout at 72; falling
            // through to the next case raises it.
            RunFrames(20);
            [[fallthrough]];
        case DuringTheWinWait::FailedMove:
            Level().OnFailedMove.Raise();
            break;
        case DuringTheWinWait::LostAttempt:
            Level().OnLevelRestart.Raise();
            break;
        case DuringTheWinWait::InGameRestartButton:
            // The button is looked up by name, so a missing one ends the test here and is not
            // dereferenced below.
            ASSERT_NE(GetScene().Find("InGameRestartButton"), nullptr);
            GetScene().Find("InGameRestartButton")->GetComponent<Platform::Button>()->Click();
            break;
    }
    // Long enough for the payout, and also for a restart after 0.5 s or a loss after 1 s, had the
    // disturbance started one.
    RunFrames(120);
    EXPECT_TRUE(referee) << "the level was not reloaded";
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelLoad(2)"), 1u) << "only the opening load";
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelWin"), 1u);
    EXPECT_EQ(CountRaises("LevelSignals.OnCollectedStars(3)"), 1u);
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelFail"), 0u);
    // One passenger earns 1 * 10 + 50 = 60, paid a single time on top of the earlier balance.
    EXPECT_EQ(Game().GetMoney(), money + 1 * 10 + 50);
    EXPECT_EQ(Session().Store().GetInt("level0", 0), 3);
    EXPECT_FALSE(Session().Store().HasKey("currentLives"));
}

INSTANTIATE_TEST_SUITE_P(Table, LevelManagerWinWaitTest,
                         ::testing::Values(DuringTheWinWait::FailedMove, DuringTheWinWait::TwoFailedMoves,
                                           DuringTheWinWait::LostAttempt,
                                           DuringTheWinWait::InGameRestartButton),
                         WinWaitName);

struct QuitCase {
    const char* when;
    int framesAfterLoss;  // -1: no loss; -2: won
    std::size_t lostLevels;
};

void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.when;
}

class LevelManagerQuitTest : public LevelManagerTest, public ::testing::WithParamInterface<QuitCase> {};

// Quitting during play counts the level as lost, and quitting after a win does not. At 30 frames
// after a loss the count is still pending, so quitting makes it at once; at 90 it was made at
// frame 60 and must not be made again.
TEST_P(LevelManagerQuitTest, QuittingCountsALostLevelOnlyWhenItIsNotCountedYet) {
    const QuitCase& c = GetParam();
    OpenLevel();
    ReportIn(1, 0);
    if (c.framesAfterLoss == -2) {
        Level().OnVehicleArrive.Raise();
        // 80 frames run past the 72-frame wait, so the win is already paid when the session quits.
        RunFrames(80);
    } else if (c.framesAfterLoss >= 0) {
        // With one attempt left a single failed move loses the level; the reload lets the new
        // LevelManager pick up the stored value.
        Session().Store().SetInt("currentLives", 1);
        Core().OnLevelLoad.Raise(2);
        ASSERT_TRUE(WaitForReload());
        Level().OnFailedMove.Raise();
        RunFrames(c.framesAfterLoss);
    }
    Session().Quit();
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelFail"), c.lostLevels) << c.when;
    EXPECT_EQ(Session().Store().GetInt("lostLiveCount", 0), static_cast<int>(c.lostLevels)) << c.when;
    EXPECT_FALSE(Session().Store().HasKey("currentLives")) << c.when;
}

// These names contain spaces, which a GoogleTest case name may not, so they go through TestNameOf
// first.
INSTANTIATE_TEST_SUITE_P(Table, LevelManagerQuitTest,
                         ::testing::Values(QuitCase{"during play", -1, 1}, QuitCase{"after the win", -2, 0},
                                           QuitCase{"between the loss and its count", 30, 1},
                                           QuitCase{"while the lose panel shows", 90, 1}),
                         [](const auto& caseInfo) { return Testing::TestNameOf(caseInfo.param.when); });

TEST_F(LevelManagerTest, TheGrabHintIsPromptedAfterTwoSecondsThenFiveAfterTheNextHintSignal) {
    OpenLevel();
    // The first frame of the level scene has run; the countdown started there. The timer sums
    // float frame times, so the prompt may land a frame either side of exactly 2 s.
    RunFrames(118);
    EXPECT_EQ(CountRaises("LevelSignals.OnGrabTutorial(true)"), 0u);
    RunFrames(3);
    EXPECT_EQ(CountRaises("LevelSignals.OnGrabTutorial(true)"), 1u);
    RunFrames(600);
    EXPECT_EQ(CountRaises("LevelSignals.OnGrabTutorial(true)"), 1u) << "not again until the player acts";

    // The signal with false starts a countdown of 5 s, or 300 frames. 150 + 147 = 297 frames are
    // still short of it and 6 more pass it. Had the second signal restarted the countdown, the
    // prompt would be due near frame 450 and the last check would fail.
    Level().OnGrabTutorial.Raise(false);
    RunFrames(150);
    Level().OnGrabTutorial.Raise(false);  // during the countdown: it does not restart it
    RunFrames(147);
    EXPECT_EQ(CountRaises("LevelSignals.OnGrabTutorial(true)"), 1u);
    RunFrames(6);
    EXPECT_EQ(CountRaises("LevelSignals.OnGrabTutorial(true)"), 2u);
}

}  // namespace
}  // namespace Tollmere::Scripts::Managers
