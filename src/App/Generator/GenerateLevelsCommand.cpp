/*
 * Runs the level generator for one family and puts the result on disk and on the console. The
 * family is looked up first, then the levels are generated, written and at last listed. Errors go
 * to stderr and the listing to stdout, so the two can be told apart.
 */
#include "App/Generator/GenerateLevelsCommand.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <system_error>

namespace Tollmere::App {

namespace {

namespace fs = std::filesystem;

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    // Binary mode keeps line ends the same on every platform, and an existing file is replaced.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
    // Buffered text may reach the disk only on closing, so the state is tested afterwards. That
    // one test also catches a file that never opened.
    stream.close();
    if (!stream) {
        error = fmt::format("{} cannot be written.", file.string());
        return false;
    }
    return true;
}

}  // namespace

bool WriteGeneratedLevels(const fs::path& out, const std::string& family, const GenerationReport& report,
                          std::string& error) {
    std::error_code made;
    fs::create_directories(out / "levels", made);
    fs::create_directories(out / "solutions" / "levels", made);
    if (made) {
        error = fmt::format("{} cannot be made: {}.", out.string(), made.message());
        return false;
    }
    // The metrics are gathered in memory and written last. If a level fails part way, the files
    // before it stay in the folder but this run writes no metrics file.
    std::string metrics;
    for (const GeneratedLevel& level : report.kept) {
        if (!WriteText(out / "levels" / level.fileName, level.document.dump(2) + "\n", error) ||
            !WriteLevelSolution(out / "solutions" / "levels" / level.fileName, level.solution, error)) {
            return false;
        }
        metrics += fmt::format("{} {}\n", level.fileName, DescribeMeasures(level.measures));
    }
    return WriteText(out / fmt::format("metrics-{}.txt", family), metrics, error);
}

int RunGenerateLevels(const SessionOptions& options, const GenerateOptions& generate, const fs::path& out) {
    const LevelFamily* family = FindLevelFamily(generate.family);
    if (!family) {
        std::fprintf(stderr, "tollmere: there is no level family \"%s\"; the families are %s.\n",
                     generate.family.c_str(), LevelFamilyNames().c_str());
        return 2;
    }
    const GenerationReport report = GenerateLevels(options, *family, generate);
    std::string error;
    if (!WriteGeneratedLevels(out, family->name, report, error)) {
        std::fprintf(stderr, "tollmere: %s\n", error.c_str());
        return 2;
    }
    for (const GeneratedLevel& level : report.kept) {
        std::printf("%s %s\n", level.fileName.c_str(), DescribeMeasures(level.measures).c_str());
    }
    std::printf("%s\n", DescribeGeneration(family->name, report).c_str());
    // A short run is still written and listed; the exit code marks it. With 10 asked for and 7
    // kept, it is 1.
    return report.kept.size() == generate.count ? 0 : 1;
}

}  // namespace Tollmere::App
