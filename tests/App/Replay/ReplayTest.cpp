/*
 * Records runs of the game, plays them back and compares the state hash at the end, which must
 * match for the same inputs, seed and stored settings. Driver runs go through RecordDriver or
 * RecordDriverText, which feed text lines to RunDriver with a recorder attached; the pointer test
 * drives a GameSession itself. Read then loads the file, and PlayRecording or RunReplay plays it
 * with the fixture's own options, which carry no recorder. The last test edits a valid recording
 * one field at a time to check how it is refused.
 */
#include "App/Replay/ReplayRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "App/Bot/LevelSolution.h"
#include "App/Bot/RouteDrawing.h"
#include "App/Driver/DriverMain.h"
#include "App/Replay/InputRecording.h"
#include "App/Replay/StateHash.h"
#include "App/Window/LevelJump.h"
#include "Platform/Core/Scene.h"
#include "Platform/Store/SettingsStore.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Gives each test its own folder, named by process and test, with the data directory inside it, so
// settings stored by one test cannot reach another. _options is the shared base: tests copy it
// before adding a seed or a recorder, and replays use it as it stands.
class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = fs::path(::testing::TempDir()) /
                  ("replay-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        _options.content.directory = SourceContentDir();
        // Loading returns a list of errors, so an empty list is success. The assertion stops the
        // test here, before WinLines indexes levels[0].
        ASSERT_TRUE(Content::LoadGameContent(_options.content.directory, _options.content).empty());
        _options.dataDirectory = _folder / "data";
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path File(const std::string& name) const { return _folder / name; }

    // Runs the driver on `lines` with --record; returns what it answered.
    std::string RecordDriver(const std::vector<Json>& lines, const fs::path& recording,
                             std::uint64_t seed = 1) {
        std::string text;
        for (const Json& line : lines) {
            text += line.dump() + '\n';
        }
        return RecordDriverText(text, recording, seed);
    }

    // The same with the driver's input as raw bytes.
    std::string RecordDriverText(const std::string& lines, const fs::path& recording, std::uint64_t seed = 1,
                                 std::uintmax_t mostBytes = App::kLargestRecording, int exitCode = 0) {
        const fs::path input = File("input.txt");
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // open() reads the file below. Binary mode keeps them unchanged.
        std::ofstream(input, std::ios::binary) << lines;
        App::SessionOptions options = _options;
        options.seed = seed;
        // The recorder goes on the copy. On _options it would also be attached to every later
        // replay in the test.
        options.recorder = std::make_shared<App::InputRecorder>(recording, "driver", std::nullopt, mostBytes);
        const int fd = ::open(input.c_str(), O_RDONLY);
        std::FILE* answers = std::tmpfile();
        // `exitCode` is what the run should end with: 0 for a normal end, 1 when the recorder's
        // limit stops it.
        EXPECT_EQ(App::RunDriver(std::move(options), App::kDriverDefaultClock, fd, answers), exitCode);
        ::close(fd);
        // The driver leaves the file position at the end of its answers, so without the rewind the
        // loop would read nothing.
        std::rewind(answers);
        std::string text;
        for (int c = std::fgetc(answers); c != EOF; c = std::fgetc(answers)) {
            text += static_cast<char>(c);
        }
        std::fclose(answers);
        return text;
    }

    App::InputRecording Read(const fs::path& file) {
        std::string error;
        std::optional<App::InputRecording> recording = App::ReadRecording(file, error);
        EXPECT_TRUE(recording) << error;
        // A failed read is reported above and then yields an empty recording, so the caller goes
        // on to fail its own checks instead of dereferencing an empty optional.
        return recording.value_or(App::InputRecording{});
    }

    // Level 0 opened from the main screen, drawn with its shipped solution, won and left to
    // settle; then a burst of coins on the interface, whose flight the seed decides.
    std::vector<Json> WinLines() const {
        std::string error;
        const std::optional<App::LevelSolution> solution = App::ReadLevelSolution(
            App::SolutionFileOf(_options.content.directory, _options.content.levels[0].file), error);
        EXPECT_TRUE(solution) << error;
        // The order matters: the level is selected first, then scene 2 is loaded, and 60 frames
        // pass before the first route is drawn.
        std::vector<Json> lines{{{"cmd", "step"}, {"frames", 120}},
                                {{"cmd", "raise"}, {"signal", "CoreGameSignals.OnSelectLevel"}, {"arg", 0}},
                                {{"cmd", "raise"}, {"signal", "CoreGameSignals.OnLevelLoad"}, {"arg", 2}},
                                {{"cmd", "step"}, {"frames", 60}}};
        for (const App::LevelSolution::Route& route : solution->routes) {
            Json path = Json::array();
            for (const glm::vec2 point : route.path) {
                path.push_back({point.x, point.y});
            }
            lines.push_back({{"cmd", "draw"}, {"train", route.train}, {"path", path}});
        }
        lines.push_back({{"cmd", "step"}, {"frames", 200}});
        // The driver's answer to this line lists the raised signals, which is where the test finds
        // OnLevelWin.
        lines.push_back({{"cmd", "signals"}, {"since", 0}});
        return lines;
    }

    App::SessionOptions _options;
    fs::path _folder;
};

