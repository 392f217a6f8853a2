/*
 * Presses menu, level and popup buttons in running scenes and checks which signals a press raises,
 * whether the selection haptic plays before or after them, and what becomes of the store, the
 * scene and the lives. Saved values are written before the scene that reads them loads.
 * WatchHaptics hooks into the raise record, so that later raises can be matched with the haptics
 * played by then. Level indices count from 0 while the texts count from 1; scene 1 is the main
 * screen and scene 2 the level.
 */
#include "Scripts/Managers/ButtonManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Signal.h"
#include "Platform/MenuKit/PlayPopup.h"
#include "Platform/MenuKit/Popup.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/SnapScrollView.h"
#include "Platform/UI/Text.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/TimeManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/Objects/StarOpener.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/CaseNames.h"
#include "Support/LevelSceneFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

class ButtonManagerTest : public Testing::LevelSceneFixture {
protected:
    // `savedLives`: the lives the store holds when the main screen opens; none, the default.
    void OpenMainScreen(std::optional<int> savedLives = std::nullopt) {
        // The saved lives have to be in the store before scene 1 loads, as they are read on
        // opening. Watching starts last, so raises from loading leave no entry in
        // selectionsAtRaise.
        Start();
        if (savedLives) {
            Session().Store().SetInt("currentLiveCount", *savedLives);
        }
        ASSERT_TRUE(RunUntilScene(1));
        RunFrames(1);
        WatchHaptics();
    }
    void OpenLevelScene() {
        OpenLevel();
        WatchHaptics();
    }

    // Notes how many selection haptics had played when each raise began, to tell whether a
    // button plays its haptic before or after its signals.
    void WatchHaptics() {
        // Chains in front of the tap already set, which keeps filling `raises`. That tap is called
        // without a null test, so one has to be in place. Call this once per test: a second call
        // would wrap the first and note every raise twice.
        const Platform::RaiseTap previous = GetEngine().GetRaiseTap();
        GetEngine().SetRaiseTap(
            [this, previous](std::string_view name, const Platform::SignalArgument& argument) {
                selectionsAtRaise.push_back(Selections());
                previous(name, argument);
            });
    }
    std::size_t Selections() {
        // Totals the whole session and not one press, across scene reloads too; two accepted
        // restarts, for instance, give 2.
        std::size_t count = 0;
        for (const auto& played : Session().HapticsRecorder()->PlayedPresets()) {
            count += played.preset == Platform::HapticPreset::Selection;
        }
        return count;
    }

    // Presses the first active button of that name as a player would, and returns the raises
    // it caused.
    std::vector<std::string> Press(const std::string& name) {
        // Only raises made during the click itself are returned; what follows in later frames is
        // not. A name that is not found fails the test and yields an empty list, so an empty
        // result stands for a silent press only when no failure was noted.
        const std::size_t mark = raises.size();
        Platform::SceneObject* object = GetScene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        if (object) {
            EXPECT_TRUE(object->GetComponent<Platform::Button>()->Click()) << name;
        }
        return std::vector<std::string>(raises.begin() + static_cast<std::ptrdiff_t>(mark), raises.end());
    }

    // Looked up on every call, because a reloaded scene brings another manager and a kept
    // reference would point at the old one.
    ButtonManager& Buttons() { return *GetScene().FindComponent<ButtonManager>(); }

    // A press that changes nothing: the button takes no press (and is drawn dimmed), and its
    // operation, run all the same, refuses too.
    bool Refuses(const std::string& name, void (ButtonManager::*operation)()) {
        // Click is reached only for a button that is already not interactable, and it must return
        // false as well. The operation is then called directly to test its own guard, since a
        // disabled button would hide a missing one.
        const std::size_t mark = raises.size();
        Platform::SceneObject* object = GetScene().Find(name);
        Platform::Button* button = object ? object->GetComponent<Platform::Button>() : nullptr;
        if (!button || button->interactable || button->Click()) {
            ADD_FAILURE() << name << " still takes a press";
            return false;
        }
        (Buttons().*operation)();
        return raises.size() == mark;
    }

