// What the player sees of the interface, checked in the pictures the game draws: the whole game
// runs in this process with its real scenes and content, and an offscreen renderer draws each
// frame asked for, recording where every text went. State alone let these faults through: a
// button that could not be pressed looked like one that could, a panel stayed under another.
// Skipped in the sanitizer build: LeakSanitizer reports the GL driver's own leaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/GameSession.h"
#include "App/Window/GlSurface.h"
#include "App/Window/WindowCoordinates.h"
#include "Content/GameContent.h"
#include "InProcessDrawing.h"
#include "Platform/Core/Scene.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/GL/GlRenderer.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Services/CalendarDay.h"
#include "Platform/Store/SettingsStore.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Managers/RouteHintManager.h"
#include "Scripts/Managers/StationManager.h"
#include "Scripts/Managers/UIManager.h"
#include "Scripts/SavedKeys.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"
#include "Scripts/Signals/UISignals.h"
#include "Support/HiddenGlSurface.h"
#include "Support/SourcePaths.h"

#if defined(__SANITIZE_ADDRESS__) || defined(TOLLMERE_SANITIZE_BUILD)
#define TOLLMERE_SKIP_IN_PROCESS_GL 1
#endif

namespace Tollmere::App {
namespace {

using Platform::Rect;
using Scripts::Signals::CoreGameSignals;
using Scripts::Signals::IdleSignals;

constexpr glm::ivec2 kSize{540, 960};

class DrawnInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef TOLLMERE_SKIP_IN_PROCESS_GL
        GTEST_SKIP() << "the sanitizer build does not run the GL driver";
#endif
        std::string error;
        surface = Testing::OpenHiddenGlSurface(kSize, error);
        ASSERT_TRUE(surface) << error;
        renderer = surface->renderer.get();
        renderer->SetPartialRedraw(false);
        ASSERT_TRUE(renderer->SetTarget(kSize, true, 0));
        renderer->SetRecordTexts(true);
        ASSERT_TRUE(Content::LoadGameContent(Testing::SourceContentDir(), content).empty());
    }

    // Starts the game on a store that `seed` fills, and runs it to the main screen, settled.
    void Start(const std::function<void(Platform::SettingsStore&)>& seed = {}) {
        session.reset();  // one engine at a time
        session = StartDrawingSession(content);
        ApplyDrawableSize(session->GetEngine(), kSize);
        if (seed) {
            seed(session->Store());
        }
        ASSERT_TRUE(RunUntilScene(1));
        RunSeconds(2.0);
    }

