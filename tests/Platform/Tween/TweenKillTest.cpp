#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Engine/Engine.h"
#include "Platform/Routines/Behaviour.h"
#include "Platform/UI/RectTransform.h"
#include "TweenFixture.h"

namespace Tollmere::Testing {
namespace {

using namespace Tollmere::Platform;

using TweenKillTest = TweenFixture;

TEST_F(TweenKillTest, KillWithCompleteJumpsToTheEndStateAndFiresCompletionWithoutDoesNot) {
    struct Case {
        const char* name;
        bool complete;
        float delay;
        int loops;
        float expectedY;  // nan: wherever it was
        int starts;
        int completions;
    };
    const float stays = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"kill", false, 0.0f, 1, stays, 1, 0},
        {"complete", true, 0.0f, 1, 4.0f, 1, 1},
        {"complete during the delay", true, 5.0f, 1, 4.0f, 1, 1},
        {"kill during the delay", false, 5.0f, 1, 1.0f, 0, 0},
        {"complete an even yoyo", true, 0.0f, 2, 1.0f, 1, 1},
        {"complete endless loops", true, 0.0f, -1, 4.0f, 1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Transform& transform = MakeTransform(test.name, {0.0f, 1.0f, 0.0f});
        int starts = 0;
        int completions = 0;
        TweenHandle handle = Tweens::LocalMoveY(transform, 4.0f, 1.0f)
                                 .SetDelay(test.delay)
                                 .SetLoops(test.loops, LoopType::Yoyo)
                                 .OnStart(transform, [&] { ++starts; })
                                 .OnComplete(transform, [&] { ++completions; });
        RunFrames(10);
        const float before = transform.LocalPosition().y;
        EXPECT_EQ(Tweens::Kill(transform, test.complete), 1);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_EQ(transform.LocalPosition().y, std::isnan(test.expectedY) ? before : test.expectedY);
        const float after = transform.LocalPosition().y;
        RunFrames(70);
        EXPECT_EQ(transform.LocalPosition().y, after);
        EXPECT_EQ(starts, test.starts);
        EXPECT_EQ(completions, test.completions);
        EXPECT_EQ(Tweens::Kill(transform, test.complete), 0);
    }
}

TEST_F(TweenKillTest, KillByTargetTakesEveryTweenOfItAndOnlyThose) {
    Transform& target = MakeTransform("target");
    Transform& other = MakeTransform("other");
    auto& rect = target.GetSceneObject().AddComponent<RectTransform>();
    Tweens::LocalMoveY(target, 1.0f, 1.0f);
    Tweens::Scale(target, glm::vec3(2.0f), 1.0f);
    Tweens::LocalMoveY(other, 1.0f, 1.0f);
    TweenHandle anchored = Tweens::AnchorPosY(rect, 10.0f, 1.0f);
    int count = 0;
    TweenHandle counted = Tweens::To(
        rect, [&] { return count; }, [&](int value) { count = value; }, 10, 1.0f);
    // A part of a sequence is killed inside it; the rest of the sequence plays on.
    Transform& partner = MakeTransform("partner");
    TweenSequence sequence = Tweens::Sequence(GetEngine())
                                 .Append(Tweens::LocalMove(target, glm::vec3(5.0f), 1.0f))
                                 .Join(Tweens::LocalMoveY(partner, 1.0f, 1.0f).SetEase(Ease::Linear));
    RunFrames(5);
    EXPECT_EQ(Tweens::Kill(target), 3);
    EXPECT_EQ(Tweens::Kill(rect), 2);
    EXPECT_TRUE(anchored.IsActive() == false && counted.IsActive() == false);
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), 2u);  // other's move and the sequence
    const glm::vec3 stopped = target.LocalPosition();
    RunFrames(60);
    EXPECT_EQ(target.LocalPosition(), stopped);
    EXPECT_EQ(other.LocalPosition().y, 1.0f);
    EXPECT_EQ(partner.LocalPosition().y, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

// Run under AddressSanitizer: a tween must never reach into a destroyed object.
TEST_F(TweenKillTest, ADestroyedTargetEndsItsTweensQuietly) {
    class Counter : public Behaviour {
    public:
        int value = 0;
    };
    SceneObject& mover = MakeObject("mover");
    SceneObject& panel = MakeObject("panel");
    auto& rect = panel.AddComponent<RectTransform>();
    SceneObject& label = MakeObject("label");
    auto* counter = &label.AddComponent<Counter>();
    Transform& partner = MakeTransform("partner");
    int updates = 0;
    int completions = 0;
    auto count = [&](TweenHandle handle, const Object& owner) {
        handle.OnUpdate(owner, [&] { ++updates; }).OnComplete(owner, [&] { ++completions; });
    };
    count(Tweens::LocalJump(mover.GetTransform(), glm::vec3(1.0f), 1.0f, 1, 1.0f), mover);
    count(Tweens::AnchorPos(rect, glm::vec2(5.0f), 1.0f), rect);
    count(Tweens::To(
              *counter, [counter] { return counter->value; },
              [counter](int value) { counter->value = value; }, 50, 1.0f),
          *counter);
    TweenSequence sequence = Tweens::Sequence(GetEngine())
                                 .Append(Tweens::ShakeRotation(mover.GetTransform(), 1.0f, 10.0f))
                                 .Join(Tweens::LocalMoveY(partner, 1.0f, 1.0f));
    RunFrames(10);
    const int updatesBefore = updates;
    GetEngine().Destroy(mover);
    GetEngine().Destroy(rect);  // the component alone; its object lives on
    GetEngine().Destroy(*counter);
    RunFrames(1);  // destroyed at the end of this frame; marked for it, they get no callback now
    EXPECT_EQ(updates, updatesBefore);
    RunFrames(70);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(partner.LocalPosition().y, 1.0f);  // the sequence went on without its shaken part
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenKillTest, CallbacksStopWithTheirOwnerWhileTheTargetLivesOn) {
    struct Owner : Behaviour {};
    Transform& moved = MakeTransform("moved");
    Owner& owner = MakeObject("owner").AddComponent<Owner>();
    int updates = 0;
    int completions = 0;
    TweenHandle handle = Tweens::LocalMoveY(moved, 1.0f, 1.0f)
                             .SetEase(Ease::Linear)
                             .OnUpdate(owner, [&] { ++updates; })
                             .OnComplete(owner, [&] { ++completions; });
    RunFrames(10);
    ASSERT_EQ(updates, 10);
    GetEngine().Destroy(owner);
    RunFrames(1);  // marked for destruction during this frame's tween step: no callback
    EXPECT_EQ(updates, 10);
    RunFrames(60);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(handle.IsActive()) << "the tween dies with its owner";
    // One tween's callbacks share one owner.
    TweenHandle other = Tweens::LocalMoveY(moved, 2.0f, 1.0f);
    other.OnUpdate(moved, [] {});
    EXPECT_NONFATAL_FAILURE(other.OnComplete(MakeObject("stranger"), [] {}), "one owner");
}

TEST_F(TweenKillTest, CallbacksMayKillAndStartTweensWhileTheServiceUpdates) {
    Transform& self = MakeTransform("self");
    Transform& later = MakeTransform("later");
    Transform& spawned = MakeTransform("spawned");
    int selfUpdates = 0;
    TweenHandle selfHandle;
    TweenHandle laterHandle;
    selfHandle = Tweens::LocalMoveY(self, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate(self, [&] {
        if (++selfUpdates == 3) {
            selfHandle.Kill();   // itself
            laterHandle.Kill();  // one the update has not reached yet this frame
            Tweens::LocalMoveY(spawned, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(spawned, [&] {
                spawned.SetLocalScale({});
            });
        }
    });
    laterHandle = Tweens::LocalMoveY(later, 1.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(3);
    EXPECT_EQ(selfUpdates, 3);
    EXPECT_NEAR(later.LocalPosition().y, 2 * kFrame, 1e-6f);  // not advanced in the frame it was killed
    EXPECT_EQ(spawned.LocalPosition().y, 0.0f);               // starts next frame
    RunFrames(1);
    EXPECT_EQ(selfUpdates, 3);
    EXPECT_NEAR(spawned.LocalPosition().y, kFrame, 1e-6f);
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), 1u);
}

TEST_F(TweenKillTest, ACompletionThatStartsTheNextTweenOfItsTargetChainsCleanly) {
    Transform& transform = MakeTransform("hopper");
    int hops = 0;
    std::function<void()> hop = [&] {
        if (++hops < 4) {
            Tweens::LocalMoveY(transform, 1.0f, 0.1f).SetRelative().OnComplete(transform, hop);
        }
    };
    Tweens::LocalMoveY(transform, 1.0f, 0.1f).SetRelative().OnComplete(transform, hop);
    // Completing from outside runs the same chain: the new tween is not part of the kill.
    RunFrames(1);
    EXPECT_EQ(Tweens::Kill(transform, true), 1);
    EXPECT_EQ(hops, 1);
    EXPECT_EQ(transform.LocalPosition().y, 1.0f);
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), 1u);
    RunFrames(30);
    EXPECT_EQ(hops, 4);
    EXPECT_NEAR(transform.LocalPosition().y, 4.0f, 1e-5f);
    EXPECT_EQ(GetEngine().Tweens().ActiveCount(), 0u);
}

