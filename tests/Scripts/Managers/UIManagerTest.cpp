/*
 * Drives the screen manager of a running game session through signals and checks what a player
 * would notice: label texts, panels, stars, lives, the timer, sounds and haptics. Each test opens
 * the main screen or a level, raises a signal and runs a counted number of frames. It then reads
 * the manager's public fields, the recorded sounds and presets, or the recorded raises. Timings
 * are given in frames at 60 a second, so a delay of 0.5 s is 30 frames. Sessions must be started
 * through the fixture, because it installs the recording audio device beforehand.
 */
#include "Scripts/Managers/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Content/GameClips.h"
#include "Platform/Audio/RecordingAudioDevice.h"
#include "Platform/Store/SettingsStore.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Managers/TimeManager.h"
#include "Scripts/Signals/UISignals.h"
#include "Support/CaseNames.h"
#include "Support/LevelSceneFixture.h"

namespace Tollmere::Scripts::Managers {
namespace {

using Platform::HapticPreset;

// Holds the recording device that stands in for real audio, along with shortcuts that turn the
// session's recordings into frame numbers. A test subtracts its own start frame from these to get
// times relative to a raise.
class UIManagerTest : public Testing::LevelSceneFixture {
protected:
    // The options are filled in here because no session exists yet; each test starts its own.
    void SetUp() override { options.audioDevice = &audio; }
    void TearDown() override {
        // Tests that loop over cases reset the session themselves, so there may be no engine left
        // to talk to here.
        if (session) {
            GetEngine().InstallAudioDevice(nullptr);  // the device goes before the session
        }
    }

    // The main screen, built but before its first frame; `money` is saved before it is built.
    void OpenMainScreen(int money = 0) {
        Start();
        // The store belongs to the session, so this has to follow Start, and it has to come before
        // scene 1 is built so that the screen opens with this amount.
        Session().Store().SetInt("money", money);
        ASSERT_TRUE(RunUntilScene(1));
    }

    // Looked up on each call rather than kept, because a test may replace the session, and with it
    // the engine and its manager.
    UIManager& Hud() { return *UIManager::Instance(GetEngine()); }
    Signals::UISignals& Ui() { return *Signals::UISignals::Instance(GetEngine()); }
    std::string MoneyLabel() { return Hud().moneyTexts.at(0)->text; }

    // Lists the frames, in playing order, on which one preset was played. An empty result means it
    // never was, and a repeated frame means it was played twice in that frame.
    std::vector<std::uint64_t> HapticFrames(HapticPreset preset) {
        std::vector<std::uint64_t> frames;
        for (const auto& played : Session().HapticsRecorder()->PlayedPresets()) {
            if (played.preset == preset) {
                frames.push_back(played.frame);
            }
        }
        return frames;
    }
    // Works on two parallel lists: raiseFrames[i] is the frame of raises[i], so the two must be
    // cleared together. Entries are matched by full name, such as "UISignals.OnPlayConfetti".
    std::vector<std::uint64_t> RaiseFrames(const std::string& entry) {
        std::vector<std::uint64_t> frames;
        for (std::size_t i = 0; i < raises.size(); ++i) {
            if (raises[i] == entry) {
                frames.push_back(raiseFrames[i]);
            }
        }
        return frames;
    }

