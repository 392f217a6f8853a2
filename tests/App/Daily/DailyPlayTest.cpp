/*
 * Plays the daily level through a whole session, from the main screen's button to the win or fail
 * panel and back, and checks money, streak and saved progress afterwards. The fixture seeds the
 * store, opens the level by a click and wins it by drawing the routes of the level's own solution
 * with the pointer. A day passes when a test advances the manual wall clock. Through wins and
 * losses alike, the seeded regular progress has to stay as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "App/Bot/RouteDrawing.h"
#include "App/Daily/DeviceDailyLevels.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/CalendarDay.h"
#include "Platform/Store/SettingsStore.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/TimeManager.h"
#include "Scripts/SavedKeys.h"
#include "Scripts/Signals/LevelSignals.h"
#include "Support/SessionFixture.h"

namespace Tollmere::Testing {
namespace {

using Scripts::Managers::GameManager;

// In seconds, so advancing by whole multiples keeps the time of day.
constexpr double kDay = 86'400.0;
constexpr int kMainScreen = 1;
constexpr int kLevelScene = 2;

// A daily level opened from the main screen's DAILY button and played with the bot's routes,
// the way a player would, on the manual wall clock (noon UTC, the same calendar day in any zone
// within eleven hours of it).
class DailyPlayTest : public SessionFixture {
protected:
    // Has to run before OpenDaily, which expects to start on the main screen.
    void StartWithProgress() {
        Start();
        Platform::SettingsStore& store = Session().Store();
        store.SetInt("money", 1000);
        store.SetInt("highestLevel", 4);
        store.SetInt("currentLevel", 2);
        store.SetInt("level2", 1);
        ASSERT_TRUE(RunUntilScene(kMainScreen));
        // The saved values above are read by the main screen built after them.
        GetEngine().Scenes().LoadImmediately(kMainScreen);
        RunFrames(2);
    }

    // Gives the first active object of that name; hidden ones are passed over, and null means none
    // is active.
    Platform::SceneObject* Active(const std::string& name) {
        for (Platform::SceneObject* object : GetScene().ActiveObjects()) {
            if (object->Name() == name) {
                return object;
            }
        }
        return nullptr;
    }

    // False means that no active object has the name, that the object found has no Button, or that
    // the Button itself did not take the click.
    bool Click(const std::string& name) {
        Platform::SceneObject* object = Active(name);
        Platform::Button* button = object ? object->GetComponent<Platform::Button>() : nullptr;
        return button && button->Click();
    }

    // A missing label gives words that no streak text equals, so the comparison fails readably.
    std::string StreakShown() {
        Platform::SceneObject* label = Active("DailyStreak");
        return label ? label->GetComponent<Platform::Text>()->text : "no streak label";
    }

    // Clicks, gives the panel one frame to show, then runs on into the level scene. A failed
    // ASSERT returns from this helper only and not from the test that called it.
    void OpenDaily() {
        ASSERT_EQ(SceneIndex(), kMainScreen);
        ASSERT_TRUE(Click("DailyButton"));
        RunFrames(1);
        Platform::SceneObject* making = Active("loadingPanel");
        ASSERT_NE(making, nullptr) << "the panel shows while the level is made";
        ASSERT_TRUE(RunUntilScene(kLevelScene));
        RunFrames(60);
        const GameManager* game = GameManager::Instance(GetEngine());
        ASSERT_TRUE(game && game->IsDailyLevel());
    }

    // Trains are matched by their own number, as the solution names them, not by their place in
    // the scene.
    Scripts::Controllers::VehicleController* Train(int number) {
        for (auto* train : GetScene().FindComponents<Scripts::Controllers::VehicleController>()) {
            if (train->trainID == number) {
                return train;
            }
        }
        return nullptr;
    }

    // Draws the bot's proof, waits for the win panel and leaves it by Next.
    void WinAndLeave() {
        // An earlier win in the same test is already counted, so a new one is recognised as a
        // change from this value.
        const std::size_t winsBefore = CountRaises("CoreGameSignals.OnLevelWin");
        for (const App::LevelSolution::Route& route : Session().DailyLevels()->Made()->solution.routes) {
            Scripts::Controllers::VehicleController* train = Train(route.train);
            ASSERT_TRUE(train && train->GetLocomotive());
            // Each drawing starts where the locomotive stands at that moment, and must finish
            // before the next route begins.
            ASSERT_TRUE(App::DrawRouteWithPointer(Session(), train->GetLocomotive()->Position(), route.path)
                            .finished);
        }
        // Stops at the win or after 3000 frames; running out of frames is caught by the assertion
        // below.
        for (int frame = 0; frame < 3000 && CountRaises("CoreGameSignals.OnLevelWin") == winsBefore;
             ++frame) {
            RunFrames(1);
        }
        // Equality rather than a mere rise, so a win raised twice fails as well.
        ASSERT_EQ(CountRaises("CoreGameSignals.OnLevelWin"), winsBefore + 1);
        // Click sees active objects only, so the panel gets time to show its button.
        RunFrames(120);
        ASSERT_TRUE(Click("NextButton"));
        ASSERT_TRUE(RunUntilScene(kMainScreen)) << "Next of a daily level goes back to the main screen";
        RunFrames(2);
    }

    int Money() { return Session().Store().GetInt("money"); }
    // Moves the clock alone; the tests rebuild the main screen afterwards to read the new day's
    // streak.
    void NextDays(int days) { Session().ManualWallClock()->Advance(days * kDay); }

    void ExpectRegularProgressUntouched() {
        const Platform::SettingsStore& store = Session().Store();
        EXPECT_EQ(store.GetInt("highestLevel"), 4);
        EXPECT_EQ(store.GetInt("currentLevel"), 2);
        EXPECT_EQ(store.GetInt("level2"), 1);
        // StartWithProgress did not set this key, so finding it would mean that daily play wrote a
        // regular level's value.
        EXPECT_FALSE(store.HasKey("level4"));
        EXPECT_EQ(store.GetInt("lostLiveCount"), 0);
    }
};

// The wins fall on days 0, 0, 1 and 3, which gives streaks of 1, 1, 2 and, after the missed day 2,
// 1 again.
TEST_F(DailyPlayTest, AWinPaysOncePerDayAndTheStreakCountsDaysInARowAndResetsAfterAGap) {
    StartWithProgress();
    EXPECT_EQ(StreakShown(), "STREAK 0");

    OpenDaily();
    int before = Money();
    WinAndLeave();
    const int firstWin = Money() - before;
    // Only a lower bound, because the level may pay more than 50; the replay below pins the reward
    // at exactly 250.
    EXPECT_GE(firstWin, 50 + 250) << "the level's pay and the daily reward";
    EXPECT_EQ(StreakShown(), "STREAK 1");
    ExpectRegularProgressUntouched();

    // The same day again: the same level's pay, no second reward.
    OpenDaily();
    before = Money();
    WinAndLeave();
    EXPECT_EQ(Money() - before, firstWin - 250);
    EXPECT_EQ(StreakShown(), "STREAK 1");

    NextDays(1);
    GetEngine().Scenes().LoadImmediately(kMainScreen);
    RunFrames(2);
    EXPECT_EQ(StreakShown(), "STREAK 1") << "yesterday's streak stands until today is missed";
    OpenDaily();
    before = Money();
    WinAndLeave();
    EXPECT_GE(Money() - before, 50 + 250);
    EXPECT_EQ(StreakShown(), "STREAK 2");

    // A missed day breaks the run: the button shows 0, and the next win starts again at 1.
    NextDays(2);
    GetEngine().Scenes().LoadImmediately(kMainScreen);
    RunFrames(2);
    EXPECT_EQ(StreakShown(), "STREAK 0");
    OpenDaily();
    WinAndLeave();
    EXPECT_EQ(StreakShown(), "STREAK 1");
    EXPECT_EQ(Session().Store().GetInt(Scripts::SavedKeys::kDailyStreak), 1);
    ExpectRegularProgressUntouched();
}

TEST_F(DailyPlayTest, ALostDailyLevelCostsNoLifeAndLeavesTheLevelsAlone) {
    StartWithProgress();
    OpenDaily();
    // Three failed moves, as three crashes raise them: two new attempts, then the level is lost.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Asked for again on each pass, so no pointer is carried over into a new attempt.
        Scripts::Signals::LevelSignals* level = Scripts::Signals::LevelSignals::Instance(GetEngine());
        ASSERT_NE(level, nullptr);
        level->OnFailedMove.Raise();
        RunFrames(90);
        // Holds after the third failure too: the lost level stays on screen until MenuButton is
        // clicked.
        ASSERT_EQ(SceneIndex(), kLevelScene);
        ASSERT_TRUE(GameManager::Instance(GetEngine())->IsDailyLevel())
            << "a new attempt plays the daily level again";
    }
    RunFrames(120);
    // Three failed moves make one lost level, so the first two must not raise this.
    ASSERT_EQ(CountRaises("CoreGameSignals.OnLevelFail"), 1u);
    ASSERT_TRUE(Click("MenuButton"));
    ASSERT_TRUE(RunUntilScene(kMainScreen));
    RunFrames(2);
    EXPECT_EQ(Scripts::Managers::TimeManager::Instance(GetEngine())->GetLiveCount(), 5);
    EXPECT_EQ(Money(), 1000);
    // The key must not exist after a loss, because no reward was paid.
    EXPECT_FALSE(Session().Store().HasKey(Scripts::SavedKeys::kDailyPaidDay));
    ExpectRegularProgressUntouched();
    EXPECT_EQ(Session().DailyLevels()->MadeDay(), std::nullopt)
        << "the main screen plays regular levels again";
}

}  // namespace
}  // namespace Tollmere::Testing
