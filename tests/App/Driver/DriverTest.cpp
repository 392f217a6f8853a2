/*
 * Drives a complete game session through its line protocol: a JSON command goes in, and a JSON
 * answer comes back with ok and, on refusal, an error sentence. The tests send lines and then
 * compare the answer with the engine, store or signal recorder behind it. Frames advance through
 * step and wait lines, so a test can name the exact frame it is on. The closing tests throw from
 * inside a frame, which has to end the session, whereas a command that throws between frames is
 * merely refused.
 */
#include "App/Driver/Driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/SignalRecorder.h"
#include "App/GameSession.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/Core/Scene.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Render/Camera.h"
#include "Platform/Services/DateText.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Support/CaseNames.h"
#include "Support/SourcePaths.h"

namespace Tollmere::App {
namespace {

// A whole game session in this process with an in-memory store, driven line by line.
class DriverTest : public ::testing::Test {
protected:
    // The options are filled before they are moved into the session, and the driver comes last
    // because it takes the session, the recorder and the registry.
    DriverTest() {
        SessionOptions options;
        options.content.directory = Testing::SourceContentDir();
        options.persistentStore = false;
        options.recordHaptics = true;
        options.recordSdk = true;
        // A fixed start lets the clock test expect exact times.
        options.manualClockStart = Platform::ParseDateTime("2026-01-01 12:00:00");
        // Connects the recorder to the session's signals; what it records is what the signals
        // command later lists.
        options.raiseTap = signals.Tap();
        session = std::make_unique<GameSession>(std::move(options));
        RegisterBuiltInCommands(registry);
        driver = std::make_unique<Driver>(*session, signals, registry);
    }

    // A line without an answer records a failure and gives a null Json. An answer that is not
    // valid JSON makes parse throw, which fails the test as well.
    Json Send(const std::string& line) {
        const std::optional<std::string> answer = driver->HandleLine(line);
        if (!answer) {
            ADD_FAILURE() << "no answer to " << line;
            return Json();
        }
        return Json::parse(*answer);
    }

    // Asked of the engine each time, because running frames can change the active scene; do not
    // keep the reference across a step.
    Platform::Scene& ActiveScene() { return *session->GetEngine().ActiveScene(); }

