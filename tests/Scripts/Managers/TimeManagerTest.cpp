/*
 * Puts saved lives, a timer and a log-out time into a real session and checks what the main screen
 * makes of them, both in its first-frame catch-up and in the countdown that follows. The store
 * must be filled after Start and before scene 1 opens, which OpenMainScreen takes care of. A
 * manual wall clock makes the time away exact. Tests that open several sessions reset `session`
 * after each round, and also clear `raises` where they count signals, since that list outlives the
 * session.
 */
#include "Scripts/Managers/TimeManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/FrameClock.h"
#include "Platform/Services/DateText.h"
#include "Platform/Services/ZonedDateText.h"
#include "Platform/Store/SettingsStore.h"
#include "Platform/UI/Button.h"
#include "Scripts/Managers/StationManager.h"
#include "Scripts/Managers/StatsManager.h"
#include "Support/CaseNames.h"
#include "Support/LevelSceneFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

constexpr double kStart = 1'767'268'800.0;  // the fixture's wall clock at start-up, a whole second
// Start-up asks for the main screen on frame 1 and the switch comes at the end of frame 2.
// OpenMainScreen asserts this number because the expected times depend on how far the clock has
// moved.
constexpr int kMainScreenFirstFrame = 3;

// Adding a half before the cast rounds to the nearest frame, so 30 seconds give 1800 even if the
// product falls just below. This holds for times from zero up.
int FramesFor(double seconds) {
    return static_cast<int>(seconds * 60.0 + 0.5);
}

// What the store holds when the game starts; unset fields are left out of the store.
struct Saved {
    // The tests fill this struct by position, so the order of the fields must stay as it is.
    std::optional<int> lives;
    std::optional<float> timer;
    std::optional<std::string> logOutTime;
    // Written to the store in each case, unlike the optional fields.
    int lostInLevels = 0;
    std::optional<int> passengerFigure;
};

class TimeManagerTest : public Testing::LevelSceneFixture {
protected:
    // Starts the game on `saved` and runs the main screen's first frame, in which the first-frame
    // step and the catch-up that follows it both run.
    void OpenMainScreen(const Saved& saved) {
        // The session has to exist before its store can be filled.
        Start();
        Platform::SettingsStore& store = Session().Store();
        if (saved.lives) {
            store.SetInt("currentLiveCount", *saved.lives);
        }
        if (saved.timer) {
            store.SetFloat("liveTimer", *saved.timer);
        }
        if (saved.logOutTime) {
            store.SetString("logOutTime", *saved.logOutTime);
        }
        store.SetInt("lostLiveCount", saved.lostInLevels);
        if (saved.passengerFigure) {
            store.SetInt("passengerCount", *saved.passengerFigure);
        }
        ASSERT_TRUE(RunUntilScene(1));
        RunFrames(1);
        ASSERT_EQ(Frame(), static_cast<std::uint64_t>(kMainScreenFirstFrame));
    }

    // A log-out time `seconds` before the main screen's first frame, to the whole second.
    static std::string Away(double seconds) { return Platform::FormatZonedDateTime(kStart - seconds); }

    TimeManager& Lives() { return *TimeManager::Instance(GetEngine()); }
    bool Logged(const std::string& line) { return Session().GetLog().Contains(line); }
};