    // One entry per raise since WatchHaptics, in the order of `raises`: the last n entries belong
    // to the last n raises.
    std::vector<std::size_t> selectionsAtRaise;
};

struct PlayCase {
    const char* name;
    int lives;  // -1: no keeper of lives in the scene
    std::vector<std::string> raised;
};

void PrintTo(const PlayCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonManagerPlayTest : public ButtonManagerTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(ButtonManagerPlayTest, PlayStartsTheGameUnlessNoLifeIsLeftAndBuzzesFirst) {
    const PlayCase& c = GetParam();
    OpenMainScreen(c.lives >= 0 ? std::optional<int>(c.lives) : std::nullopt);
    // The keeper is removed only after the main screen has opened, so the press itself meets the
    // missing instance; the table expects it to play.
    if (c.lives < 0) {
        GetEngine().Destroy(*TimeManager::Instance(GetEngine()));
    }
    EXPECT_EQ(Press("PlayButton"), c.raised);
    // back() belongs to the last raise of the press. A 1 there and a total of 1 afterwards mean
    // that the single haptic had already played when that raise began.
    EXPECT_EQ(selectionsAtRaise.back(), 1u) << "the haptic comes before the signals";
    EXPECT_EQ(Selections(), 1u);
    const bool plays = c.raised.size() == 2;
    EXPECT_EQ(UIManager::Instance(GetEngine())->outOfLivesPanel->ActiveSelf(), !plays);
    RunFrames(5);
    EXPECT_EQ(SceneIndex(), plays ? 2 : 1);
}

const std::vector<std::string> kPlays{"CoreGameSignals.OnGameStart", "CoreGameSignals.OnLevelLoad(2)"};
INSTANTIATE_TEST_SUITE_P(Table, ButtonManagerPlayTest,
                         ::testing::Values(PlayCase{"NoKeeperOfLives", -1, kPlays},
                                           PlayCase{"TwoLives", 2, kPlays},
                                           PlayCase{"NoLives", 0, {"CoreGameSignals.OnOutOfLives"}}),
                         Testing::kNameOfCase);

// The count starts at 0 and two lost levels must not take it to -2; the later press has to find it
// still at none.
TEST_F(ButtonManagerTest, LostLevelsHeardAtNoLivesKeepTheCountAtNoneAndPlayOutOfLives) {
    OpenMainScreen(0);
    Core().OnLevelFail.Raise();
    Core().OnLevelFail.Raise();
    ASSERT_EQ(TimeManager::Instance(GetEngine())->GetLiveCount(), 0);
    EXPECT_EQ(Press("PlayButton"), std::vector<std::string>{"CoreGameSignals.OnOutOfLives"});
}

// A pointer to member lets the table name a panel before any UIManager exists; the test applies it
// to the instance of the scene it has opened.
struct LevelButtonCase {
    const char* button;
    // The panel to show first, or null for the in-play HUD.
    Platform::Ref<Platform::SceneObject> UIManager::*panel;
    std::vector<std::string> raised;
};

void PrintTo(const LevelButtonCase& c, std::ostream* out) {
    *out << c.button;
}

class ButtonManagerLevelTest : public ButtonManagerTest,
                               public ::testing::WithParamInterface<LevelButtonCase> {};

TEST_P(ButtonManagerLevelTest, EachLevelButtonRaisesItsSignalsThenBuzzes) {
    const LevelButtonCase& c = GetParam();
    OpenLevelScene();
    if (c.panel) {
        (UIManager::Instance(GetEngine())->*c.panel)->SetActive(true);
    }
    // Leaving through the in-play Menu is answered in its question.
    if (std::string(c.button) == "LeaveButton") {
        // Opened directly rather than through Menu, so the haptic and raises counted below come
        // from LeaveButton alone.
        Buttons().leaveLevelPopup->Open();
    }
    EXPECT_EQ(Press(c.button), c.raised);
    // Walks the entries of this press only. For NextButton these are the last two, both 0, and the
    // total of 1 below places the haptic after both raises.
    for (std::size_t i = selectionsAtRaise.size() - c.raised.size(); i < selectionsAtRaise.size(); ++i) {
        EXPECT_EQ(selectionsAtRaise[i], 0u) << "the haptic comes after the signals";
    }
    EXPECT_EQ(Selections(), 1u);
}

// Play begins at level index 0 here, so Next selects 1. The argument of OnLevelLoad is a scene: 2
// opens the level again, 1 the main screen.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonManagerLevelTest,
    ::testing::Values(
        LevelButtonCase{"NextButton",
                        &UIManager::winPanel,
                        {"CoreGameSignals.OnSelectLevel(1)", "CoreGameSignals.OnLevelLoad(2)"}},
        LevelButtonCase{"RestartButton", &UIManager::losePanel, {"CoreGameSignals.OnLevelLoad(2)"}},
        LevelButtonCase{
            "LeaveButton", nullptr, {"CoreGameSignals.OnLevelFail", "CoreGameSignals.OnLevelLoad(1)"}},
        LevelButtonCase{"InGameRestartButton",
                        nullptr,
                        {"LevelSignals.OnLevelRestart", "CoreGameSignals.OnLevelLoad(2)"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.button); });

TEST_F(ButtonManagerTest, NextOpensTheFollowingLevel) {
    OpenLevelScene();
    UIManager::Instance(GetEngine())->winPanel->SetActive(true);
    Press("NextButton");
    ASSERT_TRUE(WaitForReload());
    EXPECT_EQ(Game().GetCurrentLevel(), 1);
    EXPECT_EQ(UIManager::Instance(GetEngine())->levelTexts[0]->text, "LEVEL 2");
}

// Past the last level button the game goes on: index 100 and on play the last fake layout, and
// the highest level reached stays at 99.
TEST_F(ButtonManagerTest, NextPastTheLastButtonPlaysLevel101AndKeepsLevel100sStars) {
    Start();
    Session().Store().SetInt("currentLevel", 99);
    Session().Store().SetInt("highestLevel", 99);
    Session().Store().SetInt("level99", 3);
    ASSERT_TRUE(RunUntilScene(1));
    Core().OnLevelLoad.Raise(2);
    ASSERT_TRUE(RunUntilScene(2));
    RunFrames(1);
    UIManager::Instance(GetEngine())->winPanel->SetActive(true);
    // Cleared so that the last recorded call can only stem from what follows the press of Next.
    Session().SdkRecorder()->Clear();
    Press("NextButton");
    ASSERT_TRUE(WaitForReload());
    RunFrames(1);
    EXPECT_EQ(Game().GetCurrentLevel(), 100);
    EXPECT_EQ(UIManager::Instance(GetEngine())->levelTexts[0]->text, "LEVEL 101");
    const auto& calls = Session().SdkRecorder()->Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().call, "levelStarted");
    EXPECT_EQ(calls.back().level, 100);
    Level().OnCollectedStars.Raise(1);
    Game().Win();
    EXPECT_EQ(Session().Store().GetInt("level99", 0), 3) << "level 100's stars stay its own";
    EXPECT_EQ(Session().Store().GetInt("level100", 0), 1);
    EXPECT_EQ(Game().GetHighestLevel(), 99);
}

