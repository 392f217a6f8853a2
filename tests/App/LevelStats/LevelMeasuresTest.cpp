#include "App/LevelStats/LevelMeasures.h"

#include <gtest/gtest.h>

#include <string>

#include "App/Bot/LevelChecker.h"
#include "App/LevelStats/TimingWindow.h"
#include "Support/ShippedContent.h"

namespace Tollmere::Testing {
namespace {

const App::SessionOptions& Shipped() {
    return ShippedContentOptions();
}

App::LevelSolution ShippedSolution(int index) {
    std::string error;
    const std::optional<App::LevelSolution> solution = App::ReadLevelSolution(
        App::SolutionFileOf(Shipped().content.directory, App::LayoutAt(Shipped().content, index)->file),
        error);
    EXPECT_TRUE(solution) << error;
    return solution.value_or(App::LevelSolution{});
}

// The delay that every timing window stands on: each pair of strokes holds the train back by
// exactly two waypoints (four frames at a waypoint every other frame), wherever the route starts
// against the locomotive (the shipped route of level 1 starts a little ahead of it).
TEST(TimingWindow, EachStrokePairHoldsTheTrainBackByTwoWaypoints) {
    const App::LevelSolution solution = ShippedSolution(0);
    const App::LevelCheck base = App::PlayLevel(Shipped(), 0, solution);
    ASSERT_TRUE(base.WonWithThreeStars()) << App::DescribeLevelCheck(base);
    for (int pairs = 1; pairs <= 3; ++pairs) {
        App::LevelSolution later = solution;
        later.routes[0].path = App::DelayedPath(later.routes[0].path, pairs, 0.5f);
        const App::LevelCheck check = App::PlayLevel(Shipped(), 0, later);
        EXPECT_TRUE(check.WonWithThreeStars()) << App::DescribeLevelCheck(check);
        EXPECT_EQ(check.frames, base.frames + 4u * static_cast<unsigned>(pairs)) << pairs << " pairs";
    }
}

struct MeasuredLevel {
    const char* name;
    int index;
    int crossings;
    bool naiveWins;
    int timingWindow;
};

void PrintTo(const MeasuredLevel& level, std::ostream* out) {
    *out << level.name;
}

class ShippedLevelMeasures : public ::testing::TestWithParam<MeasuredLevel> {};

TEST_P(ShippedLevelMeasures, AreWhatItsShippedSolutionShows) {
    const MeasuredLevel& expected = GetParam();
    const App::LevelMeasures measures =
        App::MeasureLevel(Shipped(), expected.index, ShippedSolution(expected.index));
    EXPECT_EQ(measures.crossings, expected.crossings);
    EXPECT_EQ(measures.naiveWins, expected.naiveWins);
    EXPECT_EQ(measures.timingWindow, expected.timingWindow);
    EXPECT_TRUE(measures.botWins);
    EXPECT_GT(measures.solutionWaypoints, 0);
    EXPECT_DOUBLE_EQ(measures.difficulty, App::DifficultyScore(measures));
}

INSTANTIATE_TEST_SUITE_P(
    LevelStats, ShippedLevelMeasures,
    ::testing::Values(
        // One train straight through its stop: the naive play is the solution.
        MeasuredLevel{"StraightAhead", 0, 0, true, App::kWidestTimingWindow},
        // Two trains that swap sides cross once; one waits for the other, with room to spare.
        MeasuredLevel{"Crossing", 33, 1, false, App::kWidestTimingWindow},
        // Three trains join one ring at shallow angles (not crossings), two waypoints apart.
        MeasuredLevel{"Roundabout", 69, 0, false, 2}),
    [](const ::testing::TestParamInfo<MeasuredLevel>& level) { return std::string(level.param.name); });

}  // namespace
}  // namespace Tollmere::Testing