    // Members are destroyed in reverse order: the driver goes first, and the recorder outlives the
    // session that was given its tap.
    SignalRecorder signals;
    std::unique_ptr<GameSession> session;
    DriverRegistry registry;
    std::unique_ptr<Driver> driver;
};

// Each line is malformed, out of range or impossible in the present state. The fragment shows that
// the refusal names the right cause, and the checks after the loop show that no refused line left
// a trace.
TEST_F(DriverTest, EveryBadLineIsRefusedWithASentenceAndTheDriverGoesOn) {
    // One character more than the 256 that the refusal mentions.
    const std::string longKey(257, 'k');
    // The brackets are balanced, so depth is the only thing wrong. The text serves both as a whole
    // line and as the value of a member.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    struct Case {
        // A std::string and not a C string, because one case carries a NUL byte in its middle and
        // must reach the driver whole.
        std::string line;
        std::string fragment;  // the answer must point at what was wrong
    };
    // Several numbers would look valid if narrowed: 4294967297 is 2 to the 32nd plus 1 and would
    // become 1 in 32 bits, and 18446744073709551615 would become -1 in signed 64 bits. 3000000000
    // is too large for a 32-bit int, and 1e300 fits a double but not a float. The 1e400 is refused
    // although the member holding it is not one step needs; its first character is the 36th of the
    // line.
    const std::vector<Case> cases = {
        {"{\"cmd\":\"step\",", "not valid JSON"},
        {"not json at all", "not valid JSON"},
        {deep, "deeper than 64 levels"},
        {R"({"cmd":"step","frames":1,"unknown":1e400})", "line 1, column 36: the number 1e400 is beyond"},
        {R"({"cmd":"step","frames":)" + deep + "}", "deeper than 64 levels"},
        {std::string(R"({"cmd":"step","frames":1})") + '\0' + R"({"cmd":"quit"})", "NUL byte"},
        {R"({"cmd":"step","frames":4294967297})", "from 0 to 1000000"},
        {R"({"cmd":"step","frames":[")" + std::string(5000, 'x') + "\"]}", "bytes in all"},
        {"[1,2]", "JSON object"},
        {"42", "JSON object"},
        {"{}", "\"cmd\""},
        {R"({"cmd":7})", "\"cmd\""},
        {R"({"cmd":"fly"})", "no command \"fly\""},
        {R"({"cmd":"step"})", "\"frames\""},
        {R"({"cmd":"step","frames":"5"})", "\"frames\""},
        {R"({"cmd":"step","frames":-1})", "\"frames\""},
        {R"({"cmd":"step","frames":1.5})", "\"frames\""},
        {R"({"cmd":"step","frames":1000001})", "1000000"},
        {R"({"cmd":"step","frames":18446744073709551615})", "\"frames\""},
        {R"({"cmd":"step","frames":1e300})", "\"frames\""},
        {R"({"cmd":"wait","seconds":-0.5})", "\"seconds\""},
        {R"({"cmd":"wait","seconds":100000})", "\"seconds\""},
        {R"({"cmd":"pointer","x":1,"y":2})", "\"down\""},
        {R"({"cmd":"pointer","x":"left","y":2,"down":true})", "\"x\""},
        {R"({"cmd":"world_to_screen","pos":[1,2]})", "\"pos\""},
        {R"({"cmd":"world_to_screen","pos":[0,0,0]})", "main camera"},
        {R"({"cmd":"click"})", "\"name\""},
        {R"({"cmd":"click","name":"NoSuchButton"})", "NoSuchButton"},
        {R"({"cmd":"screen_rect"})", "\"name\""},
        {R"({"cmd":"screen_rect","name":"NoSuchPanel"})", "NoSuchPanel"},
        {R"({"cmd":"draw","train":1,"path":[[0,0]]})", "no level"},
        {R"({"cmd":"signals"})", "\"since\""},
        {R"({"cmd":"log","since":-3})", "\"since\""},
        {R"({"cmd":"raise","signal":"CoreGameSignals.OnNothing"})", "CoreGameSignals.OnNothing"},
        {R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":"two"})", "\"arg\""},
        {R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad"})", "\"arg\""},
        {R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":true})", "\"arg\""},
        {R"({"cmd":"raise","signal":"CoreGameSignals.OnSave","arg":1})", "no argument"},
        {R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":999})", "a scene number (0 start-up"},
        {R"({"cmd":"raise","signal":"CoreGameSignals.OnSelectLevel","arg":2147483647})",
         "a level index from 0 to 2147483646"},
        {R"({"cmd":"raise","signal":"UISignals.OnShowLevels","arg":2147483647})",
         "a level index from 0 to 2147483646"},
        {R"({"cmd":"raise","signal":"UISignals.OnShowStars","arg":4})", "a star count from 1 to 3"},
        {R"({"cmd":"raise","signal":"UISignals.OnShowLiveIcons","arg":-1})", "a number of lives from 0 to 5"},
        {R"({"cmd":"raise","signal":"CoreGameSignals.OnTrade","arg":-2147483648})", "a change of money from"},
        {R"({"cmd":"store_set","key":"","type":"int","value":1})", "\"key\""},
        {R"({"cmd":"store_set","key":")" + longKey + R"(","type":"int","value":1})", "256"},
        {R"({"cmd":"store_set","key":"k","type":"bool","value":true})", "\"type\""},
        {R"({"cmd":"store_set","key":"k","type":"int","value":"1"})", "\"value\""},
        {R"({"cmd":"store_set","key":"k","type":"int","value":3000000000})", "\"value\""},
        {R"({"cmd":"store_set","key":"k","type":"float","value":1e300})", "\"value\""},
        {R"({"cmd":"store_set","key":"k","type":"text","value":5})", "\"value\""},
        {R"({"cmd":"store_delete","key":"never_set"})", "never_set"},
        {R"({"cmd":"clock"})", "exactly one"},
        {R"({"cmd":"clock","advance":1,"set":"2026-01-01 00:00:00"})", "exactly one"},
        {R"({"cmd":"clock","set":"2026-13-01 00:00:00"})", "\"set\""},
        {R"({"cmd":"clock","advance":"soon"})", "\"advance\""},
    };
    for (const Case& testCase : cases) {
        const Json answer = Send(testCase.line);
        // The default of true makes an answer that lacks ok fail here. Messages show 120
        // characters of the line, since the nested case alone has 200000.
        EXPECT_EQ(answer.value("ok", true), false) << testCase.line.substr(0, 120);
        const std::string error = answer.value("error", "");
        EXPECT_NE(error.find(testCase.fragment), std::string::npos)
            << testCase.line.substr(0, 120) << " answered: " << error;
    }
    // The list holds step and wait lines with bad amounts, so even a partly obeyed one would show
    // in this count.
    EXPECT_EQ(session->GetEngine().Clock().frame, 0u) << "no refused command may run frames";
    EXPECT_FALSE(session->Store().HasKey("k")) << "no refused store_set may change the store";
    // The driver still obeys a good line, and its frame is 1 because nothing ran before it.
    EXPECT_EQ(Send(R"({"cmd":"step","frames":1})")["frame"], 1);
}

