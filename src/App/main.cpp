/*
 * Turns the command line into one run of the game or of one of its tools, and returns that run's
 * exit code. The Add functions bind each option to a field of one CommandLine, the parser fills
 * the fields, and CheckOptions refuses combinations that do not fit and converts the number texts.
 * main then builds the SessionOptions, loads the content into them and picks the mode by which
 * subcommand was parsed; with none, or with the demo, RunGame opens the window or runs headless.
 * All the Add functions must have run before CheckOptions, which follows the subcommand pointers
 * they set. A refused command line ends with exit code 2 before a mode starts.
 */
#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "App/Bot/LevelBot.h"
#include "App/Bot/LevelChecker.h"
#include "App/CommandLineNumber.h"
#include "App/Daily/DailyCommand.h"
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
#include "Platform/Files/RegularFile.h"
#include "Platform/Services/DateText.h"
#include "Scripts/Objects/GameLimits.h"

using namespace Tollmere;

namespace {

// About 193 days of play at 60 frames a second: any run a person means to ask for.
constexpr std::uint64_t kMaxFrames = 1'000'000'000;
// Far beyond what a soak is run for, a few days of levels.
constexpr std::uint64_t kMostSoakLevels = 1'000'000;
// A level the bot has not won in this many plays takes minutes; it is badly designed, not unlucky.
constexpr std::uint64_t kMostBotPlays = 1'000'000;
// Beyond what a GL driver renders offscreen.
constexpr std::uint64_t kMaxPictureSide = 16384;

// Returns the exit code, so that a caller can print the sentence and leave in one return
// statement. The text goes to stderr, which keeps stdout free for output such as the driver's JSON
// answers.
int CommandLineError(const std::string& sentence) {
    std::fprintf(stderr, "tollmere: %s\nRun with --help for more information.\n", sentence.c_str());
    return 2;
}

// The number an option holds, checked; `error` is set when it holds none.
template <class Number>
bool ReadNumber(const std::optional<std::string>& text, const char* option, std::uint64_t minimum,
                std::uint64_t maximum, Number& out, std::string& error) {
    // True means only that nothing new went wrong: it is also the answer when the option is absent
    // or an earlier call has already failed, and `out` is then left as it was. Calls can so be
    // made in a row with one shared `error`, and the first bad number is the one reported. A
    // caller that goes on to change `out` must check the text and `error` itself.
    if (!text || !error.empty()) {
        return true;
    }
    const std::optional<std::uint64_t> value =
        App::ParseCommandLineNumber(option, *text, minimum, maximum, error);
    if (!value) {
        return false;
    }
    // The cast does not check the range, so the `maximum` a caller passes must fit in Number.
    out = static_cast<Number>(*value);
    return true;
}

// The command-line library's own words for a parse error ("The following arguments were not
// expected: --bogus"), as one sentence.
std::string ParseErrorSentence(const CLI::ParseError& error) {
    // The library's text may end in line breaks or spaces, and may or may not have a full stop.
    // "not expected: --bogus" followed by a line break comes out as "not expected: --bogus."
    std::string sentence = error.what();
    while (!sentence.empty() && (sentence.back() == '\n' || sentence.back() == ' ')) {
        sentence.pop_back();
    }
    // This has to come before the look at the last character below, since an empty string has
    // none.
    if (sentence.empty()) {
        sentence = "The command line cannot be read";
    }
    if (sentence.back() != '.') {
        sentence += '.';
    }
    return sentence;
}

// Looks only at the options of the app it is handed, so the game's --frames and a subcommand's
// --frames are told apart. An option given with an empty value still counts as given, which the
// bound string alone could not show; a name the app does not have counts as not given.
bool Given(const CLI::App& app, const char* option) {
    const CLI::Option* found = app.get_option_no_throw(option);
    return found != nullptr && found->count() > 0;
}

// Every option as given. Numbers are taken as text and checked by ParseCommandLineNumber, so
// that a bad one gets a short sentence and a huge one cannot wrap.
struct CommandLine {
    bool headless = false;
    std::optional<std::string> framesText;
    // The folders, the seed text, the record file and the verbose flag are each bound by the game
    // and by one or more subcommands, so the code after parsing reads one field whichever of them
    // took the option.
    std::optional<std::string> dataDirectory;
    std::optional<std::string> contentDirectory;
    std::optional<std::string> seedText;
    std::optional<std::string> levelText;
    std::optional<std::string> recordFile;
    bool exitAfterFirstFrame = false;
    bool verbose = false;

