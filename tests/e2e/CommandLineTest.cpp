#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sys/stat.h>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "Platform/Services/Log.h"
#include "Platform/Store/SettingsStore.h"
#include "Support/SourcePaths.h"

#if defined(__SANITIZE_ADDRESS__) || defined(TOLLMERE_SANITIZE_BUILD)
// Only the screenshot test at the end looks at this. The others run under the sanitizers too.
#define TOLLMERE_SKIP_CHILD_RENDERING 1
#endif

namespace Tollmere::Testing {
namespace {

namespace fs = std::filesystem;

// The result of one finished run. An exitCode of -1 means that it could not be started or did not
// exit normally.
struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// `limitSeconds`: the game is killed after that long, so a run that hangs fails the test instead.
// `environment`: a command put before the game's, such as "env -u DISPLAY".
Outcome RunTollmere(const std::vector<std::string>& arguments, const fs::path& workingDirectory,
                    int limitSeconds = 0, const std::string& environment = "") {
    std::string command = "cd '" + workingDirectory.string() + "' && " + environment + " " +
                          (limitSeconds > 0 ? "timeout -s KILL " + std::to_string(limitSeconds) + " " : "") +
                          "'" + GameBinary() + "'";
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    command += " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "could not start " << command;
        return outcome;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        outcome.output += buffer.data();
    }
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Each refused command line stops at once with one short sentence that names the option, and
// leaves nothing behind: not a frame is run, not a file is written.
TEST(CommandLine, EveryBadOptionIsAShortSentenceAndANonZeroExit) {
    TemporaryDirectory folder;
    const std::string content = SourceContentDir();
    struct Case {
        std::vector<std::string> arguments;
        const char* sentence;  // a part of the output
    };
    const Case cases[] = {
        {{"--headless", "--frames", "18446744073709551616"},
         "--frames takes a whole number from 0 to 1000000000"},
        {{"--headless", "--frames", "abc"}, "not \"abc\""},
        {{"--headless", "--frames", "-5"}, "not \"-5\""},
        {{"--headless", "--frames", "1.5"}, "not \"1.5\""},
        {{"--headless", "--level", "999"},
         "--level takes a whole number from 1 to 100; 999 is out of that range"},
        {{"--headless", "--level", "0"},
         "--level takes a whole number from 1 to 100; 0 is out of that range"},
        {{"--level", "2147483647"}, "--level takes a whole number from 1 to 100"},
        {{"--frames", "10"}, "--frames needs --headless"},
        {{"--headless", "--frames", "1", "--data-dir", ""}, "--data-dir needs a folder"},
        {{"--headless", "--frames", "1", "--content", ""}, "--content needs a folder"},
        {{"--headless", "--frames", "1", "driver"}, "--headless has no meaning with \"driver\""},
        {{"--level", "3", "check-levels"}, "--level has no meaning with \"check-levels\""},
        {{"check-levels", "--most-plays", "5"}, "options of the bot; give --bot too"},
        {{"check-levels", "--bot", "--most-plays", "0"}, "--most-plays takes a whole number from 1"},
        {{"check-levels", "--bot", "--routes-out", ""}, "--routes-out needs a folder"},
        {{"driver", "--seed", "99999999999999999999999"}, "--seed takes a whole number"},
        {{"screenshot", "--scene", "2", "--level", "101", "--out", "x.png"},
         "--level takes a whole number from 1 to 100"},
        {{"screenshot", "--scene", "1", "--width", "0", "--out", "x.png"},
         "--width takes a whole number from 1"},
        {{"screenshot", "--scene", "1", "--out", "x.png", "--clock", "2026-13-01 12:00:00"},
         "--clock takes a local date and time written yyyy-MM-dd HH:mm:ss"},
        {{"demo", "menu-template", "--frames", "5"}, "--frames needs --headless"},
        {{"soak"}, "soak needs --levels N"},
        {{"soak", "--levels", "0"},
         "--levels takes a whole number from 1 to 1000000; 0 is out of that range"},
        {{"soak", "--levels", "-40"}, "not \"-40\""},
        {{"soak", "--levels", "99999999999999999999"}, "--levels takes a whole number from 1 to 1000000"},
        {{"soak", "--levels", "10", "--check-fresh", "11"},
         "--check-fresh takes a whole number from 0 to 10"},
        {{"soak", "--fresh-level", "no-such-snapshot.json"}, "no-such-snapshot.json: cannot be read"},
        // Found by the command-line library itself: the same one sentence and code 2.
        {{"--bogus"}, "not expected: --bogus."},
        {{"-v"}, "not expected: -v."},
        {{"check-levels", "extra"}, "not expected: extra."},
        {{"--headless", "--frames"}, "--frames"},
        {{"screenshot", "--out", "x.png"}, "--scene is required."},
        {{"replay"}, "file is required."},
        {{"demo", "nonsense"}, "nonsense"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        if (std::find(arguments.begin(), arguments.end(), "--content") == arguments.end() &&
            std::find(arguments.begin(), arguments.end(), "driver") == arguments.end()) {
            arguments.insert(arguments.begin(), {"--content", content});
        }
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += " " + argument;
        }
        const Outcome outcome = RunTollmere(arguments, folder.Path());
        EXPECT_EQ(outcome.exitCode, 2) << shown << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.sentence), std::string::npos) << shown << ": " << outcome.output;
        EXPECT_LT(outcome.output.size(), 300u) << shown << ": " << outcome.output;
        EXPECT_TRUE(fs::is_empty(folder.Path())) << shown << ": wrote into the working folder";
    }
}

