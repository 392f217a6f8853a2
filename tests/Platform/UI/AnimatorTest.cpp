/*
 * Drives an Animator on a live scene object: a trigger is set, engine frames run, then the clip
 * name, clip time and local scale are read back. SetTrigger leaves the clip to be started by a
 * later frame, so the tests run at least one frame before looking for an effect.
 */
#include "Platform/UI/Animator.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/FrameClock.h"
#include "Platform/Core/Scene.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

class AnimatorTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Build([&](Scene& scene) {
            animator = &scene.CreateObject("Coin").AddComponent<Animator>();
            // Resting at 2 instead of 1 makes a clip that ignores the object's own scale, or
            // restores 1 at the end, fail.
            animator->GetTransform().SetLocalScale(glm::vec3(2.0f));
            animator->RegisterClip("bounce", AnimatorClip::Bounce(0.2f, 0.5f));
            // Registered by hash but triggered by name below, while "bounce" goes the other way,
            // so both routes must meet at one id.
            animator->RegisterClip(Animator::StringToHash("appear"), AnimatorClip::Appear(0.25f));
        });
        RunFrames(1);
    }

    float ScaleX() const { return animator->GetTransform().LocalScale().x; }

    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, HashIsStableAndTellsNamesApart) {
    // FNV-1a: the same id in every run and on every machine, unlike std::hash.
    EXPECT_EQ(static_cast<unsigned>(Animator::StringToHash("a")), 0xe40c292cu);
    EXPECT_EQ(Animator::StringToHash(std::string("bounce")), Animator::StringToHash("bounce"));
    EXPECT_NE(Animator::StringToHash("bounce"), Animator::StringToHash("appear"));
}

TEST_F(AnimatorTest, TriggerByHashedNameRunsItsClipOnGameTime) {
    animator->SetTrigger(Animator::StringToHash("bounce"));
    EXPECT_FALSE(animator->IsPlaying());
    RunFrames(1);
    EXPECT_EQ(animator->CurrentClip(), "bounce");
    EXPECT_FLOAT_EQ(animator->ClipTime(), 0.0f);

    // Six frames of 1/60 s make 0.1 s.
    RunFrames(6);
    EXPECT_NEAR(animator->ClipTime(), 0.1f, 1e-5f);
    EXPECT_GT(ScaleX(), 2.0f);  // the punch grows it first

    GetEngine().Clock().SetTimeScale(0.0f);  // a paused game holds the clip where it is
    RunFrames(10);
    EXPECT_NEAR(animator->ClipTime(), 0.1f, 1e-5f);
    GetEngine().Clock().SetTimeScale(1.0f);

    // Brings the clip to about 0.6 s, past its end.
    RunFrames(30);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->CurrentClip(), "");
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(AnimatorTest, AppearGrowsFromNothingAndRetriggerKeepsTheRestingScale) {
    animator->SetTrigger("appear");
    RunFrames(1);
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    RunFrames(5);
    EXPECT_GT(ScaleX(), 0.0f);
    EXPECT_LT(ScaleX(), 2.0f * 1.2f);

    // Triggered again mid-clip: it restarts from nothing and still ends at the first rest.
    animator->SetTrigger("appear");
    // The rest must come from the first start; sampling the scale here would end the clip at a
    // mid-clip size.
    RunFrames(1);
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    RunFrames(20);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsTheTriggerAndDeactivationRestoresTheScale) {
    animator->enabled = false;
    animator->SetTrigger("bounce");
    RunFrames(5);
    EXPECT_FALSE(animator->IsPlaying());

    animator->enabled = true;
    // The first frame starts the kept trigger at 0 and nine more reach 0.15 s, still mid-clip.
    RunFrames(10);
    EXPECT_EQ(animator->CurrentClip(), "bounce");
    EXPECT_NE(ScaleX(), 2.0f);

    // No frame runs after this, so the restore has to happen during deactivation itself.
    animator->GetSceneObject().SetActive(false);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(AnimatorTest, TriggerWithoutAClipIsLoggedAndIgnored) {
    animator->SetTrigger("spin");
    RunFrames(1);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_TRUE(log.Contains("which has no clip"));
}

}  // namespace
}  // namespace Tollmere::Platform