TEST_F(TimeManagerTest, TheWorkedExampleTwoLivesLostAndBackAHundredSecondsAfterPlay) {
    OpenMainScreen({});
    ASSERT_EQ(Lives().GetLiveCount(), 5);
    ASSERT_TRUE(GetScene().Find("PlayButton")->GetComponent<Platform::Button>()->Click());
    // Pressing Play saves the log-out time, from which the time away is counted. It is read back
    // so that the clock can be set exactly 100 seconds after it.
    const std::optional<double> pressedPlay =
        Platform::ParseZonedDateTime(Session().Store().GetString("logOutTime"));
    ASSERT_TRUE(pressedPlay.has_value());
    ASSERT_TRUE(RunUntilScene(2));
    Core().OnLevelFail.Raise();
    Core().OnLevelFail.Raise();
    Core().OnLevelLoad.Raise(1);
    ASSERT_TRUE(RunUntilScene(1));
    // The next frame, the main screen's first, moves the clock on by one frame.
    Session().ManualWallClock()->Set(*pressedPlay + 100.0 - 1.0 / 60.0);
    // Marks the end of the list so far, so that signals from the earlier visit to the main screen
    // are not counted.
    const std::size_t mark = raises.size();
    RunFrames(1);

    // Five lives less the two lost are 3. A hundred seconds hold one cool-down of 70, which earns
    // one life, and the 30 left over become the countdown.
    EXPECT_EQ(Lives().GetOfflineSeconds(), 100.0f);
    EXPECT_EQ(Lives().GetLiveCount(), 4);
    EXPECT_EQ(Lives().GetLiveTimer(), 30.0f);
    EXPECT_TRUE(Lives().IsTimerOn());
    EXPECT_EQ(Game().GetMaxLostLiveCount(), 3) << "the allowance is settled before the catch-up";
    EXPECT_EQ(Game().GetLostLiveCount(), 0);
    EXPECT_TRUE(Logged("Offline Seconds: 100"));
    EXPECT_TRUE(Logged("earned Lives 1"));
    EXPECT_EQ(RaisesSince(mark, "UISignals.OnShowLiveIcons(3)"), 1u);
    EXPECT_EQ(RaisesSince(mark, "UISignals.OnShowLiveIcons(4)"), 1u);

    RunFrames(1);
    EXPECT_EQ(Lives().GetTimerText(), "00:30");
    EXPECT_EQ(raises.back(), "UISignals.OnShowTimer(00:30)");
    // The frame after the one that takes the timer past zero adds the life.
    RunFrames(FramesFor(30.0) + 1);
    EXPECT_EQ(Lives().GetLiveCount(), 5);
    EXPECT_FALSE(Lives().IsCountingDown());
    EXPECT_FALSE(Lives().IsTimerOn());
    EXPECT_EQ(raises.back(), "UISignals.OnTimerIsOn(false)");
}

// The last field is the number written to the log, not the change in lives. Where 60 seconds
// outlast a timer of 50, the log says 0 but a life is still added; where it says 7, the cap lets
// in two.
struct CatchUpCase {
    const char* what;
    int lives;
    float timer;
    double away;
    int livesAfter;
    float timerAfter;
    bool timerOnAfter;
    int earnedLives;
};

// GoogleTest finds this by argument lookup and prints the description instead of the raw bytes of
// the struct.
void PrintTo(const CatchUpCase& c, std::ostream* out) {
    *out << c.what;
}

class TimeManagerCatchUpTest : public TimeManagerTest, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(TimeManagerCatchUpTest, CreditsTheTimeAwayOnceOnTheFirstFrame) {
    const CatchUpCase& c = GetParam();
    SCOPED_TRACE(c.what);
    OpenMainScreen({c.lives, c.timer, Away(c.away)});
    EXPECT_EQ(Lives().GetLiveCount(), c.livesAfter);
    EXPECT_FLOAT_EQ(Lives().GetLiveTimer(), c.timerAfter);
    EXPECT_EQ(Lives().IsTimerOn(), c.timerOnAfter);
    EXPECT_TRUE(Logged("earned Lives " + std::to_string(c.earnedLives)));

    // What was credited is saved as one moment with its log-out time, so nothing is credited twice.
    const Platform::SettingsStore& store = Session().Store();
    // The fallback of -99 matches no expected value, so a key that was never saved fails the
    // check.
    EXPECT_EQ(store.GetInt("currentLiveCount", -99), c.livesAfter);
    EXPECT_FLOAT_EQ(store.GetFloat("liveTimer", -99.0f), c.timerAfter);
    // The clock is a few frames past kStart by now, but the saved text holds whole seconds and so
    // reads back as kStart itself.
    EXPECT_EQ(Platform::ParseZonedDateTime(store.GetString("logOutTime")), kStart);
}

