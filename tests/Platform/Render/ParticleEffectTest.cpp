/*
 * Steps an effect through whole frames in the engine fixture and checks when it starts, ages,
 * empties its particle list and logs. The tests build the effect on an object, show it or call
 * Play, advance with RunFrames, and then read IsPlaying, Elapsed and Particles. The frame counts
 * rest on 60 frames a second of game time, so another step would shift the expected boundaries.
 * The position and particle count set in the helper are repeated in the expectations and have to
 * change together with them.
 */
#include "Platform/Render/ParticleEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Core/FrameClock.h"
#include "Platform/Core/SceneObject.h"
#include "Support/EngineFixture.h"

namespace Tollmere::Platform {
namespace {

class ParticleEffectTest : public Testing::EngineFixture {
protected:
    // An effect on an object that starts hidden, as the game's win and crash effects do.
    ParticleEffect& MakeHiddenEffect(ParticleStyle style = ParticleStyle::Confetti, float duration = 0.5f) {
        // The component is created inside the Build callback, so its address leaves the callback
        // through this pointer.
        ParticleEffect* effect = nullptr;
        Build([&](Scene& scene) {
            SceneObject& object = scene.CreateObject("Effect");
            object.GetTransform().SetPosition({4, 1, -2});
            effect = &object.AddComponent<ParticleEffect>();
            effect->style = style;
            effect->duration = duration;
            effect->particleCount = 16;
            // Hiding comes after the fields are set, so the later SetActive(true) is what starts
            // the burst, and it starts with these values.
            object.SetActive(false);
        });
        return *effect;
    }
};

TEST_F(ParticleEffectTest, PlaysWhenShownAndStopsOnTheFrameItsDurationIsOver) {
    ParticleEffect& effect = MakeHiddenEffect();
    RunFrames(3);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.Particles().empty());

    effect.GetSceneObject().SetActive(true);
    // Showing starts playback within the call itself: no frame runs between SetActive and these
    // checks.
    EXPECT_TRUE(effect.IsPlaying());
    ASSERT_EQ(effect.Particles().size(), 16u);
    for (const Particle& particle : effect.Particles()) {
        EXPECT_LT(glm::length(particle.position - glm::vec3(4, 1, -2)), 0.06f)
            << "a burst starts at its object";
    }

    // After 29 frames about 0.483 s have passed and the effect is alive; the 30th reaches 0.5 s
    // and must both stop it and empty the list.
    RunFrames(29);  // 0.5 s at 60 frames a second is 30 frames
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_NEAR(effect.Elapsed(), 29.0f / 60.0f, 1e-5f);
    RunFrames(1);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.Particles().empty());
}

TEST_F(ParticleEffectTest, RunsOnGameTimeAndStopsWhenHidden) {
    ParticleEffect& effect = MakeHiddenEffect(ParticleStyle::Explosion, 1.0f);
    effect.GetSceneObject().SetActive(true);
    RunFrames(6);
    const float elapsed = effect.Elapsed();
    // A copy, so that the frozen frames below are compared with the state of this moment and not
    // with the live list.
    const std::vector<Particle> before = effect.Particles();

    GetEngine().Clock().SetTimeScale(0.0f);
    RunFrames(10);
    // Equality without a tolerance: at time scale 0 a frame must add nothing at all.
    EXPECT_EQ(effect.Elapsed(), elapsed);
    EXPECT_EQ(effect.Particles()[3].position, before[3].position);
    GetEngine().Clock().SetTimeScale(1.0f);

    // Only 0.1 s of the 1 s duration has been played, so the stop seen here comes from hiding and
    // not from running out.
    effect.GetSceneObject().SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.Particles().empty());
}

TEST_F(ParticleEffectTest, WithoutPlayOnShowItWaitsForPlay) {
    ParticleEffect* effect = nullptr;
    Build([&](Scene& scene) {
        effect = &scene.CreateObject("Effect").AddComponent<ParticleEffect>();
        effect->playOnShow = false;
    });
    // The object has been active since it was built, so these two frames would show a burst that
    // started by itself.
    RunFrames(2);
    EXPECT_FALSE(effect->IsPlaying());
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    // This test sets no particleCount, so 24 is the component's default.
    EXPECT_EQ(effect->Particles().size(), 24u);
}

// Every style spreads its burst out from the emitter and keeps every value drawable.
TEST_F(ParticleEffectTest, EveryStyleSpreadsOutWithFiniteValues) {
    for (ParticleStyle style : {ParticleStyle::Puff, ParticleStyle::Confetti, ParticleStyle::Explosion,
                                ParticleStyle::Sparkle, ParticleStyle::Coins}) {
        SCOPED_TRACE(static_cast<int>(style));
        ParticleEffect& effect = MakeHiddenEffect(style, 2.0f);
        effect.GetSceneObject().SetActive(true);
        // A duration of 2 s is 120 frames, so after 100 the burst is late in its life but still
        // has particles for the loop to look at.
        RunFrames(100);
        ASSERT_TRUE(effect.IsPlaying());
        float farthest = 0.0f;
        for (const Particle& particle : effect.Particles()) {
            // The sum is not finite as soon as one coordinate is NaN or infinite, so one check
            // covers all three.
            ASSERT_TRUE(std::isfinite(particle.position.x + particle.position.y + particle.position.z));
            EXPECT_GE(particle.size, 0.0f);
            EXPECT_GE(particle.colour.w, 0.0f);
            EXPECT_LE(particle.colour.w, 1.0f);
            farthest = std::max(farthest, glm::length(particle.position - glm::vec3(4, 1, -2)));
        }
        EXPECT_GT(farthest, 0.1f);
        // Destroy only requests the removal; the extra frame lets it happen before the next style
        // builds its own object.
        GetEngine().Destroy(effect.GetSceneObject());
        RunFrames(1);
    }
}

// The burst comes from the engine's seeded generator alone: the same seed, the same particles.
TEST_F(ParticleEffectTest, TheSameSeedGivesTheSameBurst) {
    ParticleEffect& effect = MakeHiddenEffect(ParticleStyle::Confetti, 2.0f);
    // Copied before the object is shown, because the burst draws from the generator as it plays;
    // putting the copy back lets the second burst draw the same numbers.
    const Random seeded = random;
    effect.GetSceneObject().SetActive(true);
    RunFrames(10);
    const std::vector<Particle> first = effect.Particles();

    random = seeded;
    // Play on an effect that is still running, 10 frames into 120, starts it over, so ten frames
    // later both bursts have the same age.
    effect.Play();
    RunFrames(10);
    ASSERT_EQ(effect.Particles().size(), first.size());
    for (std::size_t index = 0; index < first.size(); ++index) {
        EXPECT_EQ(effect.Particles()[index].position, first[index].position);
        EXPECT_EQ(effect.Particles()[index].colour, first[index].colour);
        EXPECT_EQ(effect.Particles()[index].size, first[index].size);
    }
    // If the particles were all alike, the comparisons above would hold without proving anything
    // about the generator.
    EXPECT_NE(first[0].position, first[1].position);
}

TEST_F(ParticleEffectTest, ANegativeCountPlaysEmptyWithALogLine) {
    ParticleEffect& effect = MakeHiddenEffect();
    effect.particleCount = -3;
    effect.GetSceneObject().SetActive(true);
    // A negative count gives no particles, yet the effect still counts as playing.
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_TRUE(log.Contains("Particle effect of \"Effect\" has particle count -3; it plays with none."));
}

}  // namespace
}  // namespace Tollmere::Platform
