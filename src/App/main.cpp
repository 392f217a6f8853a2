#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>

#include "App/Bot/LevelChecker.h"
#include "App/DataDirectory.h"
#include "App/Driver/DriverMain.h"
#include "App/HeadlessRun.h"
#include "App/Window/ScreenshotCommand.h"
#include "App/Window/WindowRun.h"
#include "Content/GameContent.h"

using namespace Tollmere;

int main(int argc, char** argv) {
    CLI::App cli{"Tollmere: draw the trains' routes, deliver the passengers, run the station."};
    cli.set_version_flag("--version", "tollmere 0.1");

    bool headless = false;
    std::uint64_t frames = 0;
    std::optional<std::string> dataDirectory;
    std::optional<std::string> contentDirectory;
    std::uint64_t seed = 1;
    cli.add_flag("--headless", headless, "Run without window or sound, in fixed 1/60 s frames");
    cli.add_option("--frames", frames, "With --headless: the number of frames to run, then quit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDirectory,
                   "Where the saved progress lives (default: $XDG_DATA_HOME/tollmere)");
    cli.add_option("--content", contentDirectory, "The content folder (default: beside the binary)");
    cli.add_option("--seed", seed, "Seed of the random number generator");
    std::optional<int> level;
    bool exitAfterFirstFrame = false;
    cli.add_option("--level", level,
                   "In the window: open this level (its index, counted from 0) straight away");
    // Hidden: for start-up timing.
    cli.add_flag("--exit-after-first-frame", exitAfterFirstFrame, "Quit once the main screen is first drawn")
        ->group("");

    App::ScreenshotOptions shot;
    CLI::App* screenshot =
        cli.add_subcommand("screenshot", "Render a scene after some frames into a PNG, offscreen");
    screenshot
        ->add_option("--scene", shot.scene,
                     "The scene: 0, 1 (main screen), 2 (a level) or menu-template (that demo)")
        ->required();
    screenshot->add_option("--level", shot.level, "With --scene 2: the level index, counted from 0");
    screenshot->add_option("--frames", shot.frames, "Frames to run in the scene before drawing")
        ->check(CLI::NonNegativeNumber);
    screenshot->add_option("--width", shot.size.x, "Picture width in pixels")->check(CLI::PositiveNumber);
    screenshot->add_option("--height", shot.size.y, "Picture height in pixels")->check(CLI::PositiveNumber);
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
    driver->add_option("--seed", seed, "Seed of the random number generator");
    driver
        ->add_option("--clock", driverClock, "The wall clock at start, \"yyyy-MM-dd HH:mm:ss\" in local time")
        ->default_str(App::kDriverDefaultClock);

    CLI::App* checkLevels = cli.add_subcommand(
        "check-levels",
        "Play every designed and fake level with its shipped solution, headless, and report the wins");
    checkLevels->add_option("--content", contentDirectory, "The content folder (default: beside the binary)");

    std::string demoName;
    CLI::App* demo =
        cli.add_subcommand("demo", "Show a demo scene in the window (or headless with --headless)");
    demo->add_option("name", demoName, "The demo: menu-template")
        ->required()
        ->check(CLI::IsMember({"menu-template"}));
    demo->add_flag("--headless", headless, "Run without window or sound, in fixed 1/60 s frames");
    demo->add_option("--frames", frames, "With --headless: the number of frames to run, then quit")
        ->check(CLI::NonNegativeNumber);

    CLI11_PARSE(cli, argc, argv);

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
        for (const Content::ContentError& error : errors) {
            std::fprintf(stderr, "  %s\n", error.ToString().c_str());
        }
        return 2;
    }

    if (checkLevels->parsed()) {
        return App::RunCheckLevels(options);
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
        return App::RunHeadless(std::move(options), frames);
    }
    App::WindowOptions window;
    window.level = level;
    window.exitAfterFirstFrame = exitAfterFirstFrame;
    return App::RunWindow(std::move(options), window);
}