TEST_F(Replay, ARecordedDriverWinReplaysToTheSameHashAndAChangedSeedChangesIt) {
    std::vector<Json> lines = WinLines();
    // Back on the main screen, coins fly in from places the random numbers pick.
    lines.push_back({{"cmd", "raise"}, {"signal", "CoreGameSignals.OnLevelLoad"}, {"arg", 1}});
    lines.push_back({{"cmd", "step"}, {"frames", 90}});
    lines.push_back({{"cmd", "raise"}, {"signal", "CoreGameSignals.OnSpawnCoins"}, {"arg", 5}});
    lines.push_back({{"cmd", "step"}, {"frames", 10}});
    lines.push_back({{"cmd", "quit"}});
    const std::string answers = RecordDriver(lines, File("win.json"));
    ASSERT_NE(answers.find("CoreGameSignals.OnLevelWin"), std::string::npos)
        << "the recorded run did not win";

    const App::InputRecording recording = Read(File("win.json"));
    EXPECT_EQ(recording.mode, "driver");
    // Every accepted line is an input, including the steps, the signals query and the final quit.
    EXPECT_EQ(recording.inputs.size(), lines.size());
    // An input is stamped with the frames already run when it arrives: the first line steps 120
    // frames, so the raise after it stands at frame 120.
    EXPECT_EQ(recording.inputs[1].frame, 120u);
    const App::ReplayOutcome again = App::PlayRecording(_options, recording);
    EXPECT_TRUE(again.played) << again.problem;
    EXPECT_EQ(again.frames, recording.frames);
    EXPECT_EQ(again.hash, recording.hash);
    // RunReplay returns 0 when the replay ends on the recorded hash, 1 when it ends on another,
    // and 2 when the file cannot be read as a recording.
    EXPECT_EQ(App::RunReplay(_options, File("win.json")), 0);

    // Only the seed changes; the copy keeps the old hash, so the file written from it is valid but
    // describes a different ending, and RunReplay gives 1 and not 2.
    App::InputRecording otherSeed = recording;
    otherSeed.seed = 2;
    EXPECT_NE(App::PlayRecording(_options, otherSeed).hash, recording.hash);
    // And the command says so.
    std::ofstream(File("other-seed.json")) << App::RecordingToJson(otherSeed);
    EXPECT_EQ(App::RunReplay(_options, File("other-seed.json")), 1);
}

// A byte that is not UTF-8 on a driver line or in a saved text once ended the run with an
// exception and left the recording empty: the line is refused where it comes in, the text is
// kept byte for byte, and an earlier recording at the path is replaced only by a whole one.
TEST_F(Replay, TextsThatAreNotUtf8AreRefusedOnADriverLineAndKeptByteForByteFromTheStore) {
    // In UTF-8, 0xe9 opens a three-byte sequence, so at the end of a text it is incomplete; 0xff
    // and 0xfe below can never occur.
    const std::string latin1("caf\xe9", 4);
    const std::string oddKey("\xff\xfekey", 5);
    {
        // The inner block closes this store before the driver opens the same data directory. The
        // flush puts both values on disk, from where they enter the recording.
        Platform::Log log;
        auto store = Platform::SettingsStore::Open(_options.dataDirectory, log);
        store->SetString("name", latin1);
        store->SetInt(oddKey, 7);
        ASSERT_TRUE(store->Flush());
    }
    const fs::path file = File("odd.json");
    std::ofstream(file) << "an earlier recording";
    // Of the four lines, the second has a bad byte before its JSON and the third has one inside a
    // string. Both must be refused without ending the run, leaving step and quit as the two
    // recorded inputs.
    const std::string answers = RecordDriverText(
        "{\"cmd\":\"step\",\"frames\":3}\n\xff{\"cmd\":\"state\"}\n{\"cmd\":\"store_get\",\"key\":\"\xc3\"}\n"
        "{\"cmd\":\"quit\"}\n",
        file);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), '\n'), 5) << answers;
    std::size_t refusals = 0;
    for (std::size_t at = answers.find("not UTF-8"); at != std::string::npos;
         at = answers.find("not UTF-8", at + 1)) {
        ++refusals;
    }
    EXPECT_EQ(refusals, 2u) << answers;

    const App::InputRecording recording = Read(file);
    EXPECT_EQ(recording.inputs.size(), 2u) << "the refused lines are not part of the run";
    ASSERT_TRUE(recording.store.contains("name"));
    // The comparison is on raw bytes, so a replacement character or a dropped byte would fail it.
    EXPECT_EQ(recording.store.at("name").textValue, latin1);
    ASSERT_TRUE(recording.store.contains(oddKey));
    EXPECT_EQ(recording.store.at(oddKey).intValue, 7);
    EXPECT_EQ(App::RunReplay(_options, file), 0);
}