// A pipe where the game expects a file once blocked it until a signal, and a link to a device
// was read until memory ran out: every file read or written is refused unless it is a regular
// file (or, for output, absent), and a recording larger than a replay reads is refused unread.
TEST(CommandLine, SpecialFilesAndOversizedOnesAreRefusedWithoutWaiting) {
    TemporaryDirectory folder;
    const fs::path pipe = folder.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path huge = folder.Path() / "huge.json";
    std::ofstream(huge).close();
    fs::resize_file(huge, 257ull * 1024 * 1024);  // sparse: costs no disk
    const auto contentWith = [&](const std::string& name, const std::function<void(const fs::path&)>& spoil) {
        const fs::path copy = folder.Path() / name;
        fs::copy(SourceContentDir(), copy, fs::copy_options::recursive);
        spoil(copy);
        return copy.string();
    };
    const std::string pipedGame = contentWith("piped-game", [](const fs::path& copy) {
        fs::remove(copy / "game.json");
        mkfifo((copy / "game.json").c_str(), 0600);
    });
    const std::string endlessGame = contentWith("endless-game", [](const fs::path& copy) {
        fs::remove(copy / "game.json");
        fs::create_symlink("/dev/zero", copy / "game.json");
    });
    const std::string pipedSolution = contentWith("piped-solution", [](const fs::path& copy) {
        fs::remove(copy / "solutions" / "levels" / "001.json");
        mkfifo((copy / "solutions" / "levels" / "001.json").c_str(), 0600);
    });
    const std::string content = SourceContentDir();
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        const char* sentence;
    };
    const Case cases[] = {
        {{"replay", pipe.string(), "--content", content}, 2, "pipe: is not a regular file"},
        {{"replay", huge.string(), "--content", content}, 2, "more than the 268435456 bytes"},
        {{"soak", "--fresh-level", pipe.string(), "--content", content}, 2, "pipe: is not a regular file"},
        {{"driver", "--record", pipe.string(), "--content", content}, 2, "--record: "},
        {{"screenshot", "--scene", "1", "--out", pipe.string(), "--content", content}, 2, "--out: "},
        {{"check-levels", "--content", pipedGame}, 2, "game.json: (whole file): is not a regular file"},
        {{"check-levels", "--content", endlessGame}, 2, "game.json: (whole file): is not a regular file"},
        {{"check-levels", "--content", pipedSolution}, 1, "001.json: is not a regular file"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += " " + argument;
        }
        const Outcome outcome = RunTollmere(c.arguments, folder.Path(), 60);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << shown << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.sentence), std::string::npos) << shown << ": " << outcome.output;
    }
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo) << "the pipe was replaced";
}

// The demo takes the options every mode takes, and keeps its store where --data-dir says.
TEST(CommandLine, TheDemoTakesADataAndAContentFolder) {
    TemporaryDirectory data;
    const Outcome run = RunTollmere({"demo", "menu-template", "--headless", "--frames", "3", "--data-dir",
                                     data.Path().string(), "--content", SourceContentDir()},
                                    data.Path());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(data.Path() / Platform::SettingsStore::kFileName)) << run.output;
}

