/*
 * Checks how GameManager picks a level layout and how it carries money, levels, stars and lives
 * between the settings store and the signals. The layout test builds a bare scene. The others
 * start a session, run until scene 1, then raise signals or write the store and read the results
 * back through the getters. A stored value takes effect when something reads it, so several tests
 * write first and load a scene afterwards.
 */
#include "Scripts/Managers/GameManager.h"

#include <gtest/gtest.h>

#include "Platform/Store/SettingsStore.h"
#include "Scripts/Managers/UIManager.h"
#include "Support/EngineFixture.h"
#include "Support/LevelSceneFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

class GameManagerLayoutTest : public Testing::EngineFixture {};

// With ten designed levels and three fakes, an index from 10 up maps to fake index - 10, held at
// the last one: 12 gives fake 2, while 13 would give 3 and stays at 2.
TEST_F(GameManagerLayoutTest, DesignedLevelsFirstThenEachFakeOnceThenTheLastFakeForEver) {
    GameManager* manager = nullptr;
    std::vector<Platform::SceneObject*> fakes;
    std::vector<Platform::SceneObject*> designed;
    // The raw pointers collected here are compared after Build returns, so the scene has to keep
    // these objects alive until the test ends.
    Build([&](Platform::Scene& scene) {
        manager = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        for (int i = 0; i < 10; ++i) {
            designed.push_back(&scene.CreateObject("level" + std::to_string(i)));
            manager->levels.emplace_back(designed.back());
        }
        for (int i = 0; i < 3; ++i) {
            fakes.push_back(&scene.CreateObject("fake" + std::to_string(i)));
            manager->fakeLevels.emplace_back(fakes.back());
        }
    });
    const std::vector<std::pair<int, Platform::SceneObject*>> cases = {
        {0, designed[0]}, {9, designed[9]}, {10, fakes[0]}, {11, fakes[1]},
        {12, fakes[2]},   {13, fakes[2]},   {500, fakes[2]}};
    for (const auto& [index, expected] : cases) {
        EXPECT_EQ(manager->ChooseLayout(index), expected) << "level index " << index;
    }
}

class GameManagerTest : public Testing::LevelSceneFixture {};

TEST_F(GameManagerTest, AFirstStartWithAnEmptyStoreBeginsAtZero) {
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    EXPECT_EQ(Game().GetMoney(), 0);
    EXPECT_EQ(Game().GetCurrentLevel(), 0);
    EXPECT_EQ(Game().GetHighestLevel(), 0);
    EXPECT_EQ(Game().GetLostLiveCount(), 0);
    // With nothing saved, the allowance falls back to 5 while the other values start at zero.
    EXPECT_EQ(Game().GetMaxLostLiveCount(), 5);
    EXPECT_TRUE(Game().onMainUI);
}

TEST_F(GameManagerTest, MoneyNeverGoesBelowZeroAndAWinEarnsPassengersTimesTheMultiplierPlusFifty) {
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    // 300 - 500 would leave -200, so the balance stops at 0 and the sums below start from there.
    Core().OnTrade.Raise(300);
    Core().OnTrade.Raise(-500);
    EXPECT_EQ(Game().GetMoney(), 0);
    // 12 * 10 + 50 = 170, and with no passengers only the fixed 50 remains. ArrangeMoney also pays
    // the amount out: 170 + 50 is the 220 checked last.
    Game().ArrangeMoney(12);
    EXPECT_EQ(Game().GetEarnedValue(), 170);
    Game().ArrangeMoney(0);
    EXPECT_EQ(Game().GetEarnedValue(), 50);
    EXPECT_EQ(Game().GetMoney(), 220);
}

// Saved values come from a file anyone can edit: each is clamped to the game's range when read,
// with a log line, so that a level start, a win or a lost life cannot overflow on it.
TEST_F(GameManagerTest, SavedValuesOutsideTheGameRangesAreClampedWhenReadAndSaidSo) {
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    RunFrames(1);  // the main screen settles the lives and saves its progress on its first frame
    struct Case {
        const char* key;
        int saved;
        int (GameManager::*get)() const;
        int expected;
    };
    // currentLevel stops one below the int maximum because the label shows the index plus one. The
    // lowest int is written as -2147483647 - 1 since the literal 2147483648 does not fit an int
    // before the minus is applied.
    const Case cases[] = {
        {"currentLevel", 2147483647, &GameManager::GetCurrentLevel, 2147483646},
        {"highestLevel", -2147483647 - 1, &GameManager::GetHighestLevel, 0},
        {"money", -5, &GameManager::GetMoney, 0},
        {"lostLiveCount", 2147483647, &GameManager::GetLostLiveCount, 5},
        {"maxLostLive", 1000, &GameManager::GetMaxLostLiveCount, 5},
    };
    for (const Case& c : cases) {
        // Writing straight to the store goes around GameManager, so the clamp can come only from
        // its reads.
        Session().Store().SetInt(c.key, c.saved);
    }
    Core().OnLevelLoad.Raise(2);
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(2);
    for (const Case& c : cases) {
        EXPECT_EQ((Game().*c.get)(), c.expected) << c.key;
        EXPECT_TRUE(Session().GetLog().Contains("The saved setting \"" + std::string(c.key) + "\" holds " +
                                                std::to_string(c.saved)))
            << c.key;
    }
    // What follows is ordinary play on the clamped values.
    Game().LostLiveCount();
    // The count already stands at the allowance of 5, so one more lost life must leave it there.
    EXPECT_EQ(Game().GetLostLiveCount(), 5);
    // The saved -5 reads as 0, so the earning has to overflow by itself: 214748364 * 10 + 50 =
    // 2147483690, which is 43 past the int maximum.
    Game().ArrangeMoney(214748364);
    Game().Win();
    EXPECT_EQ(Game().GetMoney(), 2147483647) << "a sum past the int range stops at its top";
    EXPECT_EQ(Game().GetEarnedValue(), 2147483647);
    Game().SelectLevel(2147483647);
    EXPECT_EQ(Session().Store().GetInt("currentLevel", -1), 2147483646) << "a level whose number fits";
}