// The recorder once wrote files larger than a replay reads: it stops the driver before the line
// that would pass the limit, and what it wrote is a whole recording that replays.
TEST_F(Replay, TheRecorderStopsTheDriverAtTheLimitAReplayReadsAndTheRecordingStillPlays) {
    std::string lines;
    for (int i = 0; i < 400; ++i) {
        lines += "{\"cmd\":\"step\",\"frames\":1}\n";
    }
    // Far too small for 400 inputs at any encoding that keeps each one's command and frame, so the
    // limit is certain to be reached before the lines run out.
    constexpr std::uintmax_t kLimit = 4000;
    const fs::path file = File("limited.json");
    const std::string answers = RecordDriverText(lines, file, 1, kLimit, 1);
    EXPECT_NE(answers.find("reached 4000 bytes"), std::string::npos) << answers;
    EXPECT_LE(fs::file_size(file), kLimit);
    const App::InputRecording recording = Read(file);
    EXPECT_GT(recording.inputs.size(), 20u);
    EXPECT_LT(recording.inputs.size(), 400u);
    // Each line steps one frame, so equal counts show that the line which would have passed the
    // limit was neither run nor recorded.
    EXPECT_EQ(recording.frames, recording.inputs.size());
    EXPECT_EQ(App::RunReplay(_options, file), 0);
}

// What the window records is the pointer as the window feeds it, the screen size and --level:
// a finger drawing the level's route replays to the same board.
TEST_F(Replay, ARecordedPointerWinReplaysToTheSameHash) {
    const fs::path file = File("window.json");
    App::SessionOptions options = _options;
    // The 0 is the starting level that the recording carries; driver runs pass nullopt there.
    options.recorder = std::make_shared<App::InputRecorder>(file, "window", 0);
    bool won = false;
    // The tap writes to `won` by reference, so `won` is declared outside the block that holds the
    // session.
    options.raiseTap = [&won](std::string_view signal, const Platform::SignalArgument&) {
        won = won || signal == "CoreGameSignals.OnLevelWin";
    };
    std::uint64_t recordedHash = 0;
    {
        // The recorded session lives only in this block and is gone before the replay builds its
        // own.
        App::GameSession session(options);
        App::LevelJump jump(0);
        for (int frame = 0; frame < 240; ++frame) {
            // The jump is updated before each frame, since it moves towards level 0 over several
            // frames and not in one call.
            jump.Update(session);
            session.RunFrames(1);
        }
        std::string error;
        const std::optional<App::LevelSolution> solution = App::ReadLevelSolution(
            App::SolutionFileOf(_options.content.directory, _options.content.levels[0].file), error);
        ASSERT_TRUE(solution) << error;
        Platform::Scene* scene = session.GetEngine().ActiveScene();
        ASSERT_NE(scene, nullptr);
        for (const App::LevelSolution::Route& route : solution->routes) {
            for (auto* train : scene->FindComponents<Scripts::Controllers::VehicleController>()) {
                if (train->trainID == route.train) {
                    // The stroke is drawn from where the locomotive stands now, not from the first
                    // point of the route. It must finish, or the recording would hold a partial
                    // drawing.
                    ASSERT_TRUE(
                        App::DrawRouteWithPointer(session, train->GetLocomotive()->Position(), route.path)
                            .finished);
                }
            }
        }
        session.RunFrames(200);
        // Quit comes before FinishRecording, and the hash is taken while the session still exists.
        // No frame may run in between, or this hash would no longer be the one in the file.
        session.Quit();
        std::string writeError;
        ASSERT_TRUE(session.FinishRecording(writeError)) << writeError;
        recordedHash = App::StateHash(session);
    }
    ASSERT_TRUE(won) << "the recorded run did not win";
    const App::InputRecording recording = Read(file);
    EXPECT_EQ(recording.hash, recordedHash);
    EXPECT_EQ(recording.level, 0);
    ASSERT_FALSE(recording.inputs.empty());
    // The screen size has to precede the first pointer input, because a replay feeds the inputs in
    // their recorded order.
    EXPECT_EQ(recording.inputs.front().kind, App::RecordedInput::Kind::Screen);
    std::size_t pointerFeeds = 0;
    for (const App::RecordedInput& input : recording.inputs) {
        pointerFeeds += input.kind == App::RecordedInput::Kind::Pointer ? 1 : 0;
    }
    EXPECT_GT(pointerFeeds, 10u);

    const App::ReplayOutcome replayed = App::PlayRecording(_options, recording);
    EXPECT_TRUE(replayed.played) << replayed.problem;
    EXPECT_EQ(replayed.frames, recording.frames);
    EXPECT_EQ(replayed.hash, recording.hash);
}