// Attempts run 3, 2, 1 over two restarts: each accepted press costs one, the next scene shows it,
// and at 1 the button refuses.
TEST_F(ButtonManagerTest, TheInLevelRestartNeedsTwoAttemptsLeftAndRunsOnlyOnce) {
    OpenLevelScene();
    ASSERT_EQ(Referee().GetCurrentLives(), 3);
    EXPECT_EQ(Press("InGameRestartButton").size(), 2u);
    EXPECT_TRUE(Refuses("InGameRestartButton", &ButtonManager::InGameRestartButton))
        << "a restart is already under way";
    EXPECT_EQ(Selections(), 1u);

    ASSERT_TRUE(WaitForReload());
    ASSERT_EQ(Referee().GetCurrentLives(), 2);
    EXPECT_EQ(Press("InGameRestartButton").size(), 2u) << "a new scene brings a new, unlocked manager";

    ASSERT_TRUE(WaitForReload());
    ASSERT_EQ(Referee().GetCurrentLives(), 1);
    EXPECT_TRUE(Refuses("InGameRestartButton", &ButtonManager::InGameRestartButton))
        << "the last attempt is not thrown away";
    EXPECT_EQ(Selections(), 2u);
    // Half a second more would reveal a restart that was only delayed.
    RunFrames(30);
    EXPECT_EQ(Referee().GetCurrentLives(), 1);
}

