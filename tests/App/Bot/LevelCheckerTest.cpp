#include "App/Bot/LevelChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "Content/ContentFolder.h"
#include "Content/LevelCamera.h"
#include "SessionOptionsFor.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

namespace fs = std::filesystem;

// A finger's drag straight up the board from z = `from` to z = `to` at x = 0.
std::string StraightUp(int train, float from, float to) {
    std::string path;
    for (float z = from; z <= to + 1e-3f; z += 0.26f) {
        path += (path.empty() ? "[" : ",[") + std::string("0,") + std::to_string(z) + "]";
    }
    return "{\"routes\": [{\"train\": " + std::to_string(train) + ", \"path\": [" + path + "]}]}";
}

TEST(LevelChecker, EveryShippedLevelIsWonWithThreeStarsByItsSolution) {
    const App::SessionOptions options = SessionOptionsFor(SourceContentDir());
    EXPECT_GE(options.content.levels.size(), 24u);
    EXPECT_GE(options.content.fakeLevels.size(), 3u);
    const std::vector<App::LevelCheck> checks = App::CheckAllLevels(options);
    ASSERT_EQ(checks.size(), options.content.levels.size() + options.content.fakeLevels.size());
    for (const App::LevelCheck& check : checks) {
        EXPECT_TRUE(check.WonWithThreeStars()) << App::DescribeLevelCheck(check);
        EXPECT_GT(check.frames, 0u) << App::DescribeLevelCheck(check);
    }
}

// The whole board, every train with its wagons, every stop and end stop in sight on a portrait
// phone: a level that hides a corner cannot be played fairly.
TEST(LevelChecker, EveryShippedCameraFramesTheWholeBoard) {
    const App::SessionOptions options = SessionOptionsFor(SourceContentDir());
    const Content::LevelSceneValues& values = options.content.game.levelScene;
    std::vector<const Content::LevelLayout*> layouts;
    for (const Content::LevelLayout& layout : options.content.levels) {
        layouts.push_back(&layout);
    }
    for (const Content::LevelLayout& layout : options.content.fakeLevels) {
        layouts.push_back(&layout);
    }
    for (const Content::LevelLayout* layout : layouts) {
        const Content::LevelDefinition& level = layout->definition;
        const Content::CameraPose camera = Content::LevelCameraPose(level, values);
        std::vector<glm::vec2> points;
        const glm::vec2 half = level.board.groundSize * 0.5f;
        for (const glm::vec2 corner :
             {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)}) {
            points.push_back(level.board.groundCentre + corner * half);
        }
        for (const Content::TrainDefinition& train : level.trains) {
            const float heading = glm::radians(train.headingDegrees);
            const glm::vec2 back =
                -glm::vec2(std::sin(heading), std::cos(heading)) * 3.0f * values.spaceBetweenWayPoints;
            for (std::size_t i = 0; i <= train.wagons.size(); ++i) {
                points.push_back(train.position + back * static_cast<float>(i));
            }
        }
        for (const Content::StopDefinition& stop : level.stops) {
            points.push_back(stop.position);
        }
        for (const Content::EndStopDefinition& endStop : level.endStops) {
            points.push_back(endStop.position);
        }
        for (const glm::vec2& point : points) {
            EXPECT_TRUE(Content::IsOnDesignScreen(camera, {point.x, 0.0f, point.y}))
                << layout->file.string() << ": (" << point.x << ", " << point.y << ") is off the screen";
        }
    }
}

TEST(LevelChecker, ReportsWhatKeepsALevelFromBeingWon) {
    ContentFolder folder({"straight.json", "obstacle.json", "straight.json"}, "straight.json");
    fs::create_directories(folder.Path() / "solutions" / "levels");
    fs::create_directories(folder.Path() / "solutions" / "fake");
    // Lets go halfway up the board, short of the end stop.
    folder.Write("solutions/levels/001.json", StraightUp(1, -2.74f, 0.0f));
    // Straight through the rock.
    folder.Write("solutions/levels/002.json", StraightUp(3, -3.74f, 4.0f));
    // Level 3 has no solution file. The fake one draws a train the board does not have.
    folder.Write("solutions/fake/001.json", StraightUp(2, -2.74f, 4.0f));
    const App::SessionOptions options = SessionOptionsFor(folder.Path());

    const struct {
        int index;
        std::string problem;
    } cases[] = {
        {0, "not all at their end stops"},
        {1, "train 3 at"},
        {2, "there is no solution file"},
        {3, "draws train 2, which is not on the board"},
    };
    for (const auto& expected : cases) {
        const App::LevelCheck check = App::CheckLevel(options, expected.index);
        const std::string line = App::DescribeLevelCheck(check);
        EXPECT_FALSE(check.won) << line;
        EXPECT_NE(line.find("not won: "), std::string::npos) << line;
        EXPECT_NE(check.problem.find(expected.problem), std::string::npos) << line;
    }

    // The same board with a route to the end stop is won: the faults above are the routes'.
    folder.Write("solutions/levels/001.json", StraightUp(1, -2.74f, 4.0f));
    const App::LevelCheck fixed = App::CheckLevel(options, 0);
    EXPECT_TRUE(fixed.WonWithThreeStars()) << App::DescribeLevelCheck(fixed);
}

// Two far apart points of a finger's stroke on either side of the rock: the route between them
// is filled in, so the train runs into the rock instead of stepping over it.
TEST(LevelChecker, AFastStrokeOverTheRockStillRunsIntoIt) {
    ContentFolder folder({"obstacle.json"}, "straight.json");
    fs::create_directories(folder.Path() / "solutions" / "levels");
    folder.Write("solutions/levels/001.json",
                 R"({"routes": [{"train": 3, "path": [[0, -2], [0, 2.5], [0, 4]]}]})");
    const App::LevelCheck check = App::CheckLevel(SessionOptionsFor(folder.Path()), 0);
    EXPECT_FALSE(check.won) << App::DescribeLevelCheck(check);
    EXPECT_NE(check.problem.find("crashed"), std::string::npos) << App::DescribeLevelCheck(check);
}

}  // namespace
}  // namespace Tollmere::Testing