// A blank line gives an empty optional and not a refusal. HandleLine is called directly because
// Send would record a failure.
TEST_F(DriverTest, BlankLinesGetNoAnswer) {
    EXPECT_FALSE(driver->HandleLine(""));
    EXPECT_FALSE(driver->HandleLine("  \t\r"));
}

// Seconds become frames at 60 a second, and any part of a frame counts as a whole one: 0.001 gives
// 1. Rounding up must not be misled by decimals that binary cannot hold exactly, so 0.1 gives 6
// and not 7.
TEST_F(DriverTest, WaitRunsWholeFramesForDecimalSeconds) {
    const std::vector<std::pair<double, int>> cases = {
        {0.0, 0}, {0.1, 6}, {0.5, 30}, {0.001, 1}, {1.0 / 60.0, 1}};
    // The answer carries the running total, so the expected frames are 0, 6, 36, 37 and 38.
    int expectedFrame = 0;
    for (const auto& [seconds, frames] : cases) {
        expectedFrame += frames;
        const Json answer = Send(Json{{"cmd", "wait"}, {"seconds", seconds}}.dump());
        EXPECT_EQ(answer["frame"], expectedFrame) << "wait " << seconds;
    }
}

TEST_F(DriverTest, StateListsTheInterfaceInPreOrderWithHiddenObjects) {
    Send(R"({"cmd":"step","frames":5})");
    // Five frames take the session past start-up. The objects are created only after that, so they
    // belong to the scene the state command reports.
    ASSERT_EQ(ActiveScene().BuildIndex(), 1);
    {
        // The braces close the build scope before the next line goes to the driver.
        Platform::BuildScope scope(session->GetEngine());
        Platform::Scene& scene = ActiveScene();
        Platform::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Platform::RectTransform>();
        Platform::SceneObject& panel = scene.CreateObject("Panel", &canvas);
        panel.AddComponent<Platform::RectTransform>();
        Platform::SceneObject& label = scene.CreateObject("Title", &panel);
        label.AddComponent<Platform::RectTransform>();
        label.AddComponent<Platform::Text>().text = "Level 3";
        Platform::SceneObject& play = scene.CreateObject("PlayButton", &panel);
        play.AddComponent<Platform::RectTransform>();
        play.AddComponent<Platform::Button>().interactable = false;
        // Only the panel is switched off, yet its children must be listed as inactive too: the
        // active member reflects the parents as well as the object itself.
        panel.SetActive(false);
        // A plain object between interface objects still names the path; an unnamed one is not listed.
        Platform::SceneObject& holder = scene.CreateObject("Holder", &canvas);
        scene.CreateObject("", &holder).AddComponent<Platform::RectTransform>();
        scene.CreateObject("Coin", &holder).AddComponent<Platform::RectTransform>();
    }
    const Json state = Send(R"({"cmd":"state"})");
    // Each parent comes before its children and siblings keep the order of creation, so both
    // children of Panel precede Coin. An object with a Text has a text member, and one with a
    // Button has interactable.
    const Json expectedUi = Json::parse(R"([
        {"name":"Canvas","path":"Canvas","active":true},
        {"name":"Panel","path":"Canvas/Panel","active":false},
        {"name":"Title","path":"Canvas/Panel/Title","active":false,"text":"Level 3"},
        {"name":"PlayButton","path":"Canvas/Panel/PlayButton","active":false,"interactable":false},
        {"name":"Coin","path":"Canvas/Holder/Coin","active":true}
    ])");
    // Scene 1 may have interface objects of its own; ours are the tail of the list.
    const Json& ui = state["ui"];
    // Checked before the tail is cut, because a shorter list would put the start iterator ahead of
    // begin.
    ASSERT_GE(ui.size(), expectedUi.size());
    EXPECT_EQ(Json(std::vector<Json>(ui.end() - static_cast<std::ptrdiff_t>(expectedUi.size()), ui.end())),
              expectedUi);
    EXPECT_EQ(state["frame"], 5);
    EXPECT_EQ(state["scene"], 1);
    EXPECT_EQ(state["timeScale"], 1.0);
}

