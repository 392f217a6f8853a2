#include "App/Bot/CrashForecast.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "App/Bot/LevelBot.h"
#include "App/Bot/RoutePlanner.h"
#include "Content/ContentFolder.h"
#include "SessionOptionsFor.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

namespace fs = std::filesystem;

// The forecast is only as good as its waypoints: for every shipped solution they are the ones the
// game lays, end stops passed under the finger included.
TEST(CrashForecast, TheWaypointsItLaysAreTheGamesForEveryShippedSolution) {
    const App::SessionOptions options = SessionOptionsFor(SourceContentDir());
    const int count = static_cast<int>(options.content.levels.size() + options.content.fakeLevels.size());
    for (int index = 0; index < count; ++index) {
        const Content::LevelLayout& layout = *App::LayoutAt(options.content, index);
        std::string error;
        const std::optional<App::LevelSolution> solution =
            App::ReadLevelSolution(App::SolutionFileOf(options.content.directory, layout.file), error);
        ASSERT_TRUE(solution) << error;
        const App::LevelCheck check = App::PlayLevel(options, index, *solution);
        ASSERT_EQ(check.drawnRoutes.size(), solution->routes.size()) << check.file;
        const App::LaidWaypoints laying(layout.definition, options.content.game.levelScene);
        for (std::size_t r = 0; r < solution->routes.size(); ++r) {
            const std::vector<glm::vec2> laid =
                laying.Along(solution->routes[r].path, solution->routes[r].train);
            const std::vector<glm::vec2>& game = check.drawnRoutes[r].path;
            // Where the ray meets the own end stop's box, on its edge, the physics and the forecast
            // may part by a waypoint; up to there they lay the same, to within half the spacing
            // (the game's ray meets the dressed board a little off the bare boxes the forecast
            // knows, on a few boards).
            ASSERT_LE(std::max(laid.size(), game.size()) - std::min(laid.size(), game.size()), 1u)
                << check.file << ", train " << solution->routes[r].train;
            ASSERT_GE(laid.size(), 2u) << check.file;
            for (std::size_t k = 0; k + 2 < std::min(laid.size(), game.size()); ++k) {
                EXPECT_NEAR(laid[k].x, game[k].x, 0.25f) << check.file << ", waypoint " << k;
                EXPECT_NEAR(laid[k].y, game[k].y, 0.25f) << check.file << ", waypoint " << k;
            }
        }
    }
}

// Two trains on one line, head on: the forecast sees them meet, about when the game crashes them;
// the crossing's winning routes, where one train lets the other pass, it sees clear.
TEST(CrashForecast, SeesAHeadOnCrashWhenTheGameDoesAndNoneInAWin) {
    const ContentFolder folder({"head-on.json"}, "crossing.json");
    const App::SessionOptions options = SessionOptionsFor(folder.Path());
    const Content::LevelSceneValues& values = options.content.game.levelScene;
    const Content::LevelDefinition& headOn = options.content.levels[0].definition;
    App::LevelSolution straight;
    std::vector<std::pair<int, std::vector<glm::vec2>>> laid;
    const App::LaidWaypoints laying(headOn, values);
    for (const int train : {1, 2}) {
        const App::RoutePlanner planner(headOn, values, train);
        ASSERT_FALSE(planner.Ways().empty());
        straight.routes.push_back(
            {train, App::FingerPathOf(planner.Ways().front(), values.spaceBetweenWayPoints)});
        laid.emplace_back(train, laying.Along(straight.routes.back().path, train));
    }
    const App::LevelCheck crash = App::PlayLevel(options, 0, straight);
    ASSERT_EQ(crash.crashed.size(), 2u) << App::DescribeLevelCheck(crash);
    const std::optional<App::ForecastCrash> forecast =
        App::ForecastFirstCrash(App::ForecastTrainsOf(headOn, laid), values);
    ASSERT_TRUE(forecast);
    EXPECT_EQ(forecast->trains.size(), 2u);
    // The forecast counts centres closer than a train is wide; the game's boxes touch a little
    // before that.
    EXPECT_GE(forecast->frame + 1, crash.failedAt);
    EXPECT_LE(forecast->frame, crash.failedAt + 10);

    const std::optional<App::LevelSolution> won = App::FindThreeStarRoutes(options, 1);
    ASSERT_TRUE(won);
    const App::LevelCheck again = App::PlayLevel(options, 1, *won);
    std::vector<std::pair<int, std::vector<glm::vec2>>> winning;
    for (const App::LevelSolution::Route& route : again.drawnRoutes) {
        winning.emplace_back(route.train, route.path);
    }
    EXPECT_FALSE(App::ForecastFirstCrash(
        App::ForecastTrainsOf(options.content.levels.size() > 1 ? options.content.levels[1].definition
                                                                : options.content.fakeLevels[0].definition,
                              winning),
        values));
}

}  // namespace
}  // namespace Tollmere::Testing
