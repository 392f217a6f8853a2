#include "App/Bot/LevelBot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "Content/ContentFolder.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

namespace fs = std::filesystem;

App::SessionOptions OptionsFor(const fs::path& content) {
    App::SessionOptions options;
    options.content.directory = content;
    const Content::ContentErrors errors = Content::LoadGameContent(content, options.content);
    EXPECT_TRUE(errors.empty()) << Describe(errors);
    return options;
}

// The shipped content without its solutions folder, so the bot cannot lean on them.
class ContentWithoutSolutions {
public:
    ContentWithoutSolutions() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            c = c == '/' ? '_' : c;
        }
        // The process id keeps two runs at once (two checkouts, or the two builds) apart.
        _path = fs::path(::testing::TempDir()) /
                ("content-without-solutions-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(_path);
        fs::create_directories(_path);
        const fs::path shipped = SourceContentDir();
        fs::copy_file(shipped / "game.json", _path / "game.json");
        fs::copy(shipped / "levels", _path / "levels", fs::copy_options::recursive);
        fs::copy(shipped / "fake", _path / "fake", fs::copy_options::recursive);
    }
    // The error_code form: a destructor must not throw (a folder that cannot be removed stays).
    ~ContentWithoutSolutions() {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    ContentWithoutSolutions(const ContentWithoutSolutions&) = delete;
    ContentWithoutSolutions& operator=(const ContentWithoutSolutions&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// One case per shipped level (24 designed, 3 fake), so that each search runs and fails alone.
class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByTheBotWithThreeStarsWithoutItsSolutionAndTheWinReplays) {
    const ContentWithoutSolutions content;
    ASSERT_FALSE(fs::exists(content.Path() / "solutions"));
    const App::SessionOptions options = OptionsFor(content.Path());
    ASSERT_EQ(options.content.levels.size() + options.content.fakeLevels.size(), 27u);
    const int index = GetParam();
    const App::LevelBotResult result = App::SolveLevel(options, index);
    ASSERT_TRUE(result.check.WonWithThreeStars()) << App::DescribeBotResult(result, 0.0);
    // What the bot reports is what its routes do when drawn again in a fresh session.
    const App::LevelCheck again = App::PlayLevel(options, index, result.solution);
    EXPECT_TRUE(again.WonWithThreeStars()) << App::DescribeLevelCheck(again);
    EXPECT_EQ(again.frames, result.check.frames) << result.check.file;
}

INSTANTIATE_TEST_SUITE_P(LevelBot, ShippedLevel, ::testing::Range(0, 27),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "Level" + std::to_string(level.param);
                         });

TEST(LevelBot, TwoTrainsThatMustPassHeadOnOnOneLineAreReportedUnwinnable) {
    const ContentFolder folder({"head-on.json"}, "crossing.json");
    const App::SessionOptions options = OptionsFor(folder.Path());

    const App::LevelBotResult headOn = App::SolveLevel(options, 0);
    EXPECT_FALSE(headOn.check.won);
    EXPECT_GT(headOn.plays, 1u) << "the search gave up at its first crash";
    EXPECT_NE(headOn.check.problem.find("crashed"), std::string::npos) << headOn.check.problem;
    EXPECT_NE(App::DescribeBotResult(headOn, 0.0).find("cannot be won"), std::string::npos);

    // The command fails on it; the crossing fake level alone is won, with trains in turn.
    EXPECT_EQ(App::RunBotCheckLevels(options), 1);
    const App::LevelBotResult crossing = App::SolveLevel(options, 1);
    EXPECT_TRUE(crossing.check.WonWithThreeStars()) << App::DescribeBotResult(crossing, 0.0);
}

TEST(LevelBot, CheckLevelsSucceedsWhenTheBotWinsEveryLevel) {
    const ContentFolder folder({"straight.json", "obstacle.json"}, "crossing.json");
    EXPECT_EQ(App::RunBotCheckLevels(OptionsFor(folder.Path())), 0);
}

}  // namespace
}  // namespace Tollmere::Testing