// Three objects share the name: a hidden button, an active object without a button, and an active
// button. The search has to pass over the first two, so stopping at the first match by name would
// fail.
TEST_F(DriverTest, ClickRunsTheFirstActiveButtonOfThatName) {
    Send(R"({"cmd":"step","frames":5})");
    int hiddenClicks = 0;
    int shownClicks = 0;
    Platform::Button* shown = nullptr;
    {
        Platform::BuildScope scope(session->GetEngine());
        Platform::Scene& scene = ActiveScene();
        Platform::SceneObject& hidden = scene.CreateObject("NextButton");
        hidden.AddComponent<Platform::Button>().AddListener([&] { ++hiddenClicks; });
        hidden.SetActive(false);
        scene.CreateObject("NextButton");  // active, but no button
        // Kept beyond the scope so that the button can be disabled for the second click.
        shown = &scene.CreateObject("NextButton").AddComponent<Platform::Button>();
        shown->AddListener([&] { ++shownClicks; });
    }
    EXPECT_EQ(Send(R"({"cmd":"click","name":"NextButton"})"), Json::parse(R"({"ok":true,"clicked":true})"));
    EXPECT_EQ(shownClicks, 1);
    EXPECT_EQ(hiddenClicks, 0);

    // A button that is found but disabled is no error: ok stays true, clicked is false and the
    // listener does not run. An unknown name, by contrast, is refused.
    shown->interactable = false;
    EXPECT_EQ(Send(R"({"cmd":"click","name":"NextButton"})"), Json::parse(R"({"ok":true,"clicked":false})"));
    EXPECT_EQ(shownClicks, 1);
}

TEST_F(DriverTest, PointerAndCameraCommandsReachTheEngine) {
    Send(R"({"cmd":"step","frames":5})");
    {
        Platform::BuildScope scope(session->GetEngine());
        // The main screen's own camera steps aside for one at the origin looking along +Z, where
        // a point straight ahead is the middle of the 1080x1920 screen.
        if (Platform::Camera* existing = Platform::Camera::Main(ActiveScene())) {
            existing->isMain = false;
        }
        ActiveScene().CreateObject("MainCamera").AddComponent<Platform::Camera>().isMain = true;
    }
    const Json screen = Send(R"({"cmd":"world_to_screen","pos":[0,0,10]})")["screen"];
    // The size is asserted first because indexing past the end of a const Json array is undefined.
    ASSERT_EQ(screen.size(), 2u);
    EXPECT_NEAR(screen[0].get<double>(), 540.0, 1e-3);
    EXPECT_NEAR(screen[1].get<double>(), 960.0, 1e-3);
    // So far aside that the projection passes a float's range.
    for (const char* far : {R"([3e38,0,1e-30])", R"([-3e38,1e-30,1e-30])"}) {
        // 3e38 itself still fits a float, whose largest value is about 3.4e38, but dividing it by
        // a depth of 1e-30 does not. The answer must then be a refusal and not a coordinate that
        // JSON cannot express.
        const Json answer = Send(std::string(R"({"cmd":"world_to_screen","pos":)") + far + "}");
        EXPECT_FALSE(answer["ok"].get<bool>()) << far << ": " << answer.dump();
        EXPECT_NE(answer.value("error", "").find("has no screen point"), std::string::npos) << answer.dump();
    }

    EXPECT_EQ(Send(R"({"cmd":"pointer","x":100,"y":250,"down":true})"), Json::parse(R"({"ok":true})"));
    EXPECT_FALSE(session->GetEngine().Input().State().held) << "the pointer moves from the next frame on";
    Send(R"({"cmd":"step","frames":1})");
    EXPECT_TRUE(session->GetEngine().Input().State().held);
    EXPECT_EQ(session->GetEngine().Input().State().position, glm::vec2(100.0f, 250.0f));
}