TEST_F(ButtonManagerTest, OutOfLivesLocksRestartAndMenuButNotNext) {
    OpenLevelScene();
    UIManager& hud = *UIManager::Instance(GetEngine());
    hud.losePanel->SetActive(true);
    Core().OnOutOfLives.Raise();
    EXPECT_TRUE(Buttons().IsOutOfLives());
    EXPECT_TRUE(Refuses("RestartButton", &ButtonManager::RestartButton));
    EXPECT_TRUE(Refuses("MenuButton", &ButtonManager::MenuButton));
    EXPECT_EQ(Selections(), 0u);
    // The win panel takes the place of the others so that NextButton can be found; its two raises
    // show that the lock leaves it alone.
    hud.losePanel->SetActive(false);
    hud.winPanel->SetActive(true);
    hud.gamePanel->SetActive(false);
    EXPECT_EQ(Press("NextButton").size(), 2u);
}

// The level's Menu button at the moments a player may press it.
enum class MenuMoment {
    DuringPlay,
    AfterASpentAttempt,
    // From here the moments come in pairs with the same event and differ only in the frames run
    // after it: 30 while the outcome is pending, 90 once its panel shows.
    JustAfterTheLastAttempt,
    OnTheLosePanel,
    InTheWinWait,
    OnTheWinPanel
};

struct MenuCase {
    const char* name;
    MenuMoment when;
    // Both the number of OnLevelFail raises expected by the end and the lives missing from the
    // full 5.
    std::size_t lostLevels;
    // Whether Menu asks first (leaving costs a life), and the leave button then answers.
    bool asks;
};

