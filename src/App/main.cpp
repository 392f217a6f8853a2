#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <string>

#include "App/DataDirectory.h"
#include "App/Driver/DriverMain.h"
#include "App/HeadlessRun.h"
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
    cli.add_option("--data-dir", dataDirectory, "Where the saved progress lives (default: $XDG_DATA_HOME/tollmere)");
    cli.add_option("--content", contentDirectory, "The content folder (default: beside the binary)");
    cli.add_option("--seed", seed, "Seed of the random number generator");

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

    CLI11_PARSE(cli, argc, argv);

    App::SessionOptions options;
    options.dataDirectory = App::ResolveDataDirectory(dataDirectory);
    options.seed = seed;
    options.content.directory =
        Content::FindContentDirectory(contentDirectory ? std::optional<std::filesystem::path>(*contentDirectory)
                                                       : std::nullopt);
    if (options.content.directory.empty()) {
        std::fprintf(stderr, "The content folder %s was not found; give it with --content DIR.\n",
                     contentDirectory ? contentDirectory->c_str() : "beside the binary");
        return 2;
    }

    if (driver->parsed()) {
        return App::RunDriver(std::move(options), driverClock);
    }
    if (headless) {
        return App::RunHeadless(std::move(options), frames);
    }
    std::fprintf(stderr, "The window front end is not part of this build yet; run with --headless.\n");
    return 2;
}
