#include "App/Bot/LevelBot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "App/Bot/RoutePlanner.h"
#include "App/Bot/RouteShape.h"
#include "Content/ContentFolder.h"
#include "SessionOptionsFor.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

namespace fs = std::filesystem;

// Every route the game laid for the win is one stroke a finger can draw: it never turns back.
void ExpectDrawnAsAPersonWould(const App::LevelCheck& check, std::size_t drawnTrains) {
    EXPECT_EQ(check.drawnRoutes.size(), drawnTrains) << check.file;
    for (const App::LevelSolution::Route& route : check.drawnRoutes) {
        EXPECT_GE(route.path.size(), 2u) << check.file << ", train " << route.train;
        EXPECT_LE(App::SharpestTurnDegrees(route.path), App::kMostTurnDegrees)
            << check.file << ", train " << route.train;
    }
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

// One case per shipped level (100 designed, 3 fake), so that each search runs and fails alone.
class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByTheBotWithThreeStarsWithRoutesThatNeverDoubleBackAndTheWinReplays) {
    const ContentWithoutSolutions content;
    ASSERT_FALSE(fs::exists(content.Path() / "solutions"));
    const App::SessionOptions options = SessionOptionsFor(content.Path());
    ASSERT_EQ(options.content.levels.size() + options.content.fakeLevels.size(), 103u);
    const int index = GetParam();
    const App::LevelBotResult result = App::SolveLevel(options, index);
    ASSERT_TRUE(result.check.WonWithThreeStars()) << App::DescribeBotResult(result, 0.0);
    // What the bot reports is what its routes do when drawn again in a fresh session.
    const App::LevelCheck again = App::PlayLevel(options, index, result.solution);
    EXPECT_TRUE(again.WonWithThreeStars()) << App::DescribeLevelCheck(again);
    EXPECT_EQ(again.frames, result.check.frames) << result.check.file;
    ExpectDrawnAsAPersonWould(again, result.solution.routes.size());
}

INSTANTIATE_TEST_SUITE_P(LevelBot, ShippedLevel, ::testing::Range(0, 103),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "Level" + std::to_string(level.param);
                         });

// On a board one train wide there is no room for a loop or a detour: the bot reports the crash
// instead of stalling a train with a scribble.
TEST(LevelBot, TwoTrainsThatMustPassHeadOnOnOneLineAreReportedUnwinnable) {
    const ContentFolder folder({"head-on.json"}, "crossing.json");
    const App::SessionOptions options = SessionOptionsFor(folder.Path());

    const App::LevelBotResult headOn = App::SolveLevel(options, 0);
    EXPECT_FALSE(headOn.check.won);
    EXPECT_EQ(headOn.plays, 1u) << "no ways to try but the one that crashes";
    EXPECT_NE(headOn.check.problem.find("crashed"), std::string::npos) << headOn.check.problem;
    EXPECT_NE(App::DescribeBotResult(headOn, 0.0).find("cannot be won"), std::string::npos);

    // The command fails on it; the crossing fake level alone is won, with trains in turn.
    EXPECT_EQ(App::RunBotCheckLevels(options), 1);
    const App::LevelBotResult crossing = App::SolveLevel(options, 1);
    EXPECT_TRUE(crossing.check.WonWithThreeStars()) << App::DescribeBotResult(crossing, 0.0);
}

// The first wagon boards at the first stop it touches: here only the far stop first seats
// everyone, so the route runs past the near stop, clear of it, and comes back to it.
TEST(LevelBot, FindsTheOrderOfTheStopsThatSeatsEveryoneAndKeepsClearOfTheStopThatIsNotDueYet) {
    const ContentFolder folder({"stop-order.json"});
    const App::SessionOptions options = SessionOptionsFor(folder.Path());
    const Content::LevelDefinition& level = options.content.levels[0].definition;
    const App::RoutePlanner planner(level, options.content.game.levelScene, 1);
    const float spacing = options.content.game.levelScene.spaceBetweenWayPoints;
    App::LevelSolution listed;
    listed.routes.push_back({1, App::FingerPathOf(planner.ListedOrderWay(), spacing)});
    const App::LevelCheck naive = App::PlayLevel(options, 0, listed);
    EXPECT_FALSE(naive.WonWithThreeStars())
        << "the fixture does not need another order: " << App::DescribeLevelCheck(naive);

    // The first play draws the shortest order; given no second one, the bot finds no win.
    App::LevelBotOptions one;
    one.mostPlays = 1;
    EXPECT_EQ(App::SolveLevel(options, 0, one).plays, 1u);
    EXPECT_FALSE(App::FindThreeStarRoutes(options, 0, one));

    const std::optional<App::LevelSolution> routes = App::FindThreeStarRoutes(options, 0);
    ASSERT_TRUE(routes);
    const App::LevelCheck won = App::PlayLevel(options, 0, *routes);
    EXPECT_TRUE(won.WonWithThreeStars()) << App::DescribeLevelCheck(won);
    ExpectDrawnAsAPersonWould(won, 1);
}

// The straight way meets the fixed train on the crossing: the drawn train must let it pass,
// which it does by a longer way (a loop or a detour), drawn as one stroke.
TEST(LevelBot, ATrainThatMustWaitTakesALongerWayNotAScribble) {
    const ContentFolder folder({"level-crossing.json"});
    const App::SessionOptions options = SessionOptionsFor(folder.Path());
    const Content::LevelDefinition& level = options.content.levels[0].definition;
    const App::RoutePlanner planner(level, options.content.game.levelScene, 1);
    const float spacing = options.content.game.levelScene.spaceBetweenWayPoints;
    App::LevelSolution straight;
    straight.routes.push_back({1, App::FingerPathOf(planner.Ways().front(), spacing)});
    const App::LevelCheck direct = App::PlayLevel(options, 0, straight);
    ASSERT_FALSE(direct.won) << "the fixture needs no wait";
    ASSERT_FALSE(direct.crashed.empty()) << App::DescribeLevelCheck(direct);

    const App::LevelBotResult result = App::SolveLevel(options, 0);
    ASSERT_TRUE(result.check.WonWithThreeStars()) << App::DescribeBotResult(result, 0.0);
    ExpectDrawnAsAPersonWould(result.check, 1);
    ASSERT_EQ(result.check.drawnRoutes.size(), 1u);
    EXPECT_GT(result.check.drawnRoutes[0].path.size(), direct.drawnRoutes.at(0).path.size() + 4)
        << "the winning route is no longer than the straight one";
}

// check-levels --bot --routes-out: the routes of each win, one solution file per layout where the
// shipped ones would be, and each of them wins again when the checker draws it.
TEST(LevelBot, CheckLevelsSucceedsWhenTheBotWinsEveryLevelAndWritesTheRoutesItWonWith) {
    const ContentFolder folder({"straight.json", "obstacle.json"}, "crossing.json");
    const App::SessionOptions options = SessionOptionsFor(folder.Path());
    const fs::path out = folder.Path() / "bot-routes";
    EXPECT_EQ(App::RunBotCheckLevels(options, {}, out), 0);
    int index = 0;
    for (const char* file : {"levels/001.json", "levels/002.json", "fake/001.json"}) {
        std::string error;
        const std::optional<App::LevelSolution> routes = App::ReadLevelSolution(out / file, error);
        ASSERT_TRUE(routes) << error;
        const App::LevelCheck again = App::PlayLevel(options, index++, *routes);
        EXPECT_TRUE(again.WonWithThreeStars()) << App::DescribeLevelCheck(again);
    }
}

}  // namespace
}  // namespace Tollmere::Testing