// The cool-down is 70 seconds. Under one cool-down the time away comes off the timer (50 - 20 =
// 30), and a timer that runs out adds one life and starts at 70. From one cool-down up, whole ones
// are lives and the rest is the timer: 150 gives 2 lives and 10 seconds. A clock set back
// lengthens the timer (20 + 100 = 120) and takes lives for whole cool-downs. Lives stay within 0
// and 5, the timer within 5 * 70 = 350, applied to a saved timer before the time away: 350 - 20 =
// 330.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeManagerCatchUpTest,
    ::testing::Values(CatchUpCase{"shorter than the timer left", 3, 50.0f, 20.0, 3, 30.0f, true, 0},
                      CatchUpCase{"the timer but under one cool-down: one life, a full countdown next", 3,
                                  50.0f, 60.0, 4, 70.0f, true, 0},
                      CatchUpCase{"exactly one cool-down", 3, 20.0f, 70.0, 4, 70.0f, true, 1},
                      CatchUpCase{"several cool-downs: the old timer is no extra life", 1, 50.0f, 150.0, 3,
                                  10.0f, true, 2},
                      CatchUpCase{"beyond the most lives", 3, 20.0f, 500.0, 5, 0.0f, false, 7},
                      CatchUpCase{"clock set back under a cool-down", 3, 20.0f, -30.0, 3, 50.0f, true, 0},
                      CatchUpCase{"clock set back over a cool-down", 3, 20.0f, -100.0, 2, 120.0f, true, -1},
                      CatchUpCase{"clock set back by days: no life below none, no timer past a full refill",
                                  3, 20.0f, -864000.0, 0, 350.0f, true, -12342},
                      CatchUpCase{"a saved timer past a full refill", 4, 1.0e9f, 20.0, 4, 330.0f, true, 0}),
    [](const auto& caseInfo) { return Testing::TestNameOf(caseInfo.param.what); });

TEST_F(TimeManagerTest, AfterTheClockWasSetBackByDaysTheCountdownStillMovesAndLivesComeBack) {
    OpenMainScreen({3, 20.0f, Away(-864000.0)});
    ASSERT_EQ(Lives().GetLiveCount(), 0);
    RunFrames(1);
    // Without the cap the timer would be 864020, where neighbouring floats lie 0.0625 apart.
    // Taking off a sixtieth of a second would round back to the same value and the countdown would
    // never move.
    EXPECT_LT(Lives().GetLiveTimer(), 350.0f) << "a frame's step changes the timer";
    EXPECT_EQ(Lives().GetTimerText(), "05:50");
    // Float steps of a frame over six minutes drift by a few frames at most.
    RunFrames(FramesFor(350.0) - 10);
    EXPECT_EQ(Lives().GetLiveCount(), 0);
    RunFrames(20);
    // The whole 350 seconds count as a single countdown, so they bring one life and not five.
    EXPECT_EQ(Lives().GetLiveCount(), 1);
}