TEST_F(DriverTest, SignalsPageFromSinceWithoutLosingOrRepeatingAnEvent) {
    const std::uint64_t before = signals.NextIndex();
    std::vector<int> seen;
    // The first index wanted. Each answer's next is the first index not yet handed out, so passing
    // it back leaves no gap and repeats nothing.
    std::uint64_t since = before;
    // Read between raises, as a poller would: every event once, in order.
    for (int batch = 0; batch < 3; ++batch) {
        for (int i = 0; i < 2; ++i) {
            // The argument numbers the raises across batches: batch 1 sends 2 and 3.
            Send(
                Json{{"cmd", "raise"}, {"signal", "CoreGameSignals.OnTrade"}, {"arg", batch * 2 + i}}.dump());
        }
        const Json answer = Send(Json{{"cmd", "signals"}, {"since", since}}.dump());
        for (const Json& event : answer["events"]) {
            // Since seen grows by one for each event read, the expected index runs on from batch
            // to batch.
            EXPECT_EQ(event["index"], before + seen.size());
            EXPECT_EQ(event["signal"], "CoreGameSignals.OnTrade");
            seen.push_back(event["arg"].get<int>());
        }
        since = answer["next"].get<std::uint64_t>();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(since, before + 6);
    // Asking 50 past the end gives an empty list, and next comes back as the real end, so a reader
    // that ran ahead can resume from there.
    const Json ahead = Send(Json{{"cmd", "signals"}, {"since", since + 50}}.dump());
    EXPECT_EQ(ahead["events"], Json::array());
    EXPECT_EQ(ahead["next"], since);
}

TEST_F(DriverTest, RaiseCarriesEachArgumentTypeToTheTap) {
    // Leaves out whatever was recorded before this test's own raises.
    const std::uint64_t before = signals.NextIndex();
    Send(R"({"cmd":"raise","signal":"CoreGameSignals.OnSave"})");
    Send(R"({"cmd":"raise","signal":"CoreGameSignals.OnSpawnCoins","arg":4})");
    Send(R"({"cmd":"raise","signal":"UISignals.OnTimerIsOn","arg":true})");
    const Json events = Send(Json{{"cmd", "signals"}, {"since", before}}.dump())["events"];
    // Further events may follow, but the three raised here must stand first and side by side.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0]["signal"], "CoreGameSignals.OnSave");
    // A signal without an argument is recorded with a null one.
    EXPECT_EQ(events[0]["arg"], nullptr);
    EXPECT_EQ(events[1]["arg"], 4);
    EXPECT_EQ(events[2]["signal"], "UISignals.OnTimerIsOn");
    EXPECT_EQ(events[2]["arg"], true);
}

// A key holds one value of one type: writing text over the int 12 replaces it, and a single delete
// then removes the key altogether.
TEST_F(DriverTest, StoreSetReplacesTheTypeAndStoreListsIt) {
    Send(R"({"cmd":"store_set","key":"money","type":"int","value":12})");
    Send(R"({"cmd":"store_set","key":"ratio","type":"float","value":0.5})");
    Send(R"({"cmd":"store_set","key":"money","type":"text","value":"lots"})");
    const Json keys = Send(R"({"cmd":"store"})")["keys"];
    EXPECT_EQ(keys["money"], Json::parse(R"({"type":"text","value":"lots"})"));
    EXPECT_EQ(keys["ratio"], Json::parse(R"({"type":"float","value":0.5})"));
    EXPECT_EQ(Send(R"({"cmd":"store_delete","key":"money"})"), Json::parse(R"({"ok":true})"));
    EXPECT_FALSE(session->Store().HasKey("money"));
}

// From 12:00:00, advancing 90 seconds gives 12:01:30, and 60 frames add one more second. Advancing
// by 0 reads the clock without moving it, while set jumps straight to the given time.
TEST_F(DriverTest, TheWallClockMovesWithFramesAndOnCommand) {
    EXPECT_EQ(Send(R"({"cmd":"clock","advance":90})")["now"], "2026-01-01 12:01:30");
    Send(R"({"cmd":"step","frames":60})");
    EXPECT_EQ(Send(R"({"cmd":"clock","advance":0})")["now"], "2026-01-01 12:01:31");
    EXPECT_EQ(Send(R"({"cmd":"clock","set":"2027-06-30 23:59:59"})")["now"], "2027-06-30 23:59:59");
}

TEST_F(DriverTest, RegisteredSectionsReplaceTheNullOnesInPlace) {
    // Both sections are present from the start with null values, before anything has been
    // registered for them in this test.
    Json before = Send(R"({"cmd":"state"})");
    EXPECT_EQ(before["game"], nullptr);
    EXPECT_EQ(before["level"], nullptr);
    // A known name takes over the existing place, so game stays ahead of level; a new name such as
    // lives goes to the end.
    registry.AddStateSection("game", [](DriverContext&) { return Json{{"money", 7}}; });
    registry.AddStateSection("lives", [](DriverContext&) { return Json(3); });
    // The handler returns its own members only; the driver adds ok to them.
    registry.AddCommand("ping", [](const Request& request, DriverContext&) {
        return Json{{"echo", request.Text("text")}};
    });
    const Json after = Send(R"({"cmd":"state"})");
    std::vector<std::string> keys;
    for (const auto& [key, value] : after.items()) {
        keys.push_back(key);
    }
    // Compares the order of the keys and not just which ones there are.
    EXPECT_EQ(keys, (std::vector<std::string>{"ok", "frame", "time", "scene", "timeScale", "ui", "game",
                                              "level", "lives"}));
    EXPECT_EQ(after["game"]["money"], 7);
    EXPECT_EQ(after["lives"], 3);
    EXPECT_EQ(Send(R"({"cmd":"ping","text":"hi"})"), Json::parse(R"({"ok":true,"echo":"hi"})"));
}

// The quit line itself is answered with ok. Later lines still get an answer, but a refusal.
TEST_F(DriverTest, AfterQuitNoCommandRuns) {
    EXPECT_EQ(Send(R"({"cmd":"quit"})"), Json::parse(R"({"ok":true})"));
    EXPECT_TRUE(driver->HasQuit());
    // The engine quits along with the driver here, unlike after a fault inside a frame.
    EXPECT_TRUE(session->GetEngine().HasQuit());
    EXPECT_EQ(Send(R"({"cmd":"step","frames":1})")["ok"], false);
}

// A behaviour that throws from its frame hook, or from a routine it started (at its first
// resume, a frame after it began).
struct Faulty : Platform::Behaviour {
    // One flag chooses where the throw happens, so the two test cases differ in nothing else.
    explicit Faulty(bool routine) : fromRoutine(routine) {}
    bool fromRoutine;
    void OnActivate() override {
        if (fromRoutine) {
            StartRoutine(Fail());
        }
    }
    void OnFrame() override {
        if (!fromRoutine) {
            throw std::runtime_error("wagon table ran dry");
        }
    }
    Platform::Routine Fail() {
        // Suspends first, so that the exception comes out of a resume inside a frame and not out
        // of the call that started the routine.
        co_await Platform::NextFrame{};
        throw std::runtime_error("wagon table ran dry");
    }
};

struct FaultCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    bool fromRoutine;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by name
// instead of as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the same session fixture, so each fault source gets a fresh session of its
// own.
class DriverFaultTest : public DriverTest, public ::testing::WithParamInterface<FaultCase> {};

// The driver's exit code is non-zero exactly when Failed() (DriverMain).
TEST_P(DriverFaultTest, AnExceptionOutOfAFrameEndsTheSessionWithAnErrorNamingIt) {
    // A fault between frames leaves the game whole: refused, and the driver goes on.
    registry.AddCommand("fail", [](const Request&, DriverContext&) -> Json { throw std::runtime_error("no"); });
    const Json between = Send(R"({"cmd":"fail"})");
    EXPECT_EQ(between["ok"], false);
    // The fatal member marks an error that ends the session, so a plain refusal must not carry it.
    EXPECT_FALSE(between.contains("fatal"));
    EXPECT_FALSE(driver->HasQuit());

    ActiveScene().CreateObject("faulty").AddComponent<Faulty>(GetParam().fromRoutine);
    // Three frames leave room for both sources, as the routine has to begin before it can be
    // resumed and throw.
    const Json answer = Send(R"({"cmd":"step","frames":3})");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["fatal"], true);
    EXPECT_NE(answer["error"].get<std::string>().find("wagon table ran dry"), std::string::npos) << answer;
    EXPECT_TRUE(driver->Failed());
    EXPECT_TRUE(driver->HasQuit());
    EXPECT_FALSE(session->GetEngine().HasQuit()) << "no quit hooks or save on a half-run frame";
    // Even state, which runs no frames, is refused once a frame has failed.
    EXPECT_EQ(Send(R"({"cmd":"state"})")["ok"], false);
}

INSTANTIATE_TEST_SUITE_P(Sources, DriverFaultTest,
                         ::testing::Values(FaultCase{"FromAFrameHook", false},
                                           FaultCase{"FromARoutine", true}),
                         Testing::kNameOfCase);

}  // namespace
}  // namespace Tollmere::App