    // The scene, the output, the command file and the report flag are bound straight into this;
    // the numbers arrive in the texts below and are written here by CheckOptions.
    App::ScreenshotOptions shot;
    std::optional<std::string> shotLevel;
    std::optional<std::string> shotFrames;
    std::optional<std::string> shotWidth;
    std::optional<std::string> shotHeight;
    std::optional<std::string> shotClock;

    // This initial value is what applies when --clock is left out; the default_str in AddDriver
    // only tells the help text what to print.
    std::string driverClock{App::kDriverDefaultClock};

    std::string replayFile;

    bool checkWithBot = false;
    std::optional<std::string> botMostPlays;
    std::string botRoutesOut;
    App::LevelBotOptions bot;

    App::GenerateOptions generate;
    std::optional<std::string> generateCount;
    std::string generateOut;

    std::optional<std::string> dailyDate;
    std::optional<std::string> dailyOut;

    std::optional<std::string> soakLevels;
    std::optional<std::string> soakFresh;
    bool soakFreshAll = false;
    std::optional<std::string> freshLevelFile;

    std::string demoName;
    bool demoHeadless = false;
    std::optional<std::string> demoFrames;

    // Read from the texts above once the line is parsed.
    std::uint64_t seed = 1;
    // Filled from the game's --frames or the demo's. Empty means that no number was given, which
    // is not the same as 0 frames.
    std::optional<std::uint64_t> frames;
    // Counted from 0, one less than the number typed.
    std::optional<int> level;
    App::SoakOptions soakRun;