    void RunSeconds(double seconds) {
        session->RunFrames(static_cast<std::uint64_t>(seconds * 60.0 + 0.5));
    }
    bool RunUntilScene(int scene, int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (session->GetEngine().Scenes().ActiveSceneIndex() == scene) {
                return true;
            }
            session->RunFrames(1);
        }
        return session->GetEngine().Scenes().ActiveSceneIndex() == scene;
    }
    Platform::Scene& Scene() {
        return *session->GetEngine().ActiveScene();
    }
    CoreGameSignals& Core() {
        return *CoreGameSignals::Instance(session->GetEngine());
    }

    const Platform::DrawReport& Draw() {
        renderer->Draw(&Scene());
        pixels = renderer->ReadPixelsRgb();
        return renderer->LastReport();
    }
    // Whether the last frame drew `text` (anywhere, or as the object `name`).
    bool Drew(const std::string& text, const std::string& name = "") const {
        const auto& texts = renderer->LastReport().drawnTexts;
        return std::any_of(texts.begin(), texts.end(), [&](const Platform::DrawReport::DrawnText& drawn) {
            return drawn.text == text && (name.empty() || drawn.objectName == name);
        });
    }
    const Platform::DrawReport::DrawnText* DrawnText(const std::string& name) const {
        for (const auto& drawn : renderer->LastReport().drawnTexts) {
            if (drawn.objectName == name) {
                return &drawn;
            }
        }
        return nullptr;
    }

    // The first active object of that name, where it is on the screen.
    Rect ScreenRectOf(const std::string& name) {
        Platform::SceneObject* object = Scene().Find(name);
        EXPECT_NE(object, nullptr) << name;
        const auto* rect = object ? object->GetComponent<Platform::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect() : Rect{};
    }
    Platform::Button* ButtonNamed(const std::string& name) {
        Platform::SceneObject* object = Scene().Find(name);
        return object ? object->GetComponent<Platform::Button>() : nullptr;
    }

    // The mean colour of the last picture over a screen rectangle (y from the bottom), 0 to 1.
    glm::vec3 MeanColour(const Rect& rect) const {
        const int left = std::clamp(static_cast<int>(rect.min.x), 0, kSize.x - 1);
        const int right = std::clamp(static_cast<int>(rect.max.x), left + 1, kSize.x);
        const int bottom = std::clamp(static_cast<int>(rect.min.y), 0, kSize.y - 1);
        const int top = std::clamp(static_cast<int>(rect.max.y), bottom + 1, kSize.y);
        glm::dvec3 sum(0.0);
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x) {
                const std::size_t index = (static_cast<std::size_t>(kSize.y - 1 - y) * kSize.x + x) * 3;
                sum += glm::dvec3(pixels[index], pixels[index + 1], pixels[index + 2]);
            }
        }
        return glm::vec3(sum / (255.0 * (right - left) * (top - bottom)));
    }
    static float Brightness(glm::vec3 colour) {
        return colour.x + colour.y + colour.z;
    }
    // Pixels of the last picture in a bright, strong hue (no grey, nothing dimmed), outside `hole`.
    std::size_t VividPixelsOutside(const Rect& hole) const {
        std::size_t vivid = 0;
        for (int y = 0; y < kSize.y; ++y) {
            for (int x = 0; x < kSize.x; ++x) {
                if (hole.Contains({static_cast<float>(x), static_cast<float>(y)})) {
                    continue;
                }
                const std::size_t index = (static_cast<std::size_t>(kSize.y - 1 - y) * kSize.x + x) * 3;
                const int high = std::max({pixels[index], pixels[index + 1], pixels[index + 2]});
                const int low = std::min({pixels[index], pixels[index + 1], pixels[index + 2]});
                vivid += high > 150 && high - low > 110;
            }
        }
        return vivid;
    }
    // The mean difference, 0 to 1, between the last picture's pixels in two rectangles of one size.
    float Difference(const Rect& a, const Rect& b) const {
        double sum = 0.0;
        int count = 0;
        for (int dy = 0; dy < static_cast<int>(a.Height()); ++dy) {
            for (int dx = 0; dx < static_cast<int>(a.Width()); ++dx) {
                const int ax = static_cast<int>(a.min.x) + dx;
                const int ay = static_cast<int>(a.min.y) + dy;
                const int bx = static_cast<int>(b.min.x) + dx;
                const int by = static_cast<int>(b.min.y) + dy;
                if (std::min({ax, ay, bx, by}) < 0 || std::max(ax, bx) >= kSize.x ||
                    std::max(ay, by) >= kSize.y) {
                    continue;
                }
                const std::size_t ia = (static_cast<std::size_t>(kSize.y - 1 - ay) * kSize.x + ax) * 3;
                const std::size_t ib = (static_cast<std::size_t>(kSize.y - 1 - by) * kSize.x + bx) * 3;
                for (int c = 0; c < 3; ++c) {
                    sum +=
                        std::abs(static_cast<int>(pixels[ia + c]) - static_cast<int>(pixels[ib + c])) / 255.0;
                }
                ++count;
            }
        }
        return count > 0 ? static_cast<float>(sum / (3.0 * count)) : 0.0f;
    }

    // A press and release on a screen point, as a finger gives it.
    void TapAt(glm::vec2 point) {
        Platform::PointerInput& pointer = session->GetEngine().Input();
        pointer.SetPointer(point, true);
        session->RunFrames(2);
        pointer.SetPointer(point, false);
        session->RunFrames(1);
    }
    void Tap(const std::string& name) {
        TapAt(ScreenRectOf(name).Center());
    }

    std::optional<GlSurface> surface;
    Platform::GlRenderer* renderer = nullptr;
    Content::GameContent content;
    std::unique_ptr<GameSession> session;
    std::vector<std::uint8_t> pixels;
};