void PrintTo(const MenuCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonManagerMenuTest : public ButtonManagerTest, public ::testing::WithParamInterface<MenuCase> {
protected:
    void ReloadWithAttempts(int attempts) {
        Session().Store().SetInt("currentLives", attempts);
        Core().OnLevelLoad.Raise(2);
        ASSERT_TRUE(WaitForReload());
    }
};

TEST_P(ButtonManagerMenuTest, LeavingThroughMenuCostsWhatQuittingThereCosts) {
    const MenuCase& c = GetParam();
    OpenLevelScene();
    // One vehicle is announced, so a single OnVehicleArrive is enough to win the level in the win
    // cases.
    Level().OnVehicleInitialized.Raise();
    switch (c.when) {
        case MenuMoment::DuringPlay:
            break;
        case MenuMoment::AfterASpentAttempt:
            ReloadWithAttempts(2);
            break;
        case MenuMoment::JustAfterTheLastAttempt:
        case MenuMoment::OnTheLosePanel:
            ReloadWithAttempts(1);
            // The reload has brought a new scene, so the vehicle is announced again before its
            // failed move uses up the one attempt.
            Level().OnVehicleInitialized.Raise();
            Level().OnFailedMove.Raise();
            RunFrames(c.when == MenuMoment::OnTheLosePanel ? 90 : 30);
            break;
        case MenuMoment::InTheWinWait:
        case MenuMoment::OnTheWinPanel:
            Level().OnVehicleArrive.Raise();
            RunFrames(c.when == MenuMoment::OnTheWinPanel ? 90 : 30);
            break;
    }
    std::vector<std::string> pressed = Press("MenuButton");
    EXPECT_EQ(Buttons().leaveLevelPopup->IsOpen(), c.asks);
    if (c.asks) {
        EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelFail"), 0u) << "asking costs nothing";
        RunFrames(20);
        pressed = Press("LeaveButton");
    }
    // `pressed` is by now the press that left the level: Menu where it does not ask, LeaveButton
    // where it does.
    EXPECT_FALSE(pressed.empty());
    ASSERT_TRUE(RunUntilScene(1));
    RunFrames(120);
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelFail"), c.lostLevels);
    // Back on the main screen the lost level has been taken off the lives and settled.
    EXPECT_EQ(TimeManager::Instance(GetEngine())->GetLiveCount(), 5 - static_cast<int>(c.lostLevels));
    // The default of -1 tells a settled 0 from a key that was never written.
    EXPECT_EQ(Session().Store().GetInt("lostLiveCount", -1), 0);
    EXPECT_FALSE(Session().Store().HasKey("currentLives")) << "the next level starts with every attempt";
    const bool won = c.when == MenuMoment::InTheWinWait || c.when == MenuMoment::OnTheWinPanel;
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelWin"), won ? 1u : 0u) << "a win waiting is paid out";
}

// Menu asks as long as neither the lose panel shows nor a win is pending. On the lose panel the
// level is lost already, so Menu leaves without a question and still costs one life; in both win
// cases leaving is free.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonManagerMenuTest,
    ::testing::Values(MenuCase{"DuringPlay", MenuMoment::DuringPlay, 1, true},
                      MenuCase{"AfterASpentAttempt", MenuMoment::AfterASpentAttempt, 1, true},
                      MenuCase{"JustAfterTheLastAttempt", MenuMoment::JustAfterTheLastAttempt, 1, true},
                      MenuCase{"OnTheLosePanel", MenuMoment::OnTheLosePanel, 1, false},
                      MenuCase{"InTheWinWait", MenuMoment::InTheWinWait, 0, false},
                      MenuCase{"OnTheWinPanel", MenuMoment::OnTheWinPanel, 0, false}),
    [](const ::testing::TestParamInfo<MenuCase>& param) { return std::string(param.param.name); });

// Menu during play asks first; staying costs nothing and keeps the level going.
TEST_F(ButtonManagerTest, TheInLevelMenuAsksBeforeLeavingAndStayingCostsNothing) {
    OpenLevelScene();
    Level().OnVehicleInitialized.Raise();
    EXPECT_TRUE(Press("MenuButton").empty());
    Platform::MenuKit::Popup& question = *Buttons().leaveLevelPopup;
    ASSERT_TRUE(question.IsOpen());
    RunFrames(20);
    EXPECT_EQ(GetScene().Find("LeaveLevelQuestion")->GetComponent<Platform::Text>()->text,
              "Leave the level? It costs a life.");
    EXPECT_NE(GetScene().Find("LeaveLevelBackdrop"), nullptr) << "nothing behind the question takes a press";
    EXPECT_TRUE(Press("StayButton").empty());
    // A second passes for the question to close. The popup object itself lives on, as it still
    // answers IsOpen, but its parts can no longer be found by name.
    RunFrames(60);
    EXPECT_FALSE(question.IsOpen());
    EXPECT_EQ(GetScene().Find("leaveLevelPopup"), nullptr);
    EXPECT_EQ(GetScene().Find("LeaveLevelBackdrop"), nullptr);
    EXPECT_EQ(SceneIndex(), 2);
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelFail"), 0u);
    EXPECT_EQ(Session().Store().GetInt("lostLiveCount", 0), 0);
}

// A question left open when the level ends goes with it: a won level costs nothing to leave.
TEST_F(ButtonManagerTest, TheLeaveQuestionGoesWhenTheLevelIsWon) {
    OpenLevelScene();
    Level().OnVehicleInitialized.Raise();
    Press("MenuButton");
    ASSERT_TRUE(Buttons().leaveLevelPopup->IsOpen());
    Level().OnVehicleArrive.Raise();
    RunFrames(120);  // the win's wait, then the win
    EXPECT_EQ(CountRaises("CoreGameSignals.OnLevelWin"), 1u);
    EXPECT_FALSE(Buttons().leaveLevelPopup->IsOpen());
    EXPECT_EQ(GetScene().Find("LeaveLevelBackdrop"), nullptr);
    EXPECT_FALSE(GetScene().Find("InGameRestartButton") &&
                 GetScene().Find("InGameRestartButton")->GetComponent<Platform::Button>()->interactable);
}

