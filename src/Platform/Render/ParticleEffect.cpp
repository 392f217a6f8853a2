/*
 * Simulates a timed burst of particles on the CPU. Play draws each particle's start from the
 * engine's random generator and fills two lists in step, so one index names a particle and its
 * seed. OnFrame then adds up the time and either ends the burst or lets Advance move the particles
 * and derive their size and colour from the seeds. A table of motion values per style steers both
 * the start and the movement.
 */
#include "Platform/Render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "Platform/Core/EngineContext.h"
#include "Platform/Core/FrameClock.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Services/Log.h"
#include "Platform/Services/Random.h"

namespace Tollmere::Platform {

namespace {

// How a style moves. Directions come from a cone around +Y: spread 0 is straight up, 1 is the
// upper half, 2 the whole sphere.
struct StyleMotion {
    float spread;
    float minimumSpeed;
    float maximumSpeed;
    float gravity;  // along world Y; positive rises
    float drag;     // fraction of velocity lost per second
    float startSize;
    // Multiple of the starting size reached when the duration is over; 1 keeps the size.
    float endSizeFactor;
    float spawnRadius;
    bool mixedColours;
    bool twinkles;
};

// The rows are positional and follow the field order of StyleMotion, so a field added in the
// middle shifts the values after it in every row.
StyleMotion MotionOf(ParticleStyle style) {
    switch (style) {
        case ParticleStyle::Puff:
            return {1.0f, 0.5f, 1.5f, 0.3f, 1.5f, 0.35f, 2.5f, 0.1f, false, false};
        case ParticleStyle::Confetti:
            return {0.35f, 4.0f, 7.0f, -6.0f, 0.8f, 0.12f, 1.0f, 0.05f, true, false};
        case ParticleStyle::Explosion:
            return {2.0f, 5.0f, 10.0f, -4.0f, 2.0f, 0.5f, 0.2f, 0.1f, false, false};
        case ParticleStyle::Sparkle:
            return {2.0f, 0.05f, 0.3f, 0.0f, 0.5f, 0.15f, 1.0f, 0.6f, false, true};
        case ParticleStyle::Coins:
            return {0.25f, 4.0f, 6.0f, -12.0f, 0.2f, 0.25f, 1.0f, 0.05f, false, false};
    }
    // Reached only by a value outside the enum, which then moves as a Puff.
    return MotionOf(ParticleStyle::Puff);
}

// A unit direction whose angle from +Y is at most spread * 90 degrees.
glm::vec3 RandomDirection(Random& random, float spread) {
    // The cosine is drawn, not the angle: spread 0.35 gives cosines from 0.65 to 1, up to about 49
    // degrees from +Y.
    const float cosine = random.Range(1.0f - std::min(spread, 2.0f), 1.0f);
    // Rounding could push the square past 1, and the root of a negative number would be NaN.
    const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    const float angle = random.Range(0.0f, glm::two_pi<float>());
    return {sine * std::cos(angle), cosine, sine * std::sin(angle)};
}

// Bright confetti hues around the effect's own colour.
glm::vec4 MixedColour(Random& random, glm::vec4 base) {
    // Each channel is 70% random and 30% base: a base of 1 with a hue of 0.2 gives 0.44. Alpha
    // stays the base's.
    const glm::vec3 hue{random.Range(0.2f, 1.0f), random.Range(0.2f, 1.0f), random.Range(0.2f, 1.0f)};
    return {glm::mix(glm::vec3(base), hue, 0.7f), base.w};
}

}  // namespace

void ParticleEffect::OnActivate() {
    if (playOnShow) {
        Play();
    }
}

void ParticleEffect::OnDeactivate() {
    Stop();
}

void ParticleEffect::Play() {
    EngineContext& engine = Context();
    int count = particleCount;
    if (count < 0) {
        engine.GetLog().Write("Particle effect of \"" + GetSceneObject().Name() + "\" has particle count " +
                              std::to_string(count) + "; it plays with none.");
        // An empty burst still runs its full duration, so hideWhenDone works for it too.
        count = 0;
    }
    Random& random = engine.GetRandom();
    const StyleMotion motion = MotionOf(style);
    const glm::vec3 origin = GetTransform().Position();
    _particles.assign(static_cast<std::size_t>(count), Particle{});
    _seeds.assign(static_cast<std::size_t>(count), Seed{});
    for (std::size_t index = 0; index < _particles.size(); ++index) {
        Particle& particle = _particles[index];
        Seed& seed = _seeds[index];
        // The order of the random draws in this loop decides what a given seed produces; moving
        // one changes the burst. The offset uses the whole sphere whatever the style's spread.
        particle.position = origin + RandomDirection(random, 2.0f) * random.Range(0.0f, motion.spawnRadius);
        particle.velocity =
            RandomDirection(random, motion.spread) * random.Range(motion.minimumSpeed, motion.maximumSpeed);
        seed.colour = motion.mixedColours ? MixedColour(random, colour) : colour;
        seed.size = motion.startSize * random.Range(0.75f, 1.25f);
        seed.phase = random.Range(0.0f, glm::two_pi<float>());
        particle.colour = seed.colour;
        particle.size = seed.size;
    }
    _elapsed = 0.0;
    _playing = true;
}

void ParticleEffect::Stop() {
    _playing = false;
    _particles.clear();
    _seeds.clear();
}

void ParticleEffect::OnFrame() {
    if (!_playing) {
        return;
    }
    const FrameClock& clock = GetSceneObject().GetScene().Context().Clock();
    const float deltaTime = unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
    _elapsed += deltaTime;
    // Checked before Advance, so the frame that ends the burst no longer moves it.
    if (WaitIsOver(_elapsed, 0.0, duration)) {
        Stop();
        if (hideWhenDone) {
            GetSceneObject().SetActive(false);
        }
        return;
    }
    Advance(deltaTime);
}

void ParticleEffect::Advance(float deltaTime) {
    // Looked up again each frame, so a style changed during a burst changes its motion while the
    // seeds keep their old sizes and colours.
    const StyleMotion motion = MotionOf(style);
    const float progress = std::clamp(static_cast<float>(_elapsed) / duration, 0.0f, 1.0f);
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. Without the floor at 0, a frame longer than 0.5
    // s would turn it backwards.
    const float keep = std::max(0.0f, 1.0f - motion.drag * deltaTime);
    // For a Puff, halfway through, this is 1.75 on the way from 1 to 2.5.
    const float sizeFactor = glm::mix(1.0f, motion.endSizeFactor, progress);
    for (std::size_t index = 0; index < _particles.size(); ++index) {
        Particle& particle = _particles[index];
        const Seed& seed = _seeds[index];
        // Gravity and drag come before the move, so the position uses this frame's velocity.
        particle.velocity.y += motion.gravity * deltaTime;
        particle.velocity *= keep;
        particle.position += particle.velocity * deltaTime;
        // Starts from the seed, not from the last drawn size, so the factors do not pile up over
        // frames.
        float size = seed.size * sizeFactor;
        if (motion.twinkles) {
            // Swings between 0 and the full size about twice a second; the random phase keeps the
            // particles out of step.
            size *= 0.5f + 0.5f * std::sin(seed.phase + static_cast<float>(_elapsed) * 12.0f);
        }
        particle.size = size;
        // The last third fades out so the burst does not vanish at once.
        const float fade = std::clamp((1.0f - progress) * 3.0f, 0.0f, 1.0f);
        // Only alpha fades: at progress 0.8 the factor is 0.6.
        particle.colour = {glm::vec3(seed.colour), seed.colour.w * fade};
    }
}

}  // namespace Tollmere::Platform