// A button that cannot be pressed is drawn dimmed, caption and all: the money buttons of the
// main screen without the money (or the income, or a life to refill), the in-level retry at the
// last attempt, and the lose panel's buttons once the lives have run out.
TEST_F(DrawnInterfaceTest, AButtonThatCannotBePressedIsDrawnDimmed) {
    const std::vector<std::string> moneyButtons{"customerButton", "wagonButton", "tripButton", "incomeButton",
                                                "extraLiveButton"};
    Start([](Platform::SettingsStore& store) { store.SetInt("currentLiveCount", 3); });
    Draw();
    std::vector<glm::vec3> disabled;
    for (const std::string& name : moneyButtons) {
        ASSERT_FALSE(ButtonNamed(name)->interactable) << name;
        disabled.push_back(MeanColour(ScreenRectOf(name)));
    }
    Core().OnTrade.Raise(100000);
    IdleSignals::Instance(session->GetEngine())->OnPassengerIncome.Raise(20);
    RunSeconds(2.0);
    Draw();
    for (std::size_t i = 0; i < moneyButtons.size(); ++i) {
        ASSERT_TRUE(ButtonNamed(moneyButtons[i])->interactable) << moneyButtons[i];
        EXPECT_LT(Brightness(disabled[i]), 0.8f * Brightness(MeanColour(ScreenRectOf(moneyButtons[i]))))
            << moneyButtons[i] << " looks the same whether it can be pressed or not";
    }

    // The level: RETRY with three attempts and with the last one.
    const auto retryLooks = [this](int attempts) {
        session->Store().SetInt("currentLives", attempts);
        Core().OnLevelLoad.Raise(2);
        session->RunFrames(3);
        EXPECT_TRUE(RunUntilScene(2));
        RunSeconds(0.5);
        Draw();
        EXPECT_EQ(ButtonNamed("InGameRestartButton")->interactable, attempts >= 2);
        return MeanColour(ScreenRectOf("InGameRestartButton"));
    };
    const glm::vec3 retryEnabled = retryLooks(3);
    EXPECT_LT(Brightness(retryLooks(1)), 0.8f * Brightness(retryEnabled)) << "RETRY at the last attempt";

    // The lose panel, before and after the lives ran out.
    Core().OnLevelFail.Raise();
    RunSeconds(0.1);
    Draw();
    const std::vector<std::string> loseButtons{"RestartButton", "MenuButton"};
    std::vector<glm::vec3> loseEnabled;
    for (const std::string& name : loseButtons) {
        loseEnabled.push_back(MeanColour(ScreenRectOf(name)));
    }
    Core().OnOutOfLives.Raise();
    Draw();
    for (std::size_t i = 0; i < loseButtons.size(); ++i) {
        EXPECT_FALSE(ButtonNamed(loseButtons[i])->interactable) << loseButtons[i];
        EXPECT_LT(Brightness(MeanColour(ScreenRectOf(loseButtons[i]))), 0.8f * Brightness(loseEnabled[i]))
            << "the locked " << loseButtons[i];
    }
}