// The main screen's label is filled when the scene is built, from the same checked getter.
TEST_F(GameManagerTest, TheMainScreensLevelLabelNamesASavedLevelThroughTheCheckedGetter) {
    struct Case {
        int saved;
        const char* shown;
    };
    // The int maximum reads as 2147483646, so adding one still fits; -7 reads as index 0 and shows
    // 1; 120 is in range and shows 121.
    for (const Case& c :
         {Case{2147483647, "LEVEL 2147483647"}, Case{-7, "LEVEL 1"}, Case{120, "LEVEL 121"}}) {
        session.reset();
        Start();
        // This write has to fall between Start and the building of scene 1; any later and the
        // label would already be filled.
        Session().Store().SetInt("currentLevel", c.saved);
        ASSERT_TRUE(RunUntilScene(1));
        EXPECT_EQ(UIManager::Instance(GetEngine())->levelTexts[0]->text, c.shown) << "saved " << c.saved;
        // The text is compared again after two frames, so a later refresh cannot put a different
        // number in its place.
        RunFrames(2);
        EXPECT_EQ(UIManager::Instance(GetEngine())->levelTexts[0]->text, c.shown) << "saved " << c.saved;
    }
}

TEST_F(GameManagerTest, TheHighestLevelAdvancesOnlyFromItselfAndStopsAtTheTop) {
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    RunFrames(1);  // the main screen settles the lives and saves its progress on its first frame
    struct Step {
        int current;
        int highestBefore;
        int highestAfter;
    };
    // Winning 98 with the highest at 98 moves it to 99, the top. Winning 99 stays there, and
    // neither 100 nor a replay of 3 matches the highest, so both leave it alone.
    for (const Step& step : {Step{98, 98, 99}, Step{99, 99, 99}, Step{100, 99, 99}, Step{3, 99, 99}}) {
        Session().Store().SetInt("highestLevel", step.highestBefore);
        Session().Store().SetInt("currentLevel", step.current);
        Core().OnLevelLoad.Raise(2);
        RunFrames(3);
        Game().Win();
        EXPECT_EQ(Game().GetHighestLevel(), step.highestAfter) << "winning index " << step.current;
        EXPECT_EQ(Session().Store().GetInt("highestLevel", -1), step.highestAfter);
    }
}

TEST_F(GameManagerTest, AReplayOverwritesTheStarsEvenWhenLower) {
    Start();
    ASSERT_TRUE(RunUntilScene(1));
    Core().OnSelectLevel.Raise(4);
    Level().OnCollectedStars.Raise(3);
    Level().OnCollectedStars.Raise(1);
    // The key is "level" plus the selected index, and the later 1 has replaced the 3.
    EXPECT_EQ(Session().Store().GetInt("level4", 0), 1);
    EXPECT_EQ(Session().Store().GetInt("currentLevel", 0), 4) << "a selected level is saved at once";
}

TEST_F(GameManagerTest, OutOfLivesWhenTheLostLevelsReachTheAllowance) {
    for (int allowance : {1, 3}) {
        Start();
        Session().Store().SetInt("maxLostLive", allowance);
        ASSERT_TRUE(RunUntilScene(1));
        // The record of raises is shared by both rounds of this loop, so it is emptied here;
        // otherwise the second allowance would also count the signal of the first.
        raises.clear();
        for (int lost = 1; lost <= allowance; ++lost) {
            Core().OnLevelFail.Raise();
            // With an allowance of 3, losses 1 and 2 raise nothing and the third raises the signal
            // once.
            EXPECT_EQ(CountRaises("CoreGameSignals.OnOutOfLives"), lost == allowance ? 1u : 0u)
                << "allowance " << allowance << ", lost " << lost;
        }
        Session().Quit();
        session.reset();
    }
}

TEST_F(GameManagerTest, TheLevelSceneReportsTheStartAndShowsTheChosenLayout) {
    OpenLevel();
    const auto& calls = Session().SdkRecorder()->Calls();
    // Calling back() on an empty list is undefined, so this stops the test first; the check on
    // levels guards levels[0] in the same way.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().call, "levelStarted");
    EXPECT_EQ(calls.back().level, 0);
    ASSERT_FALSE(Game().levels.empty());
    EXPECT_TRUE(Game().levels[0]->ActiveSelf());
    EXPECT_EQ(CountRaises("UISignals.OnShowLevels(0)"), 1u);
    EXPECT_EQ(GetEngine().Clock().targetFrameRate, 60);
}

}  // namespace
}  // namespace Tollmere::Scripts::Managers