TEST_F(Replay, RecordingFilesThatCannotBePlayedAreRefusedWithTheFieldAtFault) {
    // The valid text that every case starts from. Its hash matches no real run, so it is only read
    // here, never replayed.
    const std::string good = R"({"recording":1,"mode":"window","seed":"1","clock":5,"store":[],)"
                             R"("inputs":[{"frame":3,"pointer":[1,2],"down":true}],"frames":9,)"
                             R"("hash":"0x0000000000000001"})";
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        std::string expected;
    };
    // Each case replaces the first occurrence of `from` with `to` and names what the error must
    // contain, mostly the JSON pointer of the bad field. For example, a screen input at frame 4
    // placed before the pointer input at frame 3 makes the second input go back in time, hence
    // /inputs/1/frame; "frames":2 is less than the last input's frame 3, hence /frames.
    const std::vector<Case> cases = {
        {"not JSON", "{", "[", "is not valid JSON"},
        {"another version", R"("recording":1)", R"("recording":2)", "/recording"},
        {"unknown mode", R"("window")", R"("tv")", "/mode"},
        {"seed as a number", R"("seed":"1")", R"("seed":1)", "/seed"},
        {"seed not digits", R"("seed":"1")", R"("seed":"1x")", "/seed"},
        {"inputs going back in time", R"([{"frame":3,)", R"([{"frame":4,"screen":[5,5]},{"frame":3,)",
         "/inputs/1/frame"},
        {"pointer off any screen", "[1,2]", "[1e300,2]", "/inputs/0/pointer/0"},
        {"input of no kind", R"("pointer":[1,2],"down":true)", R"("key":"a")", "/inputs/0"},
        {"store of a bad type", R"("store":[])", R"("store":[{"key":"money","type":"big","value":1}])",
         "/store/0/type"},
        {"frames before the last input", R"("frames":9)", R"("frames":2)", "/frames"},
        {"short hash", R"("0x0000000000000001")", R"("0x1")", "/hash"},
        {"no hash", R"(,"hash":"0x0000000000000001")", "", "/hash: is missing"},
    };
    for (const Case& c : cases) {
        std::string text = good;
        const std::size_t at = text.find(c.from);
        // Without this check, a case whose `from` no longer occurs in the valid text would reach
        // replace() with npos, which throws.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        std::ofstream(File("bad.json"), std::ios::trunc) << text;
        std::string error;
        EXPECT_FALSE(App::ReadRecording(File("bad.json"), error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        // The error must name the file as well as the field.
        EXPECT_NE(error.find("bad.json"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(App::RunReplay(_options, File("bad.json")), 2) << c.what;
    }
    std::string error;
    EXPECT_FALSE(App::ReadRecording(File("missing.json"), error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    std::ofstream(File("good.json")) << good;
    // The unedited text must be accepted; otherwise the cases above could be refused for a reason
    // they all share.
    EXPECT_TRUE(App::ReadRecording(File("good.json"), error)) << error;
}

}  // namespace
}  // namespace Tollmere::Testing