// HINT is drawn dimmed while it cannot be had (no money, or a hint already on the board) and
// bright while it can; pressed, a faint ghost track is drawn on the board where there was none.
TEST_F(DrawnInterfaceTest, TheHintButtonIsDimmedWhenRefusedAndPressedDrawsAGhostTrack) {
    const auto openLevel = [this](int money) {
        Start([money](Platform::SettingsStore& store) { store.SetInt("money", money); });
        Tap("PlayButton");
        EXPECT_TRUE(RunUntilScene(2));
        RunSeconds(0.5);
        Draw();
        return MeanColour(ScreenRectOf("HintButton"));
    };
    const glm::vec3 poor = openLevel(0);
    EXPECT_FALSE(ButtonNamed("HintButton")->interactable);
    const glm::vec3 able = openLevel(500);
    ASSERT_TRUE(ButtonNamed("HintButton")->interactable);
    EXPECT_LT(Brightness(poor), 0.8f * Brightness(able))
        << "HINT looks the same whether it can be had or not";

    const std::size_t linesBefore = renderer->LastReport().lines;
    const std::vector<std::uint8_t> withoutGhost = pixels;
    Tap("HintButton");
    RunSeconds(0.1);
    Draw();
    EXPECT_EQ(renderer->LastReport().lines, linesBefore + 1);
    const auto* hints = Scripts::Managers::RouteHintManager::Instance(session->GetEngine());
    ASSERT_TRUE(hints->GetShownTrain().has_value());
    const Platform::LineRenderer& ghost = *hints->GetGhost();
    const glm::vec3 middle = ghost.GetPosition(ghost.PositionCount() / 2);
    const glm::vec2 screen(Platform::Camera::Main(Scene())->WorldToScreenPoint(middle));
    // Across the track, rails and sleepers: the pixels the ghost changed there.
    int changed = 0;
    for (int dy = -10; dy <= 10; ++dy) {
        for (int dx = -10; dx <= 10; ++dx) {
            const std::size_t index =
                (static_cast<std::size_t>(kSize.y - 1 - (static_cast<int>(screen.y) + dy)) * kSize.x +
                 static_cast<std::size_t>(static_cast<int>(screen.x) + dx)) *
                3;
            int difference = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                difference +=
                    std::abs(static_cast<int>(pixels[index + c]) - static_cast<int>(withoutGhost[index + c]));
            }
            changed += difference > 30;
        }
    }
    EXPECT_GT(changed, 40) << "the ghost track does not show on the board";
    const glm::vec3 lit = MeanColour(ScreenRectOf("HintButton"));
    EXPECT_LT(Brightness(lit), 0.8f * Brightness(able)) << "HINT looks pressable while its hint shows";
}

// The last life lost in a level: the lose panel tells the player so for the two seconds before
// the main screen, and the loading panel comes only with the switch.
TEST_F(DrawnInterfaceTest, TheLastLifeLostInALevelShowsTheLosePanelUntilTheSwitch) {
    Start([](Platform::SettingsStore& store) { store.SetInt("currentLiveCount", 1); });
    Tap("PlayButton");
    ASSERT_TRUE(RunUntilScene(2));
    RunSeconds(0.5);
    Core().OnLevelFail.Raise();
    int framesDrawn = 0;
    while (session->GetEngine().Scenes().ActiveSceneIndex() == 2 && framesDrawn < 200) {
        Draw();
        ++framesDrawn;
        ASSERT_TRUE(Drew("LEVEL FAILED")) << "frame " << framesDrawn;
        const Rect card = ScreenRectOf("losePanelCard");
        ASSERT_FALSE(Drew("LOADING")) << "the loading panel covers the lose panel at frame " << framesDrawn;
        // The card's title, not the loading panel's colour, where the player looks.
        EXPECT_GT(Brightness(MeanColour(ScreenRectOf("losePanelTitle"))),
                  Brightness(MeanColour(Rect{card.min, {card.max.x, card.min.y + 20.0f}})) + 0.05f);
        session->RunFrames(1);
    }
    EXPECT_GE(framesDrawn, 119) << "the lose panel showed for two seconds";
    EXPECT_EQ(session->GetEngine().Scenes().ActiveSceneIndex(), 1);
}

// A level tapped in the list is selected at once; its popup closed, the label names it, and Play
// opens it.
TEST_F(DrawnInterfaceTest, TheMainScreensLevelLabelNamesTheLevelPlayOpens) {
    Start([](Platform::SettingsStore& store) {
        store.SetInt("highestLevel", 1);
        store.SetInt("currentLevel", 1);
    });
    Draw();
    ASSERT_TRUE(Drew("LEVEL 2", "levelTexts[0]"));
    Tap("LevelButton0");
    RunSeconds(0.5);
    Draw();
    ASSERT_TRUE(Drew("Level 1", "PlayPopupTitle")) << "the popup of the level tapped";
    Tap("PlayPopupCloseButton");
    RunSeconds(0.5);
    Draw();
    EXPECT_FALSE(Drew("Level 1", "PlayPopupTitle"));
    EXPECT_TRUE(Drew("LEVEL 1", "levelTexts[0]"));
    EXPECT_FALSE(Drew("LEVEL 2", "levelTexts[0]"));
    Tap("PlayButton");
    ASSERT_TRUE(RunUntilScene(2));
    RunSeconds(0.2);
    Draw();
    EXPECT_TRUE(Drew("LEVEL 1", "levelTexts[0]")) << "Play opened the level the label named";
}

