#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "App/Bot/LevelBot.h"
#include "App/Bot/LevelChecker.h"
#include "App/CommandLineNumber.h"
#include "App/DataDirectory.h"
#include "App/Driver/DriverMain.h"
#include "App/Generator/GenerateLevelsCommand.h"
#include "App/HeadlessRun.h"
#include "App/LevelStats/LevelStatsCommand.h"
#include "App/Replay/InputRecording.h"
#include "App/Replay/ReplayRun.h"
#include "App/Soak/SoakRun.h"
#include "App/StopSignals.h"
#include "App/Window/ScreenshotCommand.h"
#include "App/Window/WindowRun.h"
#include "Content/GameContent.h"
#include "Scripts/Objects/GameLimits.h"

using namespace Tollmere;

namespace {

// About 193 days of play at 60 frames a second: any run a person means to ask for.
constexpr std::uint64_t kMaxFrames = 1'000'000'000;
// Far beyond what a soak is run for, a few days of levels.
constexpr std::uint64_t kMostSoakLevels = 1'000'000;
// Beyond what a GL driver renders offscreen.
constexpr std::uint64_t kMaxPictureSide = 16384;

int CommandLineError(const std::string& sentence) {
    std::fprintf(stderr, "tollmere: %s\nRun with --help for more information.\n", sentence.c_str());
    return 2;
}

// The number an option holds, checked; `error` is set when it holds none.
template <class Number>
bool ReadNumber(const std::optional<std::string>& text, const char* option, std::uint64_t minimum,
                std::uint64_t maximum, Number& out, std::string& error) {
    if (!text || !error.empty()) {
        return true;
    }
    const std::optional<std::uint64_t> value =
        App::ParseCommandLineNumber(option, *text, minimum, maximum, error);
    if (!value) {
        return false;
    }
    out = static_cast<Number>(*value);
    return true;
}

bool Given(const CLI::App& app, const char* option) {
    const CLI::Option* found = app.get_option_no_throw(option);
    return found != nullptr && found->count() > 0;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, before SDL starts: every mode quits properly on SIGINT and SIGTERM.
    App::StopSignals::Install();

    CLI::App cli{"Tollmere: draw the trains' routes, deliver the passengers, run the station."};
    cli.set_version_flag("--version", "tollmere 0.1");

    // Numbers are taken as text and checked by ParseCommandLineNumber, so that a bad one gets a
    // short sentence and a huge one cannot wrap.
    bool headless = false;
    std::optional<std::string> framesText;
    std::optional<std::string> dataDirectory;
    std::optional<std::string> contentDirectory;
    std::optional<std::string> seedText;
    std::optional<std::string> levelText;
    cli.add_flag("--headless", headless, "Run without window or sound, in fixed 1/60 s frames");
    cli.add_option("--frames", framesText,
                   "With --headless: the number of frames to run, then quit (without it: run in real "
                   "time until SIGINT or SIGTERM)");
    cli.add_option("--data-dir", dataDirectory,
                   "Where the saved progress lives (default: $XDG_DATA_HOME/tollmere)");
    cli.add_option("--content", contentDirectory, "The content folder (default: beside the binary)");
    cli.add_option("--seed", seedText, "Seed of the random number generator");
    std::optional<std::string> recordFile;
    cli.add_option("--record", recordFile,
                   "In the window: write every input with its frame, the seed and the start clock to "
                   "this file, for tollmere replay");
    bool exitAfterFirstFrame = false;
    cli.add_option("--level", levelText, "Open this level (its index, 0 to 99) straight away");
    // Hidden: for start-up timing.
    cli.add_flag("--exit-after-first-frame", exitAfterFirstFrame, "Quit once the main screen is first drawn")
        ->group("");

    App::ScreenshotOptions shot;
    std::optional<std::string> shotLevel;
    std::optional<std::string> shotFrames;
    std::optional<std::string> shotWidth;
    std::optional<std::string> shotHeight;
    CLI::App* screenshot =
        cli.add_subcommand("screenshot", "Render a scene after some frames into a PNG, offscreen");
    screenshot
        ->add_option("--scene", shot.scene,
                     "The scene: 0, 1 (main screen), 2 (a level) or menu-template (that demo)")
        ->required();
    screenshot->add_option("--level", shotLevel, "With --scene 2: the level index, 0 to 99");
    screenshot->add_option("--frames", shotFrames, "Frames to run in the scene before drawing");
    screenshot->add_option("--width", shotWidth, "Picture width in pixels");
    screenshot->add_option("--height", shotHeight, "Picture height in pixels");
    screenshot->add_option("--out", shot.output, "The PNG file to write")->required();
    screenshot->add_option("--data-dir", dataDirectory,
                           "Use and keep this saved progress (default: none is kept)");
    screenshot->add_option("--content", contentDirectory, "The content folder (default: beside the binary)");
    screenshot->add_flag("--report", shot.report, "Print what was drawn as JSON")->group("");

    std::string driverClock{App::kDriverDefaultClock};
    CLI::App* driver = cli.add_subcommand(
        "driver", "Automation: JSON commands on stdin, one JSON answer per line on stdout");
    driver->add_option("--data-dir", dataDirectory,
                       "Where the saved progress lives (default: $XDG_DATA_HOME/tollmere)");
    driver->add_option("--content", contentDirectory, "The content folder (default: beside the binary)");
    driver->add_option("--seed", seedText, "Seed of the random number generator");
    driver
        ->add_option("--clock", driverClock, "The wall clock at start, \"yyyy-MM-dd HH:mm:ss\" in local time")
        ->default_str(App::kDriverDefaultClock);
    driver->add_option("--record", recordFile,
                       "Write every command line with its frame, the seed and the start clock to this file, "
                       "for tollmere replay");

    std::string replayFile;
    CLI::App* replay = cli.add_subcommand(
        "replay", "Play a file written by --record again, headless, and print the hash of the final state");
    replay->add_option("file", replayFile, "The recording")->required();
    replay->add_option("--content", contentDirectory, "The content folder (default: beside the binary)");

    CLI::App* checkLevels = cli.add_subcommand(
        "check-levels",
        "Play every designed and fake level with its shipped solution, headless, and report the wins");
    checkLevels->add_option("--content", contentDirectory, "The content folder (default: beside the binary)");
    bool checkWithBot = false;
    checkLevels->add_flag("--bot", checkWithBot,
                          "Let the bot find the routes itself instead of drawing the shipped solutions");

    CLI::App* levelStats = cli.add_subcommand(
        "level-stats",
        "Measure every designed and fake level with its shipped solution and print its difficulty");
    levelStats->add_option("--content", contentDirectory, "The content folder (default: beside the binary)");

    App::GenerateOptions generate;
    std::optional<std::string> generateCount;
    std::string generateOut;
    CLI::App* generateLevels = cli.add_subcommand(
        "generate-levels", "Draw candidate levels of one family, keep those the bot proves, and write them");
    generateLevels->add_option("--family", generate.family, "The family: " + App::LevelFamilyNames())
        ->required();
    generateLevels->add_option("--seed", seedText, "Seed of the candidates (default 1)");
    generateLevels->add_option("--count", generateCount, "How many levels to keep, 1 to 1000 (default 10)");
    generateLevels->add_option("--out", generateOut, "The folder to write them to")->required();
    generateLevels->add_option("--content", contentDirectory,
                               "The content folder (default: beside the binary)");

    std::optional<std::string> soakLevels;
    std::optional<std::string> soakFresh;
    bool soakFreshAll = false;
    std::optional<std::string> freshLevelFile;
    CLI::App* soak = cli.add_subcommand(
        "soak",
        "Play many levels in one session through the main screen and the bot, headless, then check the "
        "memory and levels played again in fresh processes");
    soak->add_option("--levels", soakLevels, "The number of levels to play, 1 to 1000000");
    soak->add_option("--seed", seedText, "Seed of the random number generator and of the player's choices");
    soak->add_option("--check-fresh", soakFresh,
                     "Play this many of the levels again, each in a fresh process, and compare (default 0)");
    soak->add_flag("--check-fresh-all", soakFreshAll,
                   "Play every level again in a fresh process and compare");
    soak->add_option("--content", contentDirectory, "The content folder (default: beside the binary)");
    // The soak's own child: one level from the snapshot the soak wrote.
    soak->add_option("--fresh-level", freshLevelFile, "Play the one level of a soak's snapshot")->group("");

    std::string demoName;
    bool demoHeadless = false;
    std::optional<std::string> demoFrames;
    CLI::App* demo =
        cli.add_subcommand("demo", "Show a demo scene in the window (or headless with --headless)");
    demo->add_option("name", demoName, "The demo: menu-template")
        ->required()
        ->check(CLI::IsMember({"menu-template"}));
    demo->add_flag("--headless", demoHeadless, "Run without window or sound, in fixed 1/60 s frames");
    demo->add_option("--frames", demoFrames,
                     "With --headless: the number of frames to run, then quit (without it: run in real "
                     "time until SIGINT or SIGTERM)");

    CLI11_PARSE(cli, argc, argv);

    // The game's own options mean nothing to a subcommand, which has its own.
    for (CLI::App* subcommand :
         {screenshot, driver, checkLevels, demo, replay, soak, levelStats, generateLevels}) {
        if (!subcommand->parsed()) {
            continue;
        }
        for (const char* option :
             {"--headless", "--frames", "--level", "--exit-after-first-frame", "--record"}) {
            if (Given(cli, option)) {
                return CommandLineError(fmt::format("{} has no meaning with \"{}\"; leave it out.", option,
                                                    subcommand->get_name()));
            }
        }
    }
    if (recordFile && recordFile->empty()) {
        return CommandLineError("--record needs a file to write the recording to.");
    }
    if (recordFile && (headless || demoHeadless)) {
        return CommandLineError(
            "--record works in the window and with \"driver\"; a headless run takes no input to record.");
    }
    for (const auto* path : {&dataDirectory, &contentDirectory}) {
        if (*path && (*path)->empty()) {
            return CommandLineError(
                fmt::format("{} needs a folder; an empty one would mean the current folder.",
                            path == &dataDirectory ? "--data-dir" : "--content"));
        }
    }

    std::string error;
    std::uint64_t seed = 1;
    std::optional<std::uint64_t> frames;
    std::optional<int> level;
    ReadNumber(seedText, "--seed", 0, std::numeric_limits<std::uint64_t>::max(), seed, error);
    if (framesText) {
        frames.emplace();
        ReadNumber(framesText, "--frames", 0, kMaxFrames, *frames, error);
    }
    if (demoFrames) {
        frames.emplace();
        ReadNumber(demoFrames, "--frames", 0, kMaxFrames, *frames, error);
    }
    if (levelText) {
        level.emplace();
        ReadNumber(levelText, "--level", 0, Scripts::Objects::kTopLevelIndex, *level, error);
    }
    App::SoakOptions soakRun;
    if (soak->parsed()) {
        if (soakLevels.has_value() == freshLevelFile.has_value()) {
            return CommandLineError("soak needs --levels N, the number of levels to play.");
        }
        if (soakFresh && soakFreshAll) {
            return CommandLineError("--check-fresh and --check-fresh-all ask for two samples; give one.");
        }
        ReadNumber(soakLevels, "--levels", 1, kMostSoakLevels, soakRun.levels, error);
        ReadNumber(soakFresh, "--check-fresh", 0, soakRun.levels == 0 ? kMostSoakLevels : soakRun.levels,
                   soakRun.checkFresh, error);
        soakRun.checkFreshAll = soakFreshAll;
        soakRun.seed = seed;
    }
    ReadNumber(generateCount, "--count", 1, 1000, generate.count, error);
    generate.seed = seed;
    ReadNumber(shotLevel, "--level", 0, Scripts::Objects::kTopLevelIndex, shot.level, error);
    ReadNumber(shotFrames, "--frames", 0, kMaxFrames, shot.frames, error);
    ReadNumber(shotWidth, "--width", 1, kMaxPictureSide, shot.size.x, error);
    ReadNumber(shotHeight, "--height", 1, kMaxPictureSide, shot.size.y, error);
    if (!error.empty()) {
        return CommandLineError(error);
    }
    headless = headless || demoHeadless;
    const bool windowed = !screenshot->parsed() && !driver->parsed() && !checkLevels->parsed() &&
                          !soak->parsed() && !levelStats->parsed() && !headless;
    if (windowed && frames) {
        return CommandLineError("--frames needs --headless: the window runs until it is closed.");
    }

    App::SessionOptions options;
    options.dataDirectory = App::ResolveDataDirectory(dataDirectory);
    options.seed = seed;
    options.content.directory = Content::FindContentDirectory(
        contentDirectory ? std::optional<std::filesystem::path>(*contentDirectory) : std::nullopt);
    if (options.content.directory.empty()) {
        std::fprintf(stderr, "The content folder %s was not found; give it with --content DIR.\n",
                     contentDirectory ? contentDirectory->c_str() : "beside the binary");
        return 2;
    }
    if (const Content::ContentErrors errors =
            Content::LoadGameContent(options.content.directory, options.content);
        !errors.empty()) {
        std::fprintf(stderr, "The game cannot start on this content:\n");
        for (const Content::ContentError& contentError : errors) {
            std::fprintf(stderr, "  %s\n", contentError.ToString().c_str());
        }
        return 2;
    }

    if (replay->parsed()) {
        return App::RunReplay(options, replayFile);
    }
    if (soak->parsed()) {
        return freshLevelFile ? App::RunFreshLevel(options, *freshLevelFile) : App::RunSoak(options, soakRun);
    }
    if (recordFile) {
        // Found out now, not after a whole session whose recording would then be lost.
        if (!std::ofstream(*recordFile, std::ios::binary | std::ios::app)) {
            return CommandLineError(fmt::format(
                "--record: {} cannot be written; give a file in a folder that exists and is writable.",
                *recordFile));
        }
        options.recorder = std::make_shared<App::InputRecorder>(
            *recordFile, driver->parsed() ? "driver" : "window", driver->parsed() ? std::nullopt : level);
    }
    if (generateLevels->parsed()) {
        return App::RunGenerateLevels(options, generate, generateOut);
    }
    if (levelStats->parsed()) {
        return App::RunLevelStats(options);
    }
    if (checkLevels->parsed()) {
        return checkWithBot ? App::RunBotCheckLevels(options) : App::RunCheckLevels(options);
    }
    if (driver->parsed()) {
        return App::RunDriver(std::move(options), driverClock);
    }
    if (screenshot->parsed()) {
        shot.keepData = dataDirectory.has_value();
        return App::RunScreenshot(std::move(options), shot);
    }
    if (demo->parsed()) {
        // The demo keeps nothing: its widgets have no saved state.
        options.scenes = App::SceneSet::MenuTemplateDemo;
        options.persistentStore = false;
        options.recordSdk = true;
    }
    if (headless) {
        App::HeadlessOptions run;
        run.frames = frames;
        run.level = level;
        return App::RunHeadless(std::move(options), run);
    }
    App::WindowOptions window;
    window.level = level;
    window.exitAfterFirstFrame = exitAfterFirstFrame;
    return App::RunWindow(std::move(options), window);
}
