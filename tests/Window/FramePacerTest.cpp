#include "App/Window/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Tollmere::App {
namespace {

struct PacingCase {
    const char* name;
    std::vector<double> steps;  // real seconds between loop turns, repeated to fill one second
    int expectedFrames;         // over that second
    int maxFramesInOneTurn;
};

void PrintTo(const PacingCase& c, std::ostream* out) {
    *out << c.name;
}

class FramePacerRefreshRates : public ::testing::TestWithParam<PacingCase> {};

TEST_P(FramePacerRefreshRates, RunsSixtyFramesASecond) {
    const PacingCase& pacing = GetParam();
    FramePacer pacer;
    int total = 0;
    int most = 0;
    double elapsed = 0.0;
    for (std::size_t i = 0; elapsed < 1.0 - 1e-9; ++i) {
        const double step = pacing.steps[i % pacing.steps.size()];
        elapsed += step;
        const int frames = pacer.Advance(step);
        total += frames;
        most = std::max(most, frames);
    }
    EXPECT_NEAR(total, pacing.expectedFrames, 1) << pacing.name;
    EXPECT_LE(most, pacing.maxFramesInOneTurn) << pacing.name;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FramePacerRefreshRates,
    ::testing::Values(PacingCase{"60 Hz", {1.0 / 60.0}, 60, 1}, PacingCase{"144 Hz", {1.0 / 144.0}, 60, 1},
                      PacingCase{"30 Hz", {1.0 / 30.0}, 60, 2},
                      // Turns that come a little early or late must not bunch up into 0, 2, 0, 2.
                      PacingCase{"jittery 60 Hz", {0.0163, 0.0170, 0.0162, 0.0172}, 60, 1}),
    [](const auto& testInfo) {
        std::string name = testInfo.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(FramePacer, AStallCatchesUpAtMostThreeFramesAndThenPacesAgain) {
    FramePacer pacer;
    EXPECT_EQ(pacer.Advance(2.0), 3);
    // The backlog is dropped, not carried: the next ordinary turn runs one frame.
    EXPECT_EQ(pacer.Advance(1.0 / 60.0), 1);
    EXPECT_EQ(pacer.Advance(-5.0), 0);  // a clock that steps back runs nothing
}

TEST(FramePacer, SaysHowLongToSleepUntilTheNextFrame) {
    FramePacer pacer;
    EXPECT_EQ(pacer.Advance(0.010), 0);
    EXPECT_NEAR(pacer.SecondsUntilNextFrame(), 1.0 / 60.0 - 0.010 - FramePacer::kTolerance, 1e-9);
    EXPECT_EQ(pacer.Advance(0.007), 1);
    EXPECT_GT(pacer.SecondsUntilNextFrame(), 0.014);
}

TEST(FramePacer, TheTurnsOwnTimeCountsTowardsTheSleep) {
    FramePacer pacer;
    EXPECT_EQ(pacer.Advance(0.004), 0);
    const double idle = 1.0 / 60.0 - 0.004 - FramePacer::kTolerance;
    EXPECT_NEAR(pacer.SecondsUntilNextFrame(0.005), idle - 0.005, 1e-9);
    // A turn that drew for longer than a frame sleeps not at all, and the time it took still
    // runs its frames at the next Advance.
    EXPECT_EQ(pacer.SecondsUntilNextFrame(0.034), 0.0);
    EXPECT_EQ(pacer.Advance(0.034), 2);
}

TEST(FramePacer, FramesRunAheadOrLeftOverAreSettledByTheNextTurns) {
    FramePacer pacer;
    const double frame = 1.0 / 60.0;
    // One run before any was due: the next turn that would run one runs none.
    pacer.Reconcile(0, 1);
    EXPECT_EQ(pacer.Advance(frame), 0);
    EXPECT_EQ(pacer.Advance(frame), 1);
    // Two of three due left for later: the next turn runs them besides its own.
    pacer.Reconcile(3, 1);
    EXPECT_EQ(pacer.Advance(frame), 3);
    EXPECT_EQ(pacer.Advance(frame), 1);
}

}  // namespace
}  // namespace Tollmere::App