// With no life the main screen says so in a popup that takes every press while it shows, and
// that goes once a life is there: refilled by the countdown, or bought.
TEST_F(DrawnInterfaceTest, TheOutOfLivesPopupIsModalAndGoesOnceALifeIsThere) {
    for (const bool bought : {false, true}) {
        SCOPED_TRACE(bought ? "lives bought" : "a life refilled by the countdown");
        Start([](Platform::SettingsStore& store) { store.SetInt("currentLiveCount", 0); });
        Draw();
        ASSERT_TRUE(Drew("OUT OF LIVES"));
        // A level in the list and Play, behind the popup, take nothing.
        Tap("LevelButton0");
        Tap("PlayButton");
        RunSeconds(0.5);
        Draw();
        EXPECT_FALSE(Drew("Level 1", "PlayPopupTitle")) << "a level behind the popup opened its play popup";
        EXPECT_EQ(session->GetEngine().Scenes().ActiveSceneIndex(), 1);
        ASSERT_TRUE(Drew("OUT OF LIVES"));

        if (bought) {
            Core().OnRefillLives.Raise();
        } else {
            RunSeconds(70.5);
        }
        RunSeconds(0.5);
        Draw();
        EXPECT_FALSE(Drew("OUT OF LIVES"));
        EXPECT_FALSE(Drew("A new life is on its way."));
        Tap("LevelButton0");
        RunSeconds(0.5);
        Draw();
        EXPECT_TRUE(Drew("Level 1", "PlayPopupTitle")) << "the list takes presses again";
    }
}

// The in-level Menu asks first, over the board, with the whole question readable in its card.
TEST_F(DrawnInterfaceTest, TheInLevelMenuAsksBeforeTheLevelIsLeft) {
    Start();
    Tap("PlayButton");
    ASSERT_TRUE(RunUntilScene(2));
    RunSeconds(0.5);
    Tap("MenuButton");
    RunSeconds(0.5);
    Draw();
    ASSERT_EQ(session->GetEngine().Scenes().ActiveSceneIndex(), 2);
    const auto* question = DrawnText("LeaveLevelQuestion");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text, "Leave the level? It costs a life.");
    const Rect card = ScreenRectOf("leaveLevelPopup");
    EXPECT_TRUE(card.Contains(question->textRect.min) && card.Contains(question->textRect.max));
    EXPECT_TRUE(Drew("STAY") && Drew("LEAVE"));
    Tap("LeaveButton");
    EXPECT_TRUE(RunUntilScene(1, 60));
}

// The win's confetti bursts over the win panel's dim backdrop, in its own bright colours.
TEST_F(DrawnInterfaceTest, TheWinConfettiIsDrawnOverThePanelsBackdrop) {
    Start();
    Tap("PlayButton");
    ASSERT_TRUE(RunUntilScene(2));
    RunSeconds(0.5);
    Scripts::Managers::UIManager::Instance(session->GetEngine())->LevelWin();
    RunSeconds(0.5);
    Draw();
    const Rect card = ScreenRectOf("winPanelCard");
    const std::size_t before = VividPixelsOutside(card);
    Scripts::Signals::UISignals::Instance(session->GetEngine())->OnPlayConfetti.Raise();
    RunSeconds(0.6);
    Draw();
    ASSERT_GT(renderer->LastReport().particles, 100u);
    EXPECT_GT(VividPixelsOutside(card), before + 1000) << "the confetti is muddied by the backdrop";
}

// The play popup: its stars stand clear of its Play button.
TEST_F(DrawnInterfaceTest, ThePlayPopupsStarsStandClearOfItsPlayButton) {
    Start([](Platform::SettingsStore& store) { store.SetInt("level0", 3); });
    Tap("LevelButton0");
    RunSeconds(0.6);
    Draw();
    const Rect play = ScreenRectOf("PlayLevelButton");
    for (int i = 0; i < 3; ++i) {
        const auto* star = DrawnText("PlayPopupStar" + std::to_string(i));
        ASSERT_NE(star, nullptr) << "star " << i;
        EXPECT_GT(star->textRect.min.y, play.max.y + 8.0f) << "star " << i << " touches Play";
    }
}