TEST_F(TweenKillTest, AHandleOutlivesItsTweenAndNeverReachesTheTweenInItsSlot) {
    Transform& transform = MakeTransform("mover");
    TweenHandle old = Tweens::LocalMoveY(transform, 1.0f, 0.1f);
    RunFrames(10);
    EXPECT_FALSE(old.IsActive());
    TweenHandle fresh = Tweens::LocalMoveY(transform, 5.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(fresh.Id().index, old.Id().index);   // the slot is reused...
    old.SetEase(Ease::InBack).SetLoops(3).Kill();  // ...but the old handle no longer reaches it
    EXPECT_TRUE(fresh.IsActive());
    RunFrames(60);
    EXPECT_EQ(transform.LocalPosition().y, 5.0f);
}

// A handle kept past its engine meets a second engine whose tween sits in the same slot with the
// same generation, likely in a service at the same address: it must reach nothing there. Both
// engines number their tweens alike, so nothing of the first engine's history shows in the second.
TEST_F(TweenKillTest, AHandleKeptFromAnEngineNeverReachesASecondEnginesTweens) {
    Transform& first = MakeTransform("first");
    Tweens::LocalMoveY(first, 2.0f, 0.5f);  // takes slot 1, so the kept one sits in slot 2
    const TweenHandle kept = Tweens::LocalMoveY(first, 1.0f, 10.0f);
    RunFrames(3);
    ASSERT_TRUE(kept.IsActive());

    engine.reset();
    TweenHandle stale = kept;
    EXPECT_FALSE(stale.IsActive());  // no engine at all
    stale.Kill(true);

    engine = MakeEngineWithEmptyScene();
    Transform& second = MakeTransform("second");
    const TweenHandle other = Tweens::LocalMoveY(MakeTransform("other"), 3.0f, 0.5f);
    const TweenHandle live = Tweens::LocalMoveY(second, 5.0f, 1.0f).SetEase(Ease::Linear);
    Transform& untouched = MakeTransform("untouched");
    Tweens::LocalMoveY(untouched, 5.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(other.Id().index, 1u);
    ASSERT_EQ(live.Id().index, kept.Id().index);
    ASSERT_EQ(live.Id().generation, kept.Id().generation);
    EXPECT_FALSE(live.Id() == kept.Id());

    EXPECT_FALSE(stale.IsActive());
    stale.SetEase(Ease::InBack).SetLoops(3).SetDelay(2.0f).OnComplete(second, [] { ADD_FAILURE(); });
    stale.Kill(true);
    EXPECT_TRUE(live.IsActive());
    RunFrames(30);
    EXPECT_GT(second.LocalPosition().y, 0.0f);
    EXPECT_EQ(second.LocalPosition().y, untouched.LocalPosition().y);  // same ease, no delay
    RunFrames(40);
    EXPECT_EQ(second.LocalPosition().y, 5.0f);
    EXPECT_FALSE(live.IsActive());
}

}  // namespace
}  // namespace Tollmere::Testing