TEST_F(TimeManagerTest, TheTimerTextIsMinutesAndRoundedSecondsNeverBeyondItsFields) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The seconds are rounded within their minute and stop at 59, so 119.6 gives 01:59 and not
    // 01:60 or 02:00. Minutes do not turn into hours, and stop at 99: a day is 1440 minutes and
    // shows as 99:00. Negative times show as zero.
    const Case cases[] = {
        {119.6f, "01:59"}, {60.6f, "01:01"}, {29.98f, "00:30"},  {0.0f, "00:00"},    {-3.0f, "00:00"},
        {0.5f, "00:01"},   {59.7f, "00:59"}, {3600.0f, "60:00"}, {5999.4f, "99:59"}, {86400.0f, "99:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManager::TimerText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(TimeManagerTest, AFirstStartHasFiveLivesNoCountdownAndRecordsItsLogOutTime) {
    OpenMainScreen({});
    EXPECT_EQ(Lives().GetLiveCount(), 5);
    EXPECT_FALSE(Lives().IsCountingDown());
    EXPECT_EQ(Lives().GetOfflineSeconds(), 0.0f);
    EXPECT_EQ(CountRaises("UISignals.OnShowLiveIcons(5)"), 1u);
    EXPECT_EQ(CountRaises("UISignals.OnTimerIsOn(true)"), 0u);
    EXPECT_EQ(Platform::ParseZonedDateTime(Session().Store().GetString("logOutTime")), kStart);
    EXPECT_EQ(Session().Store().GetInt("currentLiveCount", 0), 5);
}

TEST_F(TimeManagerTest, LivesLostInLevelsAreTakenOffAndSettleTheAllowance) {
    struct Case {
        int lives;
        int lost;
        int livesAfter;
        bool outOfLives;
    };
    // Losing three of two lives stops at zero, and reaching zero raises the out-of-lives signal
    // once.
    for (const Case& c : {Case{4, 1, 3, false}, Case{2, 2, 0, true}, Case{2, 3, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.lost) + " lost");
        // With no log-out time saved there is no time away, so the catch-up cannot give back a
        // life that was just taken off.
        OpenMainScreen({c.lives, 0.0f, std::nullopt, c.lost});
        EXPECT_EQ(Lives().GetLiveCount(), c.livesAfter);
        EXPECT_EQ(CountRaises("CoreGameSignals.OnOutOfLives"), c.outOfLives ? 1u : 0u);
        EXPECT_EQ(Game().GetLostLiveCount(), 0);
        EXPECT_EQ(Game().GetMaxLostLiveCount(), c.livesAfter) << "the allowance is the lives held now";
        EXPECT_EQ(Session().Store().GetInt("maxLostLive", -1), c.livesAfter);
        EXPECT_EQ(Session().Store().GetInt("currentLiveCount", -1), c.livesAfter);
        // Ends this session so the next round starts a new one on its own saved values.
        session.reset();
        raises.clear();
    }
}

TEST_F(TimeManagerTest, TheCountdownAddsALifeWhenItRunsOutAndStandsStillWhileTimeIsStopped) {
    // A log-out time equal to the start credits nothing, so the countdown begins at the full saved
    // second.
    OpenMainScreen({3, 1.0f, Away(0)});
    ASSERT_TRUE(Lives().IsCountingDown());
    GetEngine().Clock().SetTimeScale(0.0f);
    // Two seconds of frames, twice what the timer holds, so it would have run out had time not
    // been stopped.
    RunFrames(120);
    EXPECT_FLOAT_EQ(Lives().GetLiveTimer(), 1.0f);
    GetEngine().Clock().SetTimeScale(1.0f);
    // The extra frames take the timer past zero and then add the life. Running on for longer would
    // already eat into the fresh 70 seconds checked below.
    RunFrames(FramesFor(1.0) + 2);
    EXPECT_EQ(Lives().GetLiveCount(), 4);
    EXPECT_TRUE(Lives().IsCountingDown()) << "the next life starts a full cool-down";
    EXPECT_FLOAT_EQ(Lives().GetLiveTimer(), 70.0f);
    EXPECT_EQ(CountRaises("UISignals.OnShowLiveIcons(4)"), 1u);
}

TEST_F(TimeManagerTest, ARefillWhileCountingAnnouncesFiveAndTheRunningTimerIsCappedAway) {
    OpenMainScreen({2, 2.0f, Away(0)});
    const std::size_t mark = raises.size();
    Core().OnRefillLives.Raise();
    EXPECT_EQ(Lives().GetLiveCount(), 5);
    EXPECT_EQ(RaisesSince(mark, "UISignals.OnShowLiveIcons(5)"), 1u);
    EXPECT_EQ(RaisesSince(mark, "UISignals.OnTimerIsOn(false)"), 1u);
    EXPECT_TRUE(Lives().IsCountingDown()) << "the refill does not clear the running timer";
    // The old timer still runs out after its two seconds. The life it would bring is held back by
    // the cap, so the count stays at 5 and does not reach 6.
    RunFrames(FramesFor(2.0) + 2);
    EXPECT_FALSE(Lives().IsCountingDown());
    EXPECT_EQ(Lives().GetLiveCount(), 5);
}

TEST_F(TimeManagerTest, TheLogOutTimeReadsInItsOlderLocalFormAndUnreadableTextCountsNoTimeAway) {
    struct Case {
        std::string logOutTime;
        float offline;
        int livesAfter;
    };
    // The first row has no zone offset and is read as local time; its 100 seconds outlast the
    // timer of 60 and bring one life. The date of 30 February has the right form but is no real
    // day, so it is refused like plain words.
    const Case cases[] = {
        {Platform::FormatDateTime(kStart - 100.0), 100.0f, 4},
        {"yesterday at noon", 0.0f, 3},
        {"2026-02-30 10:00:00 +01:00", 0.0f, 3},
        {"", 0.0f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.logOutTime + '"');
        OpenMainScreen({3, 60.0f, c.logOutTime});
        EXPECT_EQ(Lives().GetOfflineSeconds(), c.offline);
        EXPECT_EQ(Lives().GetLiveCount(), c.livesAfter);
        // The expected offline time doubles as a flag: the message must appear where no time is
        // counted and must be absent for the row that parses.
        EXPECT_EQ(Logged("The saved log-out time \"" + c.logOutTime + "\" is not a date and time"),
                  c.offline == 0.0f);
        session.reset();
    }
}

TEST_F(TimeManagerTest, TheStationEarnsWholeCyclesOfTheTimeAwayOnlyWhenAtLeastOneIsComplete) {
    struct Case {
        const char* what;
        double away;
        int passengerFigure;
        const char* logged;
        // Without a value the income signal must not be raised at all, whereas 0 means it is
        // raised with nothing to gain.
        std::optional<int> raised;
    };
    // The shipped station: trip period 4 s and arrival 2 s, so one counted cycle is 12 s.
    const Case cases[] = {
        {"the worked example", 1000.0, 2, "earned Income 83", 83},
        {"shorter than one cycle", 11.0, 2, "earned Income 0", std::nullopt},
        {"exactly one cycle", 12.0, 2, "earned Income 1", 1},
        {"a log-out time later than now", -100.0, 2, "earned Income -8", std::nullopt},
        {"a passenger figure of 1 halves to nothing", 100.0, 1, "earned Income 8", 0},
        {"half the figure per cycle", 120.0, 7, "earned Income 10", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMainScreen({5, 0.0f, Away(c.away), 0, c.passengerFigure});
        // The expected numbers below all rest on a cycle of 12 seconds, so a changed station stops
        // the test here.
        ASSERT_EQ(StationManager::Instance(GetEngine())->GetTripPeriod(), 12.0f);
        EXPECT_TRUE(Logged(c.logged));
        std::size_t raisedCount = 0;
        for (const std::string& raise : raises) {
            // A match at position 0 means the signal starts with this name, so a raise with an
            // unexpected amount is counted too.
            raisedCount += raise.rfind("IdleSignals.OnPassengerIncome", 0) == 0;
        }
        EXPECT_EQ(raisedCount, c.raised ? 1u : 0u);
        if (c.raised) {
            EXPECT_EQ(CountRaises("IdleSignals.OnPassengerIncome(" + std::to_string(*c.raised) + ")"), 1u);
            EXPECT_EQ(StatsManager::Instance(GetEngine())->GetStationIncome(), *c.raised);
            EXPECT_EQ(Session().Store().GetInt("stationIncome", -1), *c.raised);
        }
        session.reset();
        raises.clear();
    }
}

// Sets the time zone for one test and puts the old one back.
class ZoneScope {
public:
    // The old value is copied because setenv may invalidate the pointer that getenv returned. The
    // tzset call makes the C library take up the new zone.
    explicit ZoneScope(const char* zone) {
        if (const char* previous = std::getenv("TZ")) {
            _previous = previous;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (_previous) {
            setenv("TZ", _previous->c_str(), 1);
        } else {
            // A variable that was not set before is removed again. Leaving it empty would not be
            // the same as the system's default zone.
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the zone a second time, possibly in the middle of another test.
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    std::optional<std::string> _previous;
};

// Central European rules (Berlin's) in POSIX form, so the test needs no time zone database.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST_F(TimeManagerTest, ADaylightSavingChangeWhileAwayCountsTheTrueSeconds) {
    // Declared first, so the zone holds for the whole test and is put back last.
    const ZoneScope zone(kBerlin);
    // A long cool-down keeps ten minutes under one life, so a wrong count shows in the lives.
    adjustContent = [](Content::GameContent& content) { content.game.liveCoolDown = 1000.0f; };
    struct Case {
        const char* what;
        double logOut;  // seconds since the epoch
        const char* logOutText;
    };
    // Ten minutes away across each change: the local clock moves by 50 minutes in October and
    // by 70 in March.
    const Case cases[] = {
        {"summer time ends on the last Sunday of October", 1'792'889'700.0, "2026-10-25 02:55:00 +02:00"},
        {"summer time begins on the last Sunday of March", 1'774'745'700.0, "2026-03-29 01:55:00 +01:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Confirms that the zone is in force and that the number and the text name the same
        // moment, before anything is built on them.
        ASSERT_EQ(Platform::FormatZonedDateTime(c.logOut), c.logOutText);
        // Must be set before OpenMainScreen, which starts the session with these options.
        options.manualClockStart = c.logOut + 600.0;
        OpenMainScreen({4, 700.0f, c.logOutText});
        EXPECT_EQ(Lives().GetOfflineSeconds(), 600.0f);
        // 700 - 600 leaves 100. Subtracting local clock readings would give -3000 seconds in
        // October and 4200 in March, each more than a cool-down of 1000, and so would change the
        // lives as well.
        EXPECT_FLOAT_EQ(Lives().GetLiveTimer(), 100.0f);
        EXPECT_EQ(Lives().GetLiveCount(), 4);
        session.reset();
    }
}

}  // namespace
}  // namespace Tollmere::Scripts::Managers
