/*
 * Checks how raw pointer feeds become one sampled state per frame. Feeds given between frames wait
 * in order, RunFrames takes the next sample from them, and the test then reads State() or collects
 * it through the interface handler. A button change limits what one frame may take, so fast taps
 * spread over later frames, while plain moves collapse into the newest position.
 */
#include "Platform/Input/PointerInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

class PointerInputTest : public Testing::EngineFixture {
protected:
    PointerInput& Pointer() { return GetEngine().Input(); }
};

// An empty feeds list still runs a frame, which shows what earlier feeds left waiting.
struct FeedStep {
    std::vector<std::pair<glm::vec2, bool>> feeds;  // fed before the frame
    // What the frame samples: H held, P pressed this frame, R released this frame, - nothing.
    std::string expected;
};

struct FeedCase {
    const char* name;
    std::vector<FeedStep> steps;
};

// A press frame reads HP because held and pressed are both set; a release frame reads R alone
// because held is already false.
std::string Flags(const PointerState& state) {
    std::string flags;
    flags += state.held ? "H" : "";
    flags += state.pressedThisFrame ? "P" : "";
    flags += state.releasedThisFrame ? "R" : "";
    return flags.empty() ? "-" : flags;
}

TEST_F(PointerInputTest, EachPressAndReleaseIsSeenInExactlyOneFrameAndNoneIsLost) {
    const glm::vec2 a{100, 200};
    const glm::vec2 b{110, 230};
    // In the double tap, four feeds precede one frame. Each sample stops at a button change,
    // giving HP, R, HP, R over four frames and - in the fifth.
    const std::vector<FeedCase> cases = {
        {"press, hold, release",
         {{{{a, true}}, "HP"}, {{}, "H"}, {{{a, true}}, "H"}, {{{a, false}}, "R"}, {{}, "-"}}},
        {"down and up between two frames", {{{{a, true}, {a, false}}, "HP"}, {{}, "R"}, {{}, "-"}}},
        {"a double tap between two frames",
         {{{{a, true}, {a, false}, {b, true}, {b, false}}, "HP"},
          {{}, "R"},
          {{}, "HP"},
          {{}, "R"},
          {{}, "-"}}},
        {"feeds that repeat the state change nothing",
         {{{{a, false}, {b, false}}, "-"},
          {{{a, true}, {a, true}, {b, true}}, "HP"},
          {{{b, true}}, "H"},
          {{{b, false}, {a, false}}, "R"}}},
        {"a release queued behind moves still comes",
         {{{{a, true}}, "HP"}, {{{b, true}, {a, true}, {b, false}}, "R"}}},
    };
    for (const FeedCase& feedCase : cases) {
        SCOPED_TRACE(feedCase.name);
        for (std::size_t index = 0; index < feedCase.steps.size(); ++index) {
            for (const auto& [position, down] : feedCase.steps[index].feeds) {
                Pointer().SetPointer(position, down);
            }
            RunFrames(1);
            EXPECT_EQ(Flags(Pointer().State()), feedCase.steps[index].expected) << "frame " << index;
        }
        // The cases share one engine, so a button left held would turn the next case's first press
        // into a mere repeat.
        ASSERT_FALSE(Pointer().State().held) << "each case ends released";
    }
}

TEST_F(PointerInputTest, APressIsSampledWhereItHappenedAndMovesFollowInTheNextFrame) {
    Pointer().SetPointer({10, 10}, false);
    RunFrames(1);
    Pointer().SetPointer({100, 200}, true);
    Pointer().SetPointer({140, 260}, true);
    Pointer().SetPointer({150, 300}, true);
    EXPECT_FALSE(Pointer().State().held) << "a feed counts from the next frame's sample, not before";
    EXPECT_EQ(Pointer().State().position, glm::vec2(10, 10));
    RunFrames(1);
    EXPECT_TRUE(Pointer().State().pressedThisFrame);
    EXPECT_EQ(Pointer().State().position, glm::vec2(100, 200));
    // Delta counts from the last sampled position: 100 - 10 and 200 - 10. The two later moves
    // wait, and the next frame skips (140, 260) and lands on the last one.
    EXPECT_EQ(Pointer().State().delta, glm::vec2(90, 190));
    RunFrames(1);
    EXPECT_EQ(Pointer().State().position, glm::vec2(150, 300));
    EXPECT_EQ(Pointer().State().delta, glm::vec2(50, 100));
    RunFrames(1);
    EXPECT_EQ(Pointer().State().delta, glm::vec2(0, 0));
    EXPECT_TRUE(Pointer().State().held);
}

TEST_F(PointerInputTest, TheInterfaceHandlerSeesEveryFramesSample) {
    std::vector<std::string> seen;
    Pointer().SetInterfaceHandler([&](const PointerState& state) {
        seen.push_back(Flags(state) + "@" + std::to_string(static_cast<int>(state.position.x)));
        return false;
    });
    RunFrames(1);
    Pointer().SetPointer({20, 5}, true);
    RunFrames(2);
    Pointer().SetPointer({30, 5}, false);
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"-@0", "HP@20", "H@20", "R@30"}));

    // Removing the handler also drops its reference to the local list; the extra frame must add no
    // fifth entry.
    Pointer().SetInterfaceHandler(nullptr);
    RunFrames(1);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(PointerInputTest, APositionThatIsNotANumberIsRefused) {
    Pointer().SetPointer({5, 6}, false);
    // A refused feed is dropped whole, button included: both bad feeds say down, yet held stays
    // false.
    Pointer().SetPointer({std::numeric_limits<float>::quiet_NaN(), 1}, true);
    Pointer().SetPointer({1, std::numeric_limits<float>::infinity()}, true);
    RunFrames(2);
    EXPECT_FALSE(Pointer().State().held);
    EXPECT_EQ(Pointer().State().position, glm::vec2(5, 6));
    EXPECT_TRUE(log.Contains("is not a finite number; the feed is ignored."));
}

}  // namespace
}  // namespace Tollmere::Platform