// The music and the sound switch tell themselves apart: a note, and a speaker.
TEST_F(DrawnInterfaceTest, TheMusicAndSoundSwitchesShowANoteAndASpeaker) {
    Start();
    Draw();
    const Rect music = ScreenRectOf("MusicSwitch");
    const Rect sound = ScreenRectOf("SoundSwitch");
    const auto& texts = renderer->LastReport().drawnTexts;
    for (const auto& drawn : texts) {
        if (sound.Contains(drawn.textRect.Center())) {
            EXPECT_TRUE(drawn.text != "\u266A" && drawn.text != "\u266B") << "a note on the sound switch";
        }
    }
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& drawn) {
        return music.Contains(drawn.textRect.Center()) && drawn.text == "\u266B";
    }));
    EXPECT_GT(Difference(music, sound), 0.04f) << "the two switches look nearly alike";
}

// The DAILY button shows the streak of days won in a row, and pressed it says that today's level
// is being made before the level opens, labelled with its date.
TEST_F(DrawnInterfaceTest, TheDailyButtonShowsItsStreakAndSaysTodaysLevelIsBeingMade) {
    // 2026-01-01 12:00 UTC on the session's clock: yesterday's win keeps a streak of 3 standing.
    const int today = Platform::LocalCalendarDay(1'767'268'800.0).value_or(0);
    Start([today](Platform::SettingsStore& store) {
        store.SetInt(Scripts::SavedKeys::kDailyPaidDay, today - 1);
        store.SetInt(Scripts::SavedKeys::kDailyStreak, 3);
    });
    Draw();
    EXPECT_TRUE(Drew("DAILY", "DailyTitle"));
    EXPECT_TRUE(Drew("STREAK 3", "DailyStreak"));
    const Rect button = ScreenRectOf("DailyButton");
    EXPECT_TRUE(button.Contains(DrawnText("DailyStreak")->textRect.Center()))
        << "the streak sits on the button";
    const glm::vec3 face = MeanColour(button);
    EXPECT_GT(face.x, 0.6f) << "the button is drawn in its gold";
    EXPECT_LT(face.z, 0.5f);

    Tap("DailyButton");
    Draw();
    EXPECT_TRUE(Drew("MAKING TODAY'S LEVEL", "Loading")) << "the panel says what the wait is for";
    ASSERT_TRUE(RunUntilScene(2));
    RunSeconds(0.2);
    Draw();
    EXPECT_TRUE(Drew("DAILY " + Platform::FormatCalendarDay(today), "levelTexts[0]"));
}

// The station's train numbers go with their trains: while a train is hidden in a tunnel, so is
// its number, which would otherwise float over the tunnel's roof and the level list.
TEST_F(DrawnInterfaceTest, AStationTrainsNumberIsHiddenWithItsTrain) {
    Start([](Platform::SettingsStore& store) { store.SetInt("trainLevel", 2); });
    const auto* station = Scripts::Managers::StationManager::Instance(session->GetEngine());
    ASSERT_NE(station, nullptr);
    const auto wagonsShown = [&](const Platform::Transform& train) {
        const Platform::Transform& body = *train.GetChild(static_cast<std::size_t>(station->GetTrainLevel()));
        int shown = 0;
        for (std::size_t i = 0; i < body.ChildCount(); ++i) {
            const Platform::SceneObject& part = body.GetChild(i)->GetSceneObject();
            const auto* mesh = part.GetComponent<Platform::MeshRenderer>();
            shown += part.Name().rfind("Wagon", 0) == 0 && mesh && mesh->enabled;
        }
        return shown;
    };
    int framesHidden = 0;
    for (int frame = 0; frame < 60 * 16; frame += 2) {
        session->RunFrames(2);
        Draw();
        const Platform::Transform* trains[] = {station->FirstTrain(), station->SecondTrain()};
        for (int number = 1; number <= 2; ++number) {
            if (wagonsShown(*trains[number - 1]) > 0) {
                continue;
            }
            ++framesHidden;
            for (const auto& label : renderer->LastReport().labelledMeshes) {
                EXPECT_NE(label.label, std::to_string(number))
                    << "train " << number << " is hidden, frame " << frame;
            }
        }
    }
    EXPECT_GT(framesHidden, 20) << "the trains never went into a tunnel";
}

}  // namespace
}  // namespace Tollmere::App
