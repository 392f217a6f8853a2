/*
 * Runs the level generator over the shipped content and checks what it keeps, what it writes and
 * how it refuses a family it does not know. Two tests get a report in memory through Generate; the
 * writing test passes that report to WriteGeneratedLevels and loads the result back as a content
 * folder. Tests that touch the disk work in a ScratchFolder, which has to outlive every path taken
 * from it.
 */
#include "App/Generator/LevelGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "App/Bot/LevelChecker.h"
#include "App/Generator/GenerateLevelsCommand.h"
#include "Support/ShippedContent.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

namespace fs = std::filesystem;

// The family lookup is dereferenced unchecked, so only names that FindLevelFamily knows may be
// passed. The test of an unknown name goes through RunGenerateLevels instead.
App::GenerationReport Generate(const char* family, std::uint64_t seed, std::size_t count) {
    App::GenerateOptions generate;
    generate.family = family;
    generate.seed = seed;
    generate.count = count;
    return App::GenerateLevels(ShippedContentOptions(), *App::FindLevelFamily(family), generate);
}

// A folder of its own per test and process, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        // current_test_info() is null outside a running test, so a ScratchFolder must be created
        // in a test body, not as a static.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        _path = fs::path(::testing::TempDir()) / ("generator-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~ScratchFolder() { fs::remove_all(_path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// Kept levels are compared by document, solution text and measures, and the rejected tallies must
// agree too, so a repeat run has to fail its candidates in the same way as well as keep the same
// ones.
TEST(LevelGenerator, TheSameSeedGivesTheSameLevelsAndAnotherSeedOthers) {
    const App::GenerationReport first = Generate("crossing-wait", 7, 2);
    const App::GenerationReport again = Generate("crossing-wait", 7, 2);
    ASSERT_EQ(first.kept.size(), 2u) << App::DescribeGeneration("crossing-wait", first);
    ASSERT_EQ(again.kept.size(), first.kept.size());
    for (std::size_t i = 0; i < first.kept.size(); ++i) {
        EXPECT_EQ(again.kept[i].document, first.kept[i].document);
        EXPECT_EQ(App::LevelSolutionText(again.kept[i].solution),
                  App::LevelSolutionText(first.kept[i].solution));
        EXPECT_EQ(App::DescribeMeasures(again.kept[i].measures),
                  App::DescribeMeasures(first.kept[i].measures));
    }
    EXPECT_EQ(again.rejected, first.rejected);
    EXPECT_EQ(first.kept[0].document["name"], "Crossing 1");
    EXPECT_NE(first.kept[0].document, first.kept[1].document);

    const App::GenerationReport other = Generate("crossing-wait", 8, 1);
    ASSERT_EQ(other.kept.size(), 1u);
    EXPECT_NE(other.kept[0].document, first.kept[0].document);
}

// What a run writes is a content folder's levels and solutions: the game loads them, and
// check-levels wins every one with the written routes, rounded as they are in the files.
TEST(LevelGenerator, WrittenLevelsLoadAndTheirSolutionFilesWinThemWithThreeStars) {
    const ScratchFolder scratch;
    const App::GenerationReport report = Generate("gates", 3, 2);
    ASSERT_EQ(report.kept.size(), 2u) << App::DescribeGeneration("gates", report);
    std::string error;
    ASSERT_TRUE(App::WriteGeneratedLevels(scratch.Path(), "gates", report, error)) << error;

    const fs::path shipped = SourceContentDir();
    // The writer has to run before these copies: fs::copy creates only the last folder of its
    // target, so solutions/ must already exist when solutions/fake is copied into it.
    fs::copy_file(shipped / "game.json", scratch.Path() / "game.json");
    fs::copy(shipped / "fake", scratch.Path() / "fake");
    fs::copy(shipped / "solutions" / "fake", scratch.Path() / "solutions" / "fake");
    const App::SessionOptions options = OptionsOverContent(scratch.Path());
    ASSERT_EQ(options.content.levels.size(), 2u);
    for (int index = 0; index < 2; ++index) {
        const App::LevelCheck check = App::CheckLevel(options, index);
        EXPECT_TRUE(check.WonWithThreeStars()) << App::DescribeLevelCheck(check);
    }

    std::ifstream metrics(scratch.Path() / "metrics-gates.txt");
    std::string line;
    ASSERT_TRUE(std::getline(metrics, line));
    // rfind with position 0 can match only at the start, which makes this a prefix test; the
    // measures after the prefix are left open.
    EXPECT_EQ(line.rfind("gates-001.json drawn=2 fixed=0 ", 0), 0u) << line;
    ASSERT_TRUE(std::getline(metrics, line));
    EXPECT_EQ(line.rfind("gates-002.json ", 0), 0u) << line;
    // A third read must fail: two kept levels give exactly two metrics lines.
    EXPECT_FALSE(std::getline(metrics, line));
}

TEST(LevelGenerator, AnUnknownFamilyWritesNothing) {
    const ScratchFolder scratch;
    App::GenerateOptions generate;
    generate.family = "loops";
    generate.count = 1;
    EXPECT_EQ(App::RunGenerateLevels(ShippedContentOptions(), generate, scratch.Path() / "out"), 2);
    EXPECT_FALSE(fs::exists(scratch.Path() / "out"));
}

}  // namespace
}  // namespace Tollmere::Testing
