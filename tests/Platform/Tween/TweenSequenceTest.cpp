/*
 * Puts several tweens on one shared timeline and checks where the parts stand after a counted
 * number of frames. Parts are made with the same calls as free tweens and then handed to a
 * sequence, which from then on drives their time and looping and counts as a single active tween.
 * Frames are 1/60 s, so a 0.5 s part fills 30 of them, and the expected positions rest on that.
 * The last test covers parts that are turned away with a log line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Services/Log.h"
#include "TweenFixture.h"

namespace Tollmere::Testing {
namespace {

using namespace Tollmere::Platform;

using TweenSequenceTest = TweenFixture;

TEST_F(TweenSequenceTest, AppendedPartsRunAfterEachOtherAndJoinedPartsTogether) {
    Transform& first = MakeTransform("first");
    Transform& second = MakeTransform("second");
    Transform& joined = MakeTransform("joined");
    std::vector<std::string> events;
    // The callbacks run long after this lambda has returned, so they copy the name pointer and
    // refer only to events, which lives until the test ends.
    auto part = [&](Transform& transform, const char* name) {
        return Tweens::LocalMoveY(transform, 1.0f, 0.5f)
            .SetEase(Ease::Linear)
            .OnStart(transform, [&events, name] { events.push_back(std::string(name) + " start"); })
            .OnComplete(transform, [&events, name] { events.push_back(std::string(name) + " end"); });
    };
    Tweens::Sequence(GetEngine())
        .Append(part(first, "first"))
        .Append(part(second, "second"))
        .Join(part(joined, "joined"))
        .OnComplete(first, [&] { events.push_back("sequence end"); });
    // Three parts and their sequence show up as one, since parts inside a sequence are not counted
    // on their own.
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), 1u);

    RunFrames(15);
    EXPECT_NEAR(first.LocalPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(second.LocalPosition().y, 0.0f);
    EXPECT_EQ(joined.LocalPosition().y, 0.0f);
    // Frame 45 is 0.75 s: the first part ended at 0.5 s and the other two are 0.25 s into their
    // 0.5 s, so both stand at one half.
    RunFrames(30);
    EXPECT_EQ(first.LocalPosition().y, 1.0f);
    EXPECT_NEAR(second.LocalPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(second.LocalPosition().y, joined.LocalPosition().y);
    RunFrames(15);
    EXPECT_EQ(second.LocalPosition().y, 1.0f);
    EXPECT_EQ(joined.LocalPosition().y, 1.0f);
    // Parts that start or end in the same frame report in the order they were added, and the
    // sequence reports after its last parts.
    EXPECT_EQ(events, (std::vector<std::string>{"first start", "first end", "second start", "joined start",
                                                "second end", "joined end", "sequence end"}));
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, TheSequenceEaseReshapesTheWholeTimelineAndIntervalsWait) {
    Transform& first = MakeTransform("first");
    Transform& second = MakeTransform("second");
    // 0.5 s move, 0.5 s pause, 0.5 s move; InQuad over the 1.5 s timeline.
    Tweens::Sequence(GetEngine())
        .Append(Tweens::LocalMoveY(first, 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .Append(Tweens::LocalMoveY(second, 1.0f, 0.5f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad)
        .SetUnscaled();
    GetEngine().Clock().SetTimeScale(0.0f);  // the sequence's own setting counts for its parts
    RunFrames(45);                           // 0.75 s in, eased to 0.375 s of the timeline
    // Progress 0.75 / 1.5 = 0.5 is squared to 0.25, which is 0.375 s of the timeline; the first
    // move is then 0.375 / 0.5 = 0.75 done.
    EXPECT_NEAR(first.LocalPosition().y, 0.75f, 1e-3f);
    RunFrames(30);  // 1.25 s in, eased to about 1.04 s: the second part has only just begun
    EXPECT_EQ(first.LocalPosition().y, 1.0f);
    // The eased time is 1.5 * (1.25 / 1.5)^2, about 1.042 s. The second part begins at 1.0 s and
    // lasts 0.5 s, so y is about 0.083.
    EXPECT_NEAR(second.LocalPosition().y, (1.5f * (1.25f / 1.5f) * (1.25f / 1.5f) - 1.0f) / 0.5f, 1e-3f);
    RunFrames(15);
    EXPECT_EQ(second.LocalPosition().y, 1.0f);
}

TEST_F(TweenSequenceTest, ASequenceLoopsAsAWhole) {
    Transform& first = MakeTransform("first");
    Transform& second = MakeTransform("second");
    int firstCompletions = 0;
    Tweens::Sequence(GetEngine())
        .Append(Tweens::LocalMoveY(first, 1.0f, 0.25f)
                    .SetEase(Ease::Linear)
                    .OnComplete(first, [&] { ++firstCompletions; }))
        .Append(Tweens::LocalMoveY(second, 1.0f, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // One pass over both parts takes 0.5 s, so frame 30 is the turning point of the yoyo and both
    // parts are at their ends.
    RunFrames(30);
    EXPECT_NEAR(first.LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(second.LocalPosition().y, 1.0f, 1e-4f);
    RunFrames(15);  // backwards: the second part rewinds first
    EXPECT_NEAR(first.LocalPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(second.LocalPosition().y, 0.0f, 1e-4f);
    RunFrames(15);
    EXPECT_EQ(first.LocalPosition().y, 0.0f);
    EXPECT_EQ(firstCompletions, 1);  // a part completes once, however often the sequence replays it
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenSequenceTest, PartsThatCannotJoinAreLeftOutWithALogLine) {
    Transform& transform = MakeTransform("mover");
    TweenHandle early = Tweens::LocalMoveY(transform, 1.0f, 1.0f);
    RunFrames(1);
    // Made after the frame above, so the sequence itself has not run yet and the next two refusals
    // are down to the part being added.
    TweenSequence sequence = Tweens::Sequence(GetEngine());
    sequence.Append(early);  // already running
    EXPECT_TRUE(log.Contains("already started"));
    EXPECT_TRUE(early.IsActive());
    // The refused tween still runs on its own beside the empty sequence, which makes two.
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), 2u);
    sequence.Append(sequence);
    EXPECT_TRUE(log.Contains("added to itself"));
    RunFrames(1);
    sequence.Append(Tweens::LocalMoveY(transform, 2.0f, 1.0f));  // the sequence has run (and ended, empty)
    EXPECT_TRUE(log.Contains("no longer runs"));
}

}  // namespace
}  // namespace Tollmere::Testing