    // The subcommands belong to the CLI::App that made them, so these pointers are good only while
    // it lives. They are null until the matching Add function has run.
    CLI::App* screenshot = nullptr;
    CLI::App* driver = nullptr;
    CLI::App* replay = nullptr;
    CLI::App* checkLevels = nullptr;
    CLI::App* soak = nullptr;
    CLI::App* demo = nullptr;
    CLI::App* levelStats = nullptr;
    CLI::App* generateLevels = nullptr;
    CLI::App* daily = nullptr;
};

// The parser keeps references to the fields of `line` and writes through them during the parse, so
// `line` must stay where it is until parsing is over. The same holds for the other Add functions.
void AddGameOptions(CLI::App& cli, CommandLine& line) {
    cli.add_flag("--headless", line.headless, "Run without window or sound, in fixed 1/60 s frames");
    cli.add_option("--frames", line.framesText,
                   "With --headless: the number of frames to run, then quit (without it: run in real "
                   "time until SIGINT or SIGTERM)");
    cli.add_option("--data-dir", line.dataDirectory,
                   "Where the saved progress lives (default: $XDG_DATA_HOME/tollmere)");
    cli.add_option("--content", line.contentDirectory, "The content folder (default: beside the binary)");
    cli.add_option("--seed", line.seedText, "Seed of the random number generator");
    cli.add_option("--record", line.recordFile,
                   "In the window: write every input with its frame, the seed and the start clock to "
                   "this file, for tollmere replay");
    cli.add_option("--level", line.levelText,
                   "Open this level (1 to 100, as the level list counts) straight away");
    cli.add_flag("--verbose", line.verbose,
                 "Print the game's log lines on stderr too (they go to the log file)");
    // Hidden: for start-up timing.
    cli.add_flag("--exit-after-first-frame", line.exitAfterFirstFrame,
                 "Say when the main screen is first drawn, and quit once the start-up is over")
        ->group("");
}

void AddScreenshot(CLI::App& cli, CommandLine& line) {
    CLI::App* screenshot =
        cli.add_subcommand("screenshot", "Render a scene after some frames into a PNG, offscreen");
    screenshot
        ->add_option("--scene", line.shot.scene,
                     "The scene: 0, 1 (main screen), 2 (a level) or menu-template (that demo)")
        ->required();
    // The level, frames and sizes go to fields of their own and not to the game's, because
    // CheckOptions writes them into the ScreenshotOptions.
    screenshot->add_option("--level", line.shotLevel, "With --scene 2: the level, 1 to 100");
    screenshot->add_flag("--verbose", line.verbose, "Print the game's log lines on stderr");
    screenshot->add_option("--frames", line.shotFrames, "Frames to run in the scene before drawing");
    screenshot->add_option("--width", line.shotWidth, "Picture width in pixels");
    screenshot->add_option("--height", line.shotHeight, "Picture height in pixels");
    screenshot->add_option("--out", line.shot.output, "The PNG file to write")->required();
    screenshot->add_option("--data-dir", line.dataDirectory,
                           "Use and keep this saved progress (default: none is kept)");
    screenshot->add_option("--content", line.contentDirectory,
                           "The content folder (default: beside the binary)");
    screenshot->add_flag("--report", line.shot.report, "Print what was drawn as JSON")->group("");
    screenshot->add_option("--commands", line.shot.commands,
                           "Driver command lines (one JSON object a line) to run once the scene is reached");
    screenshot->add_option("--clock", line.shotClock,
                           "The wall clock at start, \"yyyy-MM-dd HH:mm:ss\" in local time, held as the "
                           "driver holds it (default: the real clock)");
    line.screenshot = screenshot;
}

void AddDriver(CLI::App& cli, CommandLine& line) {
    CLI::App* driver = cli.add_subcommand(
        "driver", "Automation: JSON commands on stdin, one JSON answer per line on stdout");
    driver->add_option("--data-dir", line.dataDirectory,
                       "Where the saved progress lives (default: $XDG_DATA_HOME/tollmere)");
    driver->add_option("--content", line.contentDirectory, "The content folder (default: beside the binary)");
    driver->add_option("--seed", line.seedText, "Seed of the random number generator");
    driver
        ->add_option("--clock", line.driverClock,
                     "The wall clock at start, \"yyyy-MM-dd HH:mm:ss\" in local time")
        ->default_str(App::kDriverDefaultClock);
    driver->add_option("--record", line.recordFile,
                       "Write every command line with its frame, the seed and the start clock to this file, "
                       "for tollmere replay");
    line.driver = driver;
}

void AddReplay(CLI::App& cli, CommandLine& line) {
    CLI::App* replay = cli.add_subcommand(
        "replay", "Play a file written by --record again, headless, and print the hash of the final state");
    replay->add_option("file", line.replayFile, "The recording")->required();
    replay->add_option("--content", line.contentDirectory, "The content folder (default: beside the binary)");
    line.replay = replay;
}

void AddCheckLevels(CLI::App& cli, CommandLine& line) {
    CLI::App* checkLevels = cli.add_subcommand(
        "check-levels",
        "Play every designed and fake level with its shipped solution, headless, and report the wins");
    checkLevels->add_option("--content", line.contentDirectory,
                            "The content folder (default: beside the binary)");
    checkLevels->add_flag("--bot", line.checkWithBot,
                          "Let the bot find the routes itself instead of drawing the shipped solutions");
    checkLevels->add_option(
        "--most-plays", line.botMostPlays,
        fmt::format("With --bot: the plays the bot may spend on one level, 1 to {} (default {})",
                    kMostBotPlays, App::LevelBotOptions::kDefaultMostPlays));
    // Bound to a plain string, in which an option left out and an empty value look the same.
    // CheckOptions asks Given to tell them apart.
    checkLevels->add_option(
        "--routes-out", line.botRoutesOut,
        "With --bot: write the routes of each win to DIR/levels/NNN.json and DIR/fake/NNN.json, "
        "in the format of the shipped solutions");
    line.checkLevels = checkLevels;
}

void AddLevelStats(CLI::App& cli, CommandLine& line) {
    line.levelStats = cli.add_subcommand(
        "level-stats",
        "Measure every designed and fake level with its shipped solution and print its difficulty");
    line.levelStats->add_option("--content", line.contentDirectory,
                                "The content folder (default: beside the binary)");
}

void AddGenerateLevels(CLI::App& cli, CommandLine& line) {
    CLI::App* generate = cli.add_subcommand(
        "generate-levels", "Draw candidate levels of one family, keep those the bot proves, and write them");
    generate->add_option("--family", line.generate.family, "The family: " + App::LevelFamilyNames())
        ->required();
    // Shares the seed text with the other modes; CheckOptions copies the number read from it into
    // the generate options.
    generate->add_option("--seed", line.seedText, "Seed of the candidates (default 1)");
    generate->add_option("--count", line.generateCount, "How many levels to keep, 1 to 1000 (default 10)");
    generate->add_option("--out", line.generateOut, "The folder to write them to")->required();
    generate->add_option("--content", line.contentDirectory,
                         "The content folder (default: beside the binary)");
    line.generateLevels = generate;
}

void AddDaily(CLI::App& cli, CommandLine& line) {
    CLI::App* daily =
        cli.add_subcommand("daily", "Make the day's daily level, prove it with the bot, and print both");
    daily->add_option("--date", line.dailyDate, "The day, yyyy-MM-dd (default: today on this machine)");
    daily->add_option("--out", line.dailyOut, "A file to write the level to");
    daily->add_option("--content", line.contentDirectory, "The content folder (default: beside the binary)");
    line.daily = daily;
}

// The date is handed on as the text that was typed, and no date stands for today. An empty `out`
// means that no file was asked for.
int RunDailyCommand(const CommandLine& line, const App::SessionOptions& options) {
    std::optional<std::filesystem::path> out;
    if (line.dailyOut) {
        out = *line.dailyOut;
    }
    return App::RunDaily(options, line.dailyDate, out);
}

void AddSoak(CLI::App& cli, CommandLine& line) {
    CLI::App* soak = cli.add_subcommand(
        "soak",
        "Play many levels in one session through the main screen and the bot, headless, then check the "
        "memory and levels played again in fresh processes");
    // Not marked as required, because the child process is started with --fresh-level in its
    // place. CheckOptions insists on exactly one of the two.
    soak->add_option("--levels", line.soakLevels, "The number of levels to play, 1 to 1000000");
    soak->add_option("--seed", line.seedText,
                     "Seed of the random number generator and of the player's choices");
    soak->add_option("--check-fresh", line.soakFresh,
                     "Play this many of the levels again, each in a fresh process, and compare (default 0)");
    soak->add_flag("--check-fresh-all", line.soakFreshAll,
                   "Play every level again in a fresh process and compare");
    soak->add_option("--content", line.contentDirectory, "The content folder (default: beside the binary)");
    // The soak's own child: one level from the snapshot the soak wrote.
    soak->add_option("--fresh-level", line.freshLevelFile, "Play the one level of a soak's snapshot")
        ->group("");
    line.soak = soak;
}

void AddDemo(CLI::App& cli, CommandLine& line) {
    CLI::App* demo =
        cli.add_subcommand("demo", "Show a demo scene in the window (or headless with --headless)");
    // Any other name is refused during the parse, so RunGame can set up the one demo without
    // looking at the name.
    demo->add_option("name", line.demoName, "The demo: menu-template")
        ->required()
        ->check(CLI::IsMember({"menu-template"}));
    // The demo needs a flag of its own because CheckOptions refuses the game's --headless in front
    // of a subcommand. "tollmere demo --headless" is accepted and "tollmere --headless demo" is
    // not.
    demo->add_flag("--headless", line.demoHeadless, "Run without window or sound, in fixed 1/60 s frames");
    demo->add_option("--frames", line.demoFrames,
                     "With --headless: the number of frames to run, then quit (without it: run in real "
                     "time until SIGINT or SIGTERM)");
    demo->add_option("--data-dir", line.dataDirectory,
                     "Use and keep this saved progress (default: the demo keeps nothing)");
    demo->add_option("--content", line.contentDirectory, "The content folder (default: beside the binary)");
    line.demo = demo;
}

// The checks that hold across the modes, before anything is loaded; empty when the line holds.
std::optional<std::string> CheckOptions(const CLI::App& cli, CommandLine& line) {
    // The game's own options mean nothing to a subcommand, which has its own.
    for (CLI::App* subcommand : {line.screenshot, line.driver, line.checkLevels, line.demo, line.replay,
                                 line.soak, line.levelStats, line.generateLevels, line.daily}) {
        // Only the options named below are refused. The game's --seed, --data-dir, --content and
        // --verbose may stand before a subcommand, since they fill fields shared by the modes:
        // "tollmere --seed 7 driver" sets the same seed as "tollmere driver --seed 7".
        if (!subcommand->parsed()) {
            continue;
        }
        for (const char* option :
             {"--headless", "--frames", "--level", "--exit-after-first-frame", "--record"}) {
            if (Given(cli, option)) {
                return fmt::format("{} has no meaning with \"{}\"; leave it out.", option,
                                   subcommand->get_name());
            }
        }
    }
    if (line.recordFile && line.recordFile->empty()) {
        return "--record needs a file to write the recording to.";
    }
    // The two headless flags are joined only at the end of this function, so both are looked at
    // here.
    if (line.recordFile && (line.headless || line.demoHeadless)) {
        return "--record works in the window and with \"driver\"; a headless run takes no input to record.";
    }
    // Goes over pointers to the fields, so that the address tells which option to name in the
    // sentence. A folder that was not given passes, as the default is found later.
    for (const auto* path : {&line.dataDirectory, &line.contentDirectory}) {
        if (*path && (*path)->empty()) {
            return fmt::format("{} needs a folder; an empty one would mean the current folder.",
                               path == &line.dataDirectory ? "--data-dir" : "--content");
        }
    }

    // Shared by all the number reads below, which do nothing once it is set. It is returned only
    // after the last of them, so a wrong combination found in between, such as soak without
    // --levels, is reported ahead of a bad number.
    std::string error;
    ReadNumber(line.seedText, "--seed", 0, std::numeric_limits<std::uint64_t>::max(), line.seed, error);
    // The optional must hold a value before ReadNumber can be given a reference into it. If the
    // text is bad, the 0 placed here is never used, because the error refuses the whole line.
    if (line.framesText) {
        line.frames.emplace();
        ReadNumber(line.framesText, "--frames", 0, kMaxFrames, *line.frames, error);
    }
    // Cannot overwrite the game's --frames: with the demo parsed, that one has already been
    // refused above.
    if (line.demoFrames) {
        line.frames.emplace();
        ReadNumber(line.demoFrames, "--frames", 0, kMaxFrames, *line.frames, error);
    }
    // Levels are counted as the screen shows them, from 1; the game keeps the index, from 0.
    if (line.levelText) {
        line.level.emplace();
        // The value is lowered only if it was really read: 37 becomes index 36. After an earlier
        // error ReadNumber returns true without writing, and lowering the 0 put in by emplace
        // would give -1.
        if (ReadNumber(line.levelText, "--level", 1, Scripts::Objects::kTopLevelIndex + 1, *line.level,
                       error) &&
            error.empty()) {
            --*line.level;
        }
    }
    if (line.soak->parsed()) {
        // Equal means that both were given or neither was, and each case is refused: a soak either
        // plays many levels or, as its own child, one from a snapshot.
        if (line.soakLevels.has_value() == line.freshLevelFile.has_value()) {
            return "soak needs --levels N, the number of levels to play.";
        }
        if (line.soakFresh && line.soakFreshAll) {
            return "--check-fresh and --check-fresh-all ask for two samples; give one.";
        }
        App::SoakOptions& soak = line.soakRun;
        ReadNumber(line.soakLevels, "--levels", 1, kMostSoakLevels, soak.levels, error);
        // The number of levels must be read first, because it is the limit here: with --levels 20,
        // a --check-fresh of 21 is out of range. While the number of levels is 0 it gives no
        // useful limit, and the general one is used.
        ReadNumber(line.soakFresh, "--check-fresh", 0, soak.levels == 0 ? kMostSoakLevels : soak.levels,
                   soak.checkFresh, error);
        soak.checkFreshAll = line.soakFreshAll;
        soak.seed = line.seed;
    }
    // Without --bot these two options would be ignored in silence, as RunCheckLevelsCommand passes
    // them on only to the bot's run.
    if (line.checkLevels->parsed() && !line.checkWithBot &&
        (line.botMostPlays || Given(*line.checkLevels, "--routes-out"))) {
        return "--most-plays and --routes-out are options of the bot; give --bot too.";
    }
    if (line.checkLevels->parsed() && Given(*line.checkLevels, "--routes-out") && line.botRoutesOut.empty()) {
        return "--routes-out needs a folder to write the routes to.";
    }
    ReadNumber(line.botMostPlays, "--most-plays", 1, kMostBotPlays, line.bot.mostPlays, error);
    ReadNumber(line.generateCount, "--count", 1, 1000, line.generate.count, error);
    line.generate.seed = line.seed;
    // Unlike the game's level, this is no optional and may hold a default. ReadNumber also returns
    // true when the option is absent, so the text is tested too; otherwise the default itself
    // would be lowered by one.
    if (ReadNumber(line.shotLevel, "--level", 1, Scripts::Objects::kTopLevelIndex + 1, line.shot.level,
                   error) &&
        line.shotLevel && error.empty()) {
        --line.shot.level;
    }
    ReadNumber(line.shotFrames, "--frames", 0, kMaxFrames, line.shot.frames, error);
    ReadNumber(line.shotWidth, "--width", 1, kMaxPictureSide, line.shot.size.x, error);
    ReadNumber(line.shotHeight, "--height", 1, kMaxPictureSide, line.shot.size.y, error);
    // Past this point every number given has been read and was in its range.
    if (!error.empty()) {
        return error;
    }
    // Must come before the window test below. RunGame later reads this one flag for both the game
    // and the demo.
    line.headless = line.headless || line.demoHeadless;
    const bool windowed = !line.screenshot->parsed() && !line.driver->parsed() &&
                          !line.checkLevels->parsed() && !line.soak->parsed() && !line.levelStats->parsed() &&
                          !line.generateLevels->parsed() && !line.headless;
    // Only the game's and the demo's --frames fill this field, a screenshot's count being kept in
    // its own options. "demo --frames 60" without --headless therefore ends here.
    if (windowed && line.frames) {
        return "--frames needs --headless: the window runs until it is closed.";
    }
    return std::nullopt;
}

// The content the modes play; false, with the errors printed, when the game cannot start on it.
bool LoadContent(const CommandLine& line, App::SessionOptions& options) {
    options.content.directory = Content::FindContentDirectory(
        line.contentDirectory ? std::optional<std::filesystem::path>(*line.contentDirectory) : std::nullopt);
    // An empty path is the answer for a folder that was not found.
    if (options.content.directory.empty()) {
        std::fprintf(stderr, "The content folder %s was not found; give it with --content DIR.\n",
                     line.contentDirectory ? line.contentDirectory->c_str() : "beside the binary");
        return false;
    }
    if (const Content::ContentErrors errors =
            Content::LoadGameContent(options.content.directory, options.content);
        !errors.empty()) {
        std::fprintf(stderr, "The game cannot start on this content:\n");
        // Prints every error the loader returned and not just the first, so that broken content
        // can be mended in one go.
        for (const Content::ContentError& contentError : errors) {
            std::fprintf(stderr, "  %s\n", contentError.ToString().c_str());
        }
        return false;
    }
    return true;
}

// --record, in the window or with the driver; 0 when it is not asked for or can be written.
int StartRecording(const CommandLine& line, App::SessionOptions& options) {
    if (!line.recordFile) {
        return 0;
    }
    // Found out now, not after a whole session whose recording would then be lost; nothing is
    // opened yet, so a pipe or a device there is refused rather than waited on.
    if (const std::optional<std::string> problem = Platform::CheckOutputFile(*line.recordFile)) {
        return CommandLineError(fmt::format("--record: {} {}.", *line.recordFile, *problem));
    }
    const bool driver = line.driver->parsed();
    // The recorder travels inside the session options, which is how the window's game reaches it
    // to see whether the recording is full.
    options.recorder = std::make_shared<App::InputRecorder>(*line.recordFile, driver ? "driver" : "window",
                                                            driver ? std::nullopt : line.level);
    return 0;
}

int RunReplayCommand(const CommandLine& line, const App::SessionOptions& options) {
    return App::RunReplay(options, line.replayFile);
}

int RunSoakCommand(const CommandLine& line, const App::SessionOptions& options) {
    // CheckOptions has made sure that just one of the two was given, so the snapshot's presence
    // alone decides.
    return line.freshLevelFile ? App::RunFreshLevel(options, *line.freshLevelFile)
                               : App::RunSoak(options, line.soakRun);
}

int RunCheckLevelsCommand(const CommandLine& line, const App::SessionOptions& options) {
    // An empty routes folder can only mean here that --routes-out was left out, as CheckOptions
    // refuses one given empty.
    return line.checkWithBot ? App::RunBotCheckLevels(options, line.bot, line.botRoutesOut)
                             : App::RunCheckLevels(options);
}

int RunDriverCommand(const CommandLine& line, App::SessionOptions options) {
    // The clock goes on as text; it is not parsed in this file, unlike the screenshot's.
    return App::RunDriver(std::move(options), line.driverClock);
}

int RunScreenshotCommand(const CommandLine& line, App::SessionOptions options) {
    // Checked before the scene is run, so that a path that cannot be written is reported at once
    // and not after all the frames.
    if (const std::optional<std::string> problem = Platform::CheckOutputFile(line.shot.output)) {
        return CommandLineError(fmt::format("--out: {} {}.", line.shot.output.string(), *problem));
    }
    if (line.shotClock) {
        // A picture of a countdown or a day is the same on every run only on a clock of its own.
        const std::optional<double> start = Platform::ParseDateTime(*line.shotClock);
        if (!start) {
            return CommandLineError(fmt::format(
                "--clock takes a local date and time written yyyy-MM-dd HH:mm:ss, such as \"{}\"; not \"{}\".",
                App::kDriverDefaultClock, *line.shotClock));
        }
        // Set only when --clock was given; left alone, the session runs on the real clock.
        options.manualClockStart = *start;
    }
    App::ScreenshotOptions shot = line.shot;
    // main fills in a data directory even when none was asked for, so the resolved path cannot
    // tell whether progress is to be kept. Only the option as typed can.
    shot.keepData = line.dataDirectory.has_value();
    return App::RunScreenshot(std::move(options), shot);
}

// The game itself, or the demo: in the window, or headless.
int RunGame(const CommandLine& line, App::SessionOptions options) {
    if (line.demo->parsed()) {
        // The demo keeps nothing unless asked to: its widgets have no saved state of their own.
        options.scenes = App::SceneSet::MenuTemplateDemo;
        // The same test as for a screenshot: the typed option decides, not the resolved directory.
        options.persistentStore = line.dataDirectory.has_value();
        options.recordSdk = true;
    }
    if (line.headless) {
        App::HeadlessOptions run;
        // With no number the headless run goes on in real time until a stop signal.
        run.frames = line.frames;
        run.level = line.level;
        return App::RunHeadless(std::move(options), run);
    }
    // The size is not set, so the window opens at the default of WindowOptions, 540 by 960.
    App::WindowOptions window;
    window.level = line.level;
    window.exitAfterFirstFrame = line.exitAfterFirstFrame;
    return App::RunWindow(std::move(options), window);
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, before SDL starts: every mode quits properly on SIGINT and SIGTERM.
    App::StopSignals::Install();

    CLI::App cli{"Tollmere: draw the trains' routes, deliver the passengers, run the station."};
    cli.set_version_flag("--version", "tollmere 0.1");
    CommandLine line;
    AddGameOptions(cli, line);
    AddScreenshot(cli, line);
    AddDriver(cli, line);
    AddReplay(cli, line);
    AddCheckLevels(cli, line);
    AddSoak(cli, line);
    AddDemo(cli, line);
    AddLevelStats(cli, line);
    AddGenerateLevels(cli, line);
    AddDaily(cli, line);

    // Success is itself a kind of ParseError in CLI11, so it has to be caught first. The other way
    // round, --help would be reported as an error with exit code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& asked) {
        return cli.exit(asked);  // --help or --version
    } catch (const CLI::ParseError& error) {
        // Every refusal of the command line is one sentence and exit code 2, whoever found it.
        return CommandLineError(ParseErrorSentence(error));
    }
    if (const std::optional<std::string> refused = CheckOptions(cli, line)) {
        return CommandLineError(*refused);
    }