TEST_F(ButtonManagerTest, SelectingALevelOnlyBuzzes) {
    OpenMainScreen();
    const std::size_t mark = raises.size();
    Buttons().SelectLevel(4);
    EXPECT_EQ(raises.size(), mark);
    EXPECT_EQ(Selections(), 1u);
}

TEST_F(ButtonManagerTest, ClosingAPanelShrinksItAwayWithoutAHaptic) {
    OpenMainScreen();
    Core().OnOutOfLives.Raise();
    RunFrames(30);
    Platform::SceneObject& panel = *UIManager::Instance(GetEngine())->outOfLivesPanel;
    ASSERT_TRUE(panel.ActiveSelf());
    Press("CloseButton");
    // The two waits bracket the closing: after 24 frames the panel is still active but below 0.8
    // of its size, after 32 it is inactive at scale 0.
    RunFrames(24);  // InBack swells first, then falls away
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_LT(panel.GetTransform().LocalScale().x, 0.8f);
    RunFrames(8);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(panel.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(Selections(), 0u);
}

// --- The level list ---

class LevelListTest : public ButtonManagerTest {
protected:
    // The main screen with `highest` as the highest level reached and the given saved stars.
    void OpenWith(int highest, const std::vector<int>& stars) {
        // stars[i] goes to the key of level i; levels past the end of the list get no key here.
        // WatchHaptics is not called, so selectionsAtRaise stays empty in these tests and only
        // Selections() can be used.
        Start();
        Session().Store().SetInt("highestLevel", highest);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            Session().Store().SetInt("level" + std::to_string(i), stars[i]);
        }
        ASSERT_TRUE(RunUntilScene(1));
        RunFrames(1);
    }

    // The result of Find is dereferenced, so the index has to be that of an existing, active
    // button, 0 to 99.
    Platform::SceneObject& LevelButton(int index) {
        return *GetScene().Find("LevelButton" + std::to_string(index));
    }
    // Child 0 is the locked view and child 1 the unlocked one. GetChild also reaches the inactive
    // one of the two, which Find would miss.
    Platform::SceneObject& View(int index, std::size_t child) { return *LevelButton(index).GetChild(child); }
    int StarsShown(int index) {
        auto* opener = View(index, 1).GetComponent<Objects::StarOpener>();
        int shown = 0;
        for (const auto& star : opener->stars) {
            shown += star->ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
    // These helpers rely on the child order of the unlocked view: 0 is the mark of the current
    // level, 3 the image and 4 the number.
    std::string Sprite(int index) {
        return View(index, 1).GetChild(3)->GetComponent<Platform::Image>()->sprite;
    }
    bool Marked(int index) { return View(index, 1).GetChild(0)->ActiveSelf(); }
};

TEST_F(LevelListTest, AFirstRunUnlocksOnlyTheFirstLevelMarkedAsCurrentWithoutStars) {
    OpenWith(0, {});
    EXPECT_EQ(Buttons().LevelButtons().size(), 100u);
    EXPECT_TRUE(View(0, 1).ActiveSelf());
    EXPECT_FALSE(View(0, 0).ActiveSelf());
    EXPECT_TRUE(Marked(0));
    EXPECT_EQ(StarsShown(0), 0);
    EXPECT_EQ(Sprite(0), "");
    for (int locked : {1, 2, 99}) {
        EXPECT_TRUE(View(locked, 0).ActiveSelf()) << locked;
        EXPECT_FALSE(View(locked, 1).ActiveSelf()) << locked;
    }
    EXPECT_EQ(View(99, 1).GetChild(4)->GetComponent<Platform::Text>()->text, "100");
    EXPECT_EQ(GetScene().FindComponent<Platform::SnapScrollView>()->CurrentPanel(), 0);
}

TEST_F(LevelListTest, PastLevelsGetTheirSpriteAndStarsAndTheListOpensAtTheHighest) {
    OpenWith(5, {3, 1, 2, 0, 3, 2});
    // Index 3 was passed with 0 stars and still gets the past sprite, so having been passed
    // decides and not the stars. Index 5 is the current level and is checked apart.
    const int expectedStars[] = {3, 1, 2, 0, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(View(i, 1).ActiveSelf()) << i;
        EXPECT_EQ(Sprite(i), Buttons().pastLevelSprite) << i;
        EXPECT_EQ(StarsShown(i), expectedStars[i]) << i;
        EXPECT_FALSE(Marked(i)) << i;
    }
    EXPECT_TRUE(Marked(5));
    EXPECT_EQ(StarsShown(5), 2) << "the current level shows what it earned before";
    EXPECT_EQ(Sprite(5), "");
    EXPECT_FALSE(View(6, 1).ActiveSelf());
    const auto* pager = GetScene().FindComponent<Platform::SnapScrollView>();
    EXPECT_EQ(pager->CurrentPanel(), 5);
    EXPECT_FLOAT_EQ(pager->content->anchoredPosition.x, -5.0f * pager->PanelWidth());
}

TEST_F(LevelListTest, ALevelButtonOpensThePlayPopupWhosePlaySelectsAndPlaysThatLevel) {
    OpenWith(5, {3, 1, 2});
    std::size_t mark = raises.size();
    ASSERT_TRUE(View(2, 1).GetComponent<Platform::Button>()->Click());
    EXPECT_EQ(std::vector<std::string>(raises.begin() + static_cast<std::ptrdiff_t>(mark), raises.end()),
              std::vector<std::string>{"CoreGameSignals.OnSelectLevel(2)"});
    EXPECT_EQ(Selections(), 1u) << "selecting a level buzzes";
    Platform::SceneObject* popup = GetScene().Find("PlayPopup");
    ASSERT_NE(popup, nullptr) << "the play popup opened";
    EXPECT_EQ(GetScene().Find("PlayPopupTitle")->GetComponent<Platform::Text>()->text, "Level 3");
    // Index 2 was saved with 2 stars, so the first two are lit and the third is not.
    const auto& stars = popup->GetComponent<Platform::MenuKit::PlayPopup>()->stars;
    EXPECT_TRUE(stars[0]->ActiveSelf());
    EXPECT_TRUE(stars[1]->ActiveSelf());
    EXPECT_FALSE(stars[2]->ActiveSelf());

    // Another level was selected meanwhile: Play still plays the popup's level.
    Core().OnSelectLevel.Raise(4);
    mark = raises.size();
    // OnSelectLevel(2) comes first and replaces the 4, so the level that loads is the one in the
    // popup.
    EXPECT_EQ(Press("PlayLevelButton"),
              (std::vector<std::string>{"CoreGameSignals.OnSelectLevel(2)", "CoreGameSignals.OnGameStart",
                                        "CoreGameSignals.OnLevelLoad(2)"}));
    ASSERT_TRUE(RunUntilScene(2, 10));
    EXPECT_EQ(GameManager::Instance(GetEngine())->GetCurrentLevel(), 2);
}

TEST_F(LevelListTest, ALevelButtonActivatedTwiceSelectsItsLevelTwicePerPress) {
    OpenWith(3, {});
    Platform::SceneObject& unlocked = View(1, 1);
    // The view was already active from loading; switching it off and on is its second activation,
    // and the one click below then counts twice.
    unlocked.SetActive(false);
    unlocked.SetActive(true);
    const std::size_t mark = raises.size();
    ASSERT_TRUE(unlocked.GetComponent<Platform::Button>()->Click());
    EXPECT_EQ(CountRaises("CoreGameSignals.OnSelectLevel(1)"), 2u);
    EXPECT_EQ(raises.size() - mark, 2u);
}

}  // namespace
}  // namespace Tollmere::Scripts::Managers
