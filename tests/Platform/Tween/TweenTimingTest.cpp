/*
 * Steps the engine a counted number of frames and compares tweened values with hand-worked ones,
 * to pin down when a tween starts, waits, loops and ends. Most moves are linear from 0 to 1, so y
 * reads directly as progress: one frame of a one-second move adds 1/60. Values in mid-flight are
 * compared with a tolerance because frame times add up with rounding, while end values are mostly
 * compared exactly, since a finished tween is set to its end.
 */
#include <gtest/gtest.h>

#include "Platform/Core/FrameClock.h"
#include "TweenFixture.h"

namespace Tollmere::Testing {
namespace {

using namespace Tollmere::Platform;

using TweenTimingTest = TweenFixture;

TEST_F(TweenTimingTest, ATweenFirstAdvancesInTheFrameAfterItWasCreated) {
    Transform& before = MakeTransform("before");
    Transform& during = MakeTransform("during");
    Tweens::LocalMoveY(before, 1.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(1);
    EXPECT_NEAR(before.LocalPosition().y, kFrame, 1e-6f);

    // Created during frame 2, before the tween step: that frame's step must leave it alone.
    GetEngine().duringFrame = [&] {
        GetEngine().duringFrame = nullptr;
        Tweens::LocalMoveY(during, 1.0f, 1.0f).SetEase(Ease::Linear);
    };
    RunFrames(1);
    // Had this frame's step taken the new tween along, y would already be 1/60 here.
    EXPECT_EQ(during.LocalPosition().y, 0.0f);
    EXPECT_NEAR(before.LocalPosition().y, 2 * kFrame, 1e-6f);
    RunFrames(1);
    EXPECT_NEAR(during.LocalPosition().y, kFrame, 1e-6f);
}

TEST_F(TweenTimingTest, ADelayPostponesTheStartAndTheStartValueIsReadThen) {
    Transform& transform = MakeTransform("mover");
    int starts = 0;
    // The end value equals the height at creation. A start value read now would give a move from 0
    // to 0, and the height of 1 checked halfway below could not come about.
    Tweens::LocalMoveY(transform, 0.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(transform, [&] {
        ++starts;
    });
    RunFrames(10);
    transform.SetLocalPosition({0.0f, 2.0f, 0.0f});  // moved by someone else while the tween waits
    // Frame 29 is about 0.483 s, the last one inside the delay.
    RunFrames(19);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(transform.LocalPosition().y, 2.0f);
    // At 60 frames a second a 0.5 s delay is over in frame 30, as a 0.5 s wait is.
    RunFrames(1);
    EXPECT_EQ(starts, 1);
    // The delay uses up all of frame 30, so the move has begun but has no time of its own yet and
    // y is still about 2.
    EXPECT_NEAR(transform.LocalPosition().y, 2.0f, 1e-4f);
    RunFrames(30);
    EXPECT_NEAR(transform.LocalPosition().y, 1.0f, 1e-4f);
    RunFrames(30);
    EXPECT_EQ(transform.LocalPosition().y, 0.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTimingTest, UnscaledTweensRunWhileTheTimeScaleIsZeroAndScaledOnesStandStill) {
    Transform& scaled = MakeTransform("scaled");
    Transform& unscaled = MakeTransform("unscaled");
    Tweens::LocalMoveY(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    GetEngine().Clock().SetTimeScale(0.0f);
    RunFrames(30);
    EXPECT_EQ(scaled.LocalPosition().y, 0.0f);
    EXPECT_NEAR(unscaled.LocalPosition().y, 0.5f, 1e-5f);

    GetEngine().Clock().SetTimeScale(0.5f);
    RunFrames(30);
    // The first 30 frames added nothing and these 30 add half their length, 0.25 s in all; the
    // unscaled tween has had its full second.
    EXPECT_NEAR(scaled.LocalPosition().y, 0.25f, 1e-5f);
    EXPECT_EQ(unscaled.LocalPosition().y, 1.0f);
}

TEST_F(TweenTimingTest, LoopsEndWhereTheirCountSays) {
    struct Case {
        int loops;
        LoopType type;
        float halfwayThroughSecondLoop;
        // An even yoyo count finishes on a backward pass, so at 0; an odd one finishes forwards at
        // 1, as a restarting loop does.
        float end;
    };
    // Each loop is 30 frames of a linear move from 0 to 1.
    const Case cases[] = {
        {3, LoopType::Yoyo, 0.5f, 1.0f},
        {2, LoopType::Yoyo, 0.5f, 0.0f},
        {4, LoopType::Yoyo, 0.5f, 0.0f},
        {2, LoopType::Restart, 0.5f, 1.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << test.loops << (test.type == LoopType::Yoyo ? " yoyo" : " restart"));
        Transform& transform = MakeTransform("looper");
        int completions = 0;
        TweenHandle handle = Tweens::LocalMoveY(transform, 1.0f, 0.5f)
                                 .SetEase(Ease::Linear)
                                 .SetLoops(test.loops, test.type)
                                 .OnComplete(transform, [&] { ++completions; });
        RunFrames(40);  // a third into the second loop
        // Frame 40 is 10 frames into a 30-frame loop: a restart has climbed to 1/3, a yoyo has
        // come down from 1 to 2/3.
        const float expected = test.type == LoopType::Yoyo ? 2.0f / 3.0f : 1.0f / 3.0f;
        EXPECT_NEAR(transform.LocalPosition().y, expected, 1e-4f);
        // Stops one frame short of the end. With 3 loops that is 40 + 49 = 89 of 90 frames, so the
        // single frame below must be the one that completes.
        RunFrames(test.loops * 30 - 41);
        EXPECT_TRUE(handle.IsActive());
        EXPECT_EQ(completions, 0);
        RunFrames(1);
        EXPECT_EQ(transform.LocalPosition().y, test.end);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(handle.IsActive());
        // A few spare frames would bring out a second completion.
        RunFrames(5);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTimingTest, EndlessYoyoKeepsGoingBackAndForth) {
    Transform& transform = MakeTransform("pulse");
    transform.SetLocalScale(glm::vec3(1.0f));
    TweenHandle pulse =
        Tweens::Scale(transform, glm::vec3(1.3f), 1.0f).SetEase(Ease::InBounce).SetLoops(-1, LoopType::Yoyo);
    // Both begin outside the range of 1 to 1.3 on the far side, so the first sample replaces them.
    float lowestLate = 10.0f;
    float highestLate = 0.0f;
    RunFrames(600);
    // Ten loops of 60 frames have passed; 120 more cover one full trip out and back, so both
    // extremes are met.
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        lowestLate = std::min(lowestLate, transform.LocalScale().x);
        highestLate = std::max(highestLate, transform.LocalScale().x);
    }
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_NEAR(lowestLate, 1.0f, 1e-3f);
    EXPECT_NEAR(highestLate, 1.3f, 1e-3f);
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), 1u);
}

}  // namespace
}  // namespace Tollmere::Testing