    App::SessionOptions options;
    options.dataDirectory = App::ResolveDataDirectory(line.dataDirectory);
    options.seed = line.seed;
    options.echoLog = line.verbose;
    // LoadContent has printed its own sentences, so only the exit code is left to give.
    if (!LoadContent(line, options)) {
        return 2;
    }
    if (line.replay->parsed()) {
        return RunReplayCommand(line, options);
    }
    if (line.soak->parsed()) {
        return RunSoakCommand(line, options);
    }
    // Anything but 0 is the exit code of a refusal already printed. This must come before the
    // modes that record, because they take the recorder along in `options`.
    if (const int refused = StartRecording(line, options); refused != 0) {
        return refused;
    }
    if (line.levelStats->parsed()) {
        return App::RunLevelStats(options);
    }
    if (line.generateLevels->parsed()) {
        return App::RunGenerateLevels(options, line.generate, line.generateOut);
    }
    if (line.daily->parsed()) {
        return RunDailyCommand(line, options);
    }
    if (line.checkLevels->parsed()) {
        return RunCheckLevelsCommand(line, options);
    }
    // From here on the options are moved into the mode and must not be used afterwards; each of
    // these branches returns at once.
    if (line.driver->parsed()) {
        return RunDriverCommand(line, std::move(options));
    }
    if (line.screenshot->parsed()) {
        return RunScreenshotCommand(line, std::move(options));
    }
    // Reached with no subcommand and also with the demo, which has no branch above because RunGame
    // handles it.
    return RunGame(line, std::move(options));
}