    // A member of the derived fixture is destroyed before the base's session, which is why
    // TearDown takes the device out of the engine first.
    Platform::RecordingAudioDevice audio;
};

// --- Money labels ---

TEST_F(UIManagerTest, ASceneOpeningWithMoneyKeepsItsLabelForHalfASecondThenCountsUpFromZero) {
    OpenMainScreen(1250);
    // A marker text that no tween would write, so any change to the label shows.
    Hud().moneyTexts[0]->text = "as built";
    RunFrames(30);  // the first frame and 29 more: still inside the 0.5 s delay
    EXPECT_EQ(MoneyLabel(), "as built") << "a tween writes no text during its delay";
    RunFrames(31);  // about 0.5 s into the count
    // The dollar sign is skipped because std::stoi throws on text that starts with one. An OutSine
    // ease gives sin(45°), about 0.707, at half time, so roughly $884 of $1250, where a linear
    // count would show $625.
    const int halfway = std::stoi(MoneyLabel().substr(1));
    EXPECT_EQ(MoneyLabel()[0], '$');
    // OutSine is past 70 % at half time, well ahead of a linear count.
    EXPECT_GT(halfway, 800);
    EXPECT_LT(halfway, 1000);
    // 92 frames in all, just past the 90 that the 0.5 s delay and the one-second count take
    // together.
    RunFrames(31);
    EXPECT_EQ(MoneyLabel(), "$1250");
    EXPECT_EQ(Hud().ShownMoney(), 1250);
}

TEST_F(UIManagerTest, WithNoMoneyTheLabelShowsDollarZeroAtOnce) {
    OpenMainScreen(0);
    Hud().moneyTexts[0]->text = "as built";
    // Two frames are far fewer than the 30 of the delay, so the zero must have been written
    // without it.
    RunFrames(2);
    EXPECT_EQ(MoneyLabel(), "$0");
}

TEST_F(UIManagerTest, ARiseWaitsHalfASecondButAPurchaseCountsDownAtOnce) {
    OpenMainScreen(1000);
    // Lets the opening count finish, so that the label rests at $1000 before the first trade.
    RunFrames(100);
    ASSERT_EQ(MoneyLabel(), "$1000");

    // The trade changes the money and the second signal makes the labels follow it, so the order
    // matters.
    Core().OnTrade.Raise(500);
    Ui().OnUpdateInterface.Raise();
    // 25 frames are still inside the 30-frame delay of a rise; the 75 that follow cover the rest
    // of it and the whole count.
    RunFrames(25);
    EXPECT_EQ(MoneyLabel(), "$1000");
    RunFrames(75);
    EXPECT_EQ(MoneyLabel(), "$1500");

    Core().OnTrade.Raise(-1000);
    Ui().OnUpdateInterface.Raise();
    // Ten frames would still be inside the delay if a fall had one. The strict bounds at 1500 and
    // 500 show that the count is already under way and not a jump to the end.
    RunFrames(10);
    const int falling = std::stoi(MoneyLabel().substr(1));
    EXPECT_LT(falling, 1500);
    EXPECT_GT(falling, 500);
    // 62 frames since the purchase: one second of counting with no delay in front.
    RunFrames(52);
    EXPECT_EQ(MoneyLabel(), "$500");
}

TEST_F(UIManagerTest, OverlappingChangesSettleOnTheFinalMoneyInEveryLabel) {
    OpenMainScreen(100);
    // A second label on the same manager shares the shown value.
    Platform::Text& second = Hud().GetSceneObject().AddComponent<Platform::Text>();
    Hud().moneyTexts.emplace_back(&second);
    Hud().moneyTexts.emplace_back();  // an empty entry is skipped
    RunFrames(100);
    // The sum is 100 + 300 + 50 - 120 = 330. The changes come 20 frames apart, less than a rise's
    // 30-frame delay, so a new one arrives before the count for the one before it has run out.
    for (const int change : {300, 50, -120}) {
        Core().OnTrade.Raise(change);
        Ui().OnUpdateInterface.Raise();
        RunFrames(20);
    }
    RunFrames(100);
    EXPECT_EQ(MoneyLabel(), "$330");
    EXPECT_EQ(second.text, "$330");
}

// --- Level label and earned value ---

TEST_F(UIManagerTest, TheLevelLabelCountsFromOne) {
    OpenLevel();
    EXPECT_EQ(Hud().levelTexts.at(0)->text, "LEVEL 1") << "the game manager shows index 0 on its first frame";
    // The signal carries a zero-based index and the label adds one, so 9 reads as LEVEL 10.
    Ui().OnShowLevels.Raise(9);
    EXPECT_EQ(Hud().levelTexts[0]->text, "LEVEL 10");
}

TEST_F(UIManagerTest, TheEarnedValueCountsUpWithoutDollarAndThenShakes) {
    // Zero is tried as well: there is nothing to count up to, yet the label must still show "0"
    // and shake.
    for (const int earned : {120, 0}) {
        SCOPED_TRACE(earned);
        OpenLevel();
        Platform::Text& label = *Hud().earnedMoneyText;
        Ui().OnShowIncome.Raise(earned);
        RunFrames(38);
        if (earned > 0) {
            // Parsed from the first character, so a dollar sign in front would make std::stoi
            // throw and fail the test.
            const int halfway = std::stoi(label.text);
            EXPECT_GT(halfway, 70);
            EXPECT_LT(halfway, earned);
        }
        RunFrames(38);
        EXPECT_EQ(label.text, std::to_string(earned));
        // The shake turns the label about its forward axis only, and puts it back.
        float largest = 0.0f;
        // Sampled after every frame because the angle swings back and forth; a single reading
        // could fall on a moment near zero. The largest swing must be visible, above 5 degrees,
        // but no more than 30.
        for (int frame = 0; frame < 24; ++frame) {
            RunFrames(1);
            const glm::vec3 euler = glm::degrees(glm::eulerAngles(label.GetTransform().LocalRotation()));
            EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
            EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
            largest = std::max(largest, std::abs(euler.z));
        }
        EXPECT_GT(largest, 5.0f);
        EXPECT_LE(largest, 30.0f + 1e-3f);
        EXPECT_EQ(label.GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Ends this session so that the next amount starts from a fresh level, and empties both
        // raise lists so that they stay paired.
        session.reset();
        raises.clear();
        raiseFrames.clear();
    }
}

// --- Panels ---

TEST_F(UIManagerTest, WinAndLoseSwapTheGamePanelForTheirOwn) {
    OpenLevel();
    ASSERT_TRUE(Hud().gamePanel->ActiveSelf());
    Core().OnLevelWin.Raise();
    EXPECT_FALSE(Hud().gamePanel->ActiveSelf());
    EXPECT_TRUE(Hud().winPanel->ActiveSelf());
    EXPECT_FALSE(Hud().losePanel->ActiveSelf());
    // Read before the loss is raised, so the buzz counted below can only come from losing.
    EXPECT_TRUE(HapticFrames(HapticPreset::Failure).empty());

    Core().OnLevelFail.Raise();
    EXPECT_TRUE(Hud().losePanel->ActiveSelf());
    EXPECT_EQ(HapticFrames(HapticPreset::Failure).size(), 1u);
}

TEST_F(UIManagerTest, OutOfLivesOpensThePopupOnlyOnTheMainScreen) {
    for (const bool onMainUI : {true, false}) {
        SCOPED_TRACE(onMainUI);
        OpenMainScreen();
        RunFrames(1);
        // Set by hand after the first frame, so that the only difference between the two cases is
        // this flag.
        Hud().onMainUI = onMainUI;
        Platform::SceneObject& panel = *Hud().outOfLivesPanel;
        Core().OnOutOfLives.Raise();
        EXPECT_EQ(panel.ActiveSelf(), onMainUI);
        if (onMainUI) {
            // No frame has run since the raise, so this is the starting scale of the pop; half a
            // second later it must be exactly full size.
            EXPECT_EQ(panel.GetTransform().LocalScale(), glm::vec3(0.0f)) << "it scales in from nothing";
            RunFrames(30);
            EXPECT_EQ(panel.GetTransform().LocalScale(), glm::vec3(1.0f));
        }
        session.reset();
    }
}

// --- Stars ---

struct StarsCase {
    const char* name;
    int stars;
    // True when the show is expected to end with the win sound, the confetti and the success buzz,
    // which takes all three stars.
    bool finale;
};

// GoogleTest finds this overload by argument lookup and prints the case's name, not its raw bytes,
// when a test fails.
void PrintTo(const StarsCase& c, std::ostream* out) {
    *out << c.name;
}

class UIManagerStarsTest : public UIManagerTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(UIManagerStarsTest, StarsComeOneByOneWithRisingChimesAndOnlyThreeEndInTheFinale) {
    const StarsCase& c = GetParam();
    OpenLevel();
    // Clears what the level played while opening, so that sound i below belongs to star i.
    Session().HapticsRecorder()->Clear();
    audio.Clear();
    // Taken before the raise because the chimes raise the pitch of this same source.
    const float startPitch = Hud().GetSceneObject().GetComponent<Platform::AudioSource>()->pitch;
    const std::uint64_t start = Frame();

    Ui().OnShowStars.Raise(c.stars);
    // Frames after the raise at which each star showed and each sound played.
    std::vector<std::uint64_t> shownAt;
    auto countShown = [&] {
        return static_cast<std::size_t>(std::count_if(Hud().levelWinStars.begin(), Hud().levelWinStars.end(),
                                                      [](const auto& star) { return star->ActiveSelf(); }));
    };
    std::vector<std::uint64_t> chimes;
    // Watches for two seconds, well past the finale at frame 72. It looks before it runs each
    // frame, so a star shown by the raise itself is noted at 0.
    for (std::size_t shown = 0, sounds = 0; Frame() < start + 120;) {
        // The inner loops add one entry per new star or sound, so two that arrive in the same
        // frame give two entries and are not merged.
        for (; shown < countShown(); ++shown) {
            shownAt.push_back(Frame() - start);
        }
        for (; sounds < audio.PlayedSounds().size(); ++sounds) {
            chimes.push_back(Frame() - start);
        }
        RunFrames(1);
    }

    // 0.3 s apart, each chime 0.25 s after its star, at 60 frames a second.
    const std::vector<std::uint64_t> allStars{0, 18, 36};
    // The first c.stars times: two stars give {0, 18}, whose chimes are then due at 15 and 33.
    const std::vector<std::uint64_t> expectedShown(allStars.begin(), allStars.begin() + c.stars);
    EXPECT_EQ(shownAt, expectedShown);
    std::vector<std::uint64_t> rigid;
    for (const std::uint64_t frame : HapticFrames(HapticPreset::RigidImpact)) {
        rigid.push_back(frame - start);
    }
    std::vector<std::uint64_t> expectedChimes;
    for (const std::uint64_t frame : expectedShown) {
        expectedChimes.push_back(frame + 15);
    }
    // Compared before the win sound's frame is added, because the finale brings a success buzz and
    // no rigid one.
    EXPECT_EQ(rigid, expectedChimes);
    if (c.finale) {
        expectedChimes.push_back(72);  // the win sound at 1.2 s
    }
    EXPECT_EQ(chimes, expectedChimes);

    const auto& played = audio.PlayedSounds();
    for (int i = 0; i < c.stars; ++i) {
        EXPECT_EQ(played[static_cast<std::size_t>(i)].request.clip, Content::GameClips::Get().starChime);
        // Each chime is 0.2 higher than the one before: the first plays at the start pitch plus
        // 0.2, the third at plus 0.6.
        EXPECT_NEAR(played[static_cast<std::size_t>(i)].request.pitch,
                    startPitch + 0.2f * static_cast<float>(i + 1), 1e-5f);
    }
    for (int i = 0; i < c.stars; ++i) {
        EXPECT_TRUE(
            Hud().levelWinStars[static_cast<std::size_t>(i)]->GetComponent<Platform::Animator>()->enabled);
    }
    std::vector<std::uint64_t> confetti;
    for (const std::uint64_t frame : RaiseFrames("UISignals.OnPlayConfetti")) {
        confetti.push_back(frame - start);
    }
    std::vector<std::uint64_t> success;
    for (const std::uint64_t frame : HapticFrames(HapticPreset::Success)) {
        success.push_back(frame - start);
    }
    const std::vector<std::uint64_t> finale =
        c.finale ? std::vector<std::uint64_t>{72} : std::vector<std::uint64_t>{};
    EXPECT_EQ(confetti, finale);
    EXPECT_EQ(success, finale);
    if (c.finale) {
        EXPECT_EQ(played.back().request.clip, Content::GameClips::Get().winJingle);
        EXPECT_NEAR(played.back().request.pitch, startPitch + 0.6f, 1e-5f) << "at the raised pitch";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UIManagerStarsTest,
                         ::testing::Values(StarsCase{"OneStar", 1, false}, StarsCase{"TwoStars", 2, false},
                                           StarsCase{"ThreeStars", 3, true}),
                         Testing::kNameOfCase);

TEST_F(UIManagerTest, ThePitchKeepsRisingAcrossShows) {
    OpenLevel();
    const float startPitch = Hud().GetSceneObject().GetComponent<Platform::AudioSource>()->pitch;
    Ui().OnShowStars.Raise(2);
    RunFrames(60);
    Ui().OnShowStars.Raise(1);
    RunFrames(60);
    // Three chimes over two shows make 3 × 0.2 = 0.6, so the second show goes on from the pitch
    // where the first stopped. Neither show reaches three stars, so the last sound is a chime and
    // not the win sound.
    EXPECT_NEAR(audio.PlayedSounds().back().request.pitch, startPitch + 0.6f, 1e-5f);
}

// --- In-game lives ---

struct LivesCase {
    const char* name;
    int attempts;
    // Whether each icon, from first to last, still has its mark after the raise.
    std::vector<bool> available;
    // Frames after the raise at which each bouncing icon's animator begins its clip: the trigger
    // comes 0.01 s and then 0.2 s apart, and the animator starts it on its next frame.
    std::vector<std::uint64_t> bounces;
};

void PrintTo(const LivesCase& c, std::ostream* out) {
    *out << c.name;
}

class UIManagerLivesTest : public UIManagerTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(UIManagerLivesTest, SpentAttemptsLoseTheirMarkAndTheRestBounceInTurn) {
    const LivesCase& c = GetParam();
    OpenLevel();
    // Otherwise the bounces of that first show would be counted with those of the raise below.
    RunFrames(60);  // the referee's own first show is over
    const std::uint64_t start = Frame();
    Ui().OnShowInGameLives.Raise(c.attempts);

    std::vector<bool> available;
    for (const auto& icon : Hud().inGameLives) {
        // The mark is the icon's last child, so a child added after it in the scene would break
        // this reading. No frame has run yet, so the marks must change within the raise.
        available.push_back(icon->GetChild(icon->ChildCount() - 1)->ActiveSelf());
    }
    EXPECT_EQ(available, c.available) << "the marks go at once";

    std::vector<std::uint64_t> bounces;
    while (Frame() < start + 60) {
        RunFrames(1);
        for (const auto& icon : Hud().inGameLives) {
            const auto* animator = icon->GetComponent<Platform::Animator>();
            // A clip time of exactly zero picks out the frame on which a clip begins, so each
            // bounce is counted once even though it plays on for several frames.
            if (animator->IsPlaying() && animator->ClipTime() == 0.0f) {
                bounces.push_back(Frame() - start);
            }
        }
    }
    EXPECT_EQ(bounces, c.bounces);
}

INSTANTIATE_TEST_SUITE_P(Table, UIManagerLivesTest,
                         ::testing::Values(LivesCase{"ThreeAttempts", 3, {true, true, true}, {14, 26, 38}},
                                           LivesCase{"OneAttempt", 1, {true, false, false}, {14}},
                                           LivesCase{"NoAttempt", 0, {false, false, false}, {}}),
                         Testing::kNameOfCase);

// --- Main screen lives and timer ---

TEST_F(UIManagerTest, MainLiveIconsOpenATenthOfASecondApartAtMostFive) {
    for (const int lives : {7, 3, 0}) {
        SCOPED_TRACE(lives);
        OpenMainScreen();
        // The keeper of lives would open the icons for the saved count on its first frame.
        GetEngine().Destroy(*TimeManager::Instance(GetEngine()));
        RunFrames(1);
        const std::uint64_t start = Frame();
        Ui().OnShowLiveIcons.Raise(lives);
        std::vector<std::uint64_t> opened;
        for (std::size_t shown = 0; Frame() < start + 90;) {
            RunFrames(1);
            // Stops at the first closed icon, so an icon that opened out of turn would be noted
            // late and fail the comparison.
            for (; shown < Hud().mainLiveIcons.size() && Hud().mainLiveIcons[shown]->ActiveSelf(); ++shown) {
                opened.push_back(Frame() - start);
            }
        }
        std::vector<std::uint64_t> expected;
        // Seven lives are cut to the five icons there are, giving frames 6, 12, 18, 24 and 30;
        // zero lives expects no opening at all.
        for (int i = 0; i < std::min(lives, 5); ++i) {
            expected.push_back(6u * static_cast<std::uint64_t>(i + 1));
        }
        EXPECT_EQ(opened, expected);
        for (const auto& icon : Hud().mainLiveIcons) {
            EXPECT_EQ(icon->GetTransform().LocalScale(), glm::vec3(1.0f)) << "each pop grows and comes back";
        }
        session.reset();
    }
}

TEST_F(UIManagerTest, AnInterruptedTimerSlideTurnsBackFromWhereItIs) {
    OpenMainScreen();
    RunFrames(1);
    auto& box = *Hud().timer->GetComponent<Platform::RectTransform>();
    ASSERT_EQ(box.anchoredPosition.y, UIManager::kTimerHiddenY);
    Ui().OnTimerIsOn.Raise(true);
    RunFrames(61);
    EXPECT_EQ(box.anchoredPosition.y, UIManager::kTimerShownY);

    Ui().OnTimerIsOn.Raise(false);
    // 40 frames stop the box part way through its slide out, which the two assertions that follow
    // make sure of.
    RunFrames(40);
    const float turnedAt = box.anchoredPosition.y;
    ASSERT_GT(turnedAt, UIManager::kTimerShownY);
    ASSERT_LT(turnedAt, UIManager::kTimerHiddenY);
    Ui().OnTimerIsOn.Raise(true);
    RunFrames(1);
    // One frame of the new slide may move the box a little, hence the tolerance of 6 units.
    EXPECT_NEAR(box.anchoredPosition.y, turnedAt, 6.0f) << "no jump to either end";
    // Long enough for the interrupted slide to have ended too. Had it kept running, it would have
    // pulled the box towards the hidden end.
    RunFrames(60);
    EXPECT_EQ(box.anchoredPosition.y, UIManager::kTimerShownY) << "the slide out did not finish behind it";
    Ui().OnShowTimer.Raise("01:09");
    EXPECT_EQ(Hud().timerText->text, "01:09");
}

}  // namespace
}  // namespace Tollmere::Scripts::Managers