// A level designer's --level opens that level, and it stays the current level: the main
// screen's first save must not put back the level saved before.
// --level counts as the level list does: --level 5 is the list's "5", the level index 4.
TEST(CommandLine, LevelOpensThatLevelAndKeepsItCurrent) {
    TemporaryDirectory data;
    const Outcome run = RunTollmere({"--headless", "--level", "5", "--frames", "30", "--data-dir",
                                     data.Path().string(), "--content", SourceContentDir()},
                                    data.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Platform::Log log;
    const auto store = Platform::SettingsStore::Open(data.Path(), log);
    EXPECT_EQ(store->GetInt("currentLevel", -1), 4);
}

// The game's log lines go to the data folder's log file; stderr stays quiet unless --verbose.
TEST(CommandLine, LogLinesGoToTheLogFileAndToStderrOnlyWhenVerbose) {
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        TemporaryDirectory data;
        std::vector<std::string> arguments = {"--headless",      "--frames",           "30",
                                              "--data-dir",      data.Path().string(), "--content",
                                              SourceContentDir()};
        if (verbose) {
            arguments.push_back("--verbose");
        }
        const Outcome run = RunTollmere(arguments, data.Path());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("Scene 0 loaded."), verbose ? 0u : std::string::npos) << run.output;
        std::ifstream file(data.Path() / "tollmere.log");
        const std::string logged((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(logged.find("Scene 0 loaded.\n"), std::string::npos) << logged;
        EXPECT_NE(logged.find("income Per Min "), std::string::npos) << logged;
    }
}

// The first thing said without a display is the game's own sentence, not a library's.
TEST(CommandLine, WithoutADisplayTheGamesNoticeComesFirst) {
    TemporaryDirectory data;
    const Outcome run =
        RunTollmere({"--data-dir", data.Path().string(), "--content", SourceContentDir()}, data.Path(), 0,
                    "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_EQ(run.output.rfind("No display was found for the window", 0), 0u) << run.output;
}

// A picture that cannot be written says why before any frame is played.
TEST(CommandLine, AScreenshotIntoAMissingFolderSaysSo) {
    TemporaryDirectory folder;
    const fs::path out = folder.Path() / "no-such-folder" / "shot.png";
    const Outcome run =
        RunTollmere({"screenshot", "--scene", "1", "--out", out.string(), "--content", SourceContentDir()},
                    folder.Path());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(
        run.output.find("its folder " + (folder.Path() / "no-such-folder").string() + " does not exist"),
        std::string::npos)
        << run.output;
}

// A picture of a countdown or a day must come out the same on every run: --clock gives the
// screenshot a clock of its own, which its commands can move; without it the real clock runs
// and cannot be moved.
TEST(CommandLine, AScreenshotOnItsOwnClockCanHaveThatClockMoved) {
#ifdef TOLLMERE_SKIP_CHILD_RENDERING
    GTEST_SKIP() << "the sanitizer build does not run the GL driver in a child";
#endif
    TemporaryDirectory folder;
    const fs::path commands = folder.Path() / "later.jsonl";
    std::ofstream(commands) << R"({"cmd":"clock","advance":3600})" << "\n";
    const std::vector<std::string> shot = {"screenshot", "--scene",   "1", "--frames", "1", "--commands",
                                           commands.string(), "--content", SourceContentDir()};
    std::vector<std::string> ownClock = shot;
    ownClock.insert(ownClock.end(), {"--out", (folder.Path() / "own.png").string(), "--clock", "2026-03-01 09:30:00"});
    const Outcome onItsOwn = RunTollmere(ownClock, folder.Path(), 60, "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(onItsOwn.exitCode, 0) << onItsOwn.output;
    EXPECT_TRUE(fs::exists(folder.Path() / "own.png"));

    std::vector<std::string> realClock = shot;
    realClock.insert(realClock.end(), {"--out", (folder.Path() / "real.png").string()});
    const Outcome onTheReal = RunTollmere(realClock, folder.Path(), 60, "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(onTheReal.exitCode, 4) << onTheReal.output;
    EXPECT_NE(onTheReal.output.find("system clock"), std::string::npos) << onTheReal.output;
}

// The window, the screenshot and a headless run without --frames all end the same way on
// SIGINT or SIGTERM: the frame finishes, the quit hooks run and the store is flushed.
TEST(StopSignals, HeadlessWithoutFramesRunsUntilASignalThenQuitsProperly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        TemporaryDirectory data;
        DriverProcess game(
            {"--headless", "--verbose", "--data-dir", data.Path().string(), "--content", SourceContentDir()},
            DriverProcess::Reads::StandardError);
        // --verbose echoes the log on stderr; the main screen is up once the switch to it is logged.
        std::optional<std::string> line;
        while ((line = game.ReadLine()) &&
               line->find("Switched from scene 0 to scene 1") == std::string::npos) {
        }
        ASSERT_TRUE(line) << "the main screen never came";
        signal == SIGTERM ? game.Terminate() : game.Interrupt();
        EXPECT_EQ(game.Wait(), 0) << strsignal(signal);
        // The switches' defaults are set in memory at start and only a proper quit writes them.
        Platform::Log log;
        const auto store = Platform::SettingsStore::Open(data.Path(), log);
        EXPECT_TRUE(store->HasKey("music_on")) << strsignal(signal) << ": the store was not flushed";
    }
}

// Every mode with work to finish once ran on through SIGTERM (a replay of a billion frames, the
// bot's level check, the soak's search and fresh check) and said it had passed: each stops at
// its next frame or play, says so, and exits with the stop code.
TEST(StopSignals, EveryModeWithWorkToFinishStopsAtTheNextFrameOrPlayAndSaysSo) {
    TemporaryDirectory folder;
    const std::string content = SourceContentDir();
    const fs::path endless = folder.Path() / "endless.json";
    std::ofstream(endless) << R"({"recording":1,"mode":"window","seed":"1","clock":0,"store":[],"inputs":[],)"
                           << R"("frames":1000000000,"hash":"0x0000000000000000"})";
    const fs::path longStep = folder.Path() / "long-step.json";
    std::ofstream(longStep) << R"({"recording":1,"mode":"driver","seed":"1","clock":0,"store":[],"inputs":[)"
                            << R"({"frame":0,"driver":"{\"cmd\":\"step\",\"frames\":1000000}"}],)"
                            << R"("frames":1000000,"hash":"0x0000000000000000"})";
    struct Case {
        std::vector<std::string> arguments;
        DriverProcess::Reads reads;
        const char* busy;  // a line it prints once it is at the work to stop; empty: none
        const char* stopped;
    };
    const Case cases[] = {
        {{"replay", endless.string()}, DriverProcess::Reads::StandardError, "", "stopped by SIGTERM after"},
        {{"replay", longStep.string()}, DriverProcess::Reads::StandardError, "", "stopped by SIGTERM after"},
        // --verbose: the scene switch it waits for is a log line, on stderr only when asked.
        {{"--headless", "--verbose", "--frames", "1000000000", "--data-dir",
          (folder.Path() / "data").string()},
         DriverProcess::Reads::StandardError,
         "Switched from scene 0 to scene 1",
         "Stopped by SIGTERM after"},
        {{"check-levels", "--bot"},
         DriverProcess::Reads::StandardOutput,
         "level 0 ",
         "Stopped by SIGTERM after"},
        {{"soak", "--levels", "3"},
         DriverProcess::Reads::StandardOutput,
         "soak: 3 levels",
         "soak: stopped by SIGTERM during the bot's search"},
        {{"soak", "--levels", "6", "--check-fresh-all"},
         DriverProcess::Reads::StandardOutput,
         "soak: resident memory",
         "soak: stopped by SIGTERM during the fresh check"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--content", content});
        const std::string shown = arguments.front() + " " + arguments[1];
        DriverProcess game(arguments, c.reads);
        ASSERT_TRUE(game.WaitForHandlerOf(SIGTERM)) << shown;
        std::string seen;
        std::optional<std::string> line;
        if (*c.busy != '\0') {
            while ((line = game.ReadLine()) && line->find(c.busy) == std::string::npos) {
                seen += *line + "\n";
            }
            ASSERT_TRUE(line) << shown << ": never came to its work:\n" << seen;
        }
        game.Terminate();
        while ((line = game.ReadLine()) && line->find(c.stopped) == std::string::npos) {
            seen += *line + "\n";
        }
        EXPECT_TRUE(line) << shown << ": no word of the stop:\n" << seen;
        while ((line = game.ReadLine())) {
            EXPECT_EQ(line->find("passed"), std::string::npos) << shown << ": " << *line;
        }
        EXPECT_EQ(game.Wait(), 6) << shown;
    }
}

TEST(StopSignals, AScreenshotThatIsStoppedQuitsProperlyAndWritesNothing) {
#ifdef TOLLMERE_SKIP_CHILD_RENDERING
    GTEST_SKIP() << "the sanitizer build does not run the GL driver in a child";
#endif
    TemporaryDirectory folder;
    const fs::path picture = folder.Path() / "shot.png";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DriverProcess shot(
        {"screenshot", "--verbose", "--scene", "1", "--frames", "100000000", "--out", picture.string(),
         "--data-dir", (folder.Path() / "data").string(), "--content", SourceContentDir()},
        DriverProcess::Reads::StandardError);
    std::optional<std::string> line;
    while ((line = shot.ReadLine()) && line->find("Switched from scene 0 to scene 1") == std::string::npos) {
    }
    ASSERT_TRUE(line) << "the main screen never came";
    shot.Terminate();
    while ((line = shot.ReadLine()) && line->find("Stopped by SIGTERM") == std::string::npos) {
    }
    EXPECT_TRUE(line) << "no word of the stop";
    EXPECT_EQ(shot.Wait(), 6);
    EXPECT_FALSE(fs::exists(picture));
    Platform::Log log;
    EXPECT_TRUE(Platform::SettingsStore::Open(folder.Path() / "data", log)->HasKey("music_on"));
}

}  // namespace
}  // namespace Tollmere::Testing
