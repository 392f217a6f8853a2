#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Platform/Core/Component.h"

namespace Tollmere::Platform {

enum class ParticleStyle { Puff, Confetti, Explosion, Sparkle, Coins };

// One particle as the drawing backend sees it, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec4 colour{1.0f};
    float size = 0.0f;
};

// A short burst of CPU particles. It plays when its object is shown (playOnShow), advances on
// game time unless it asks for unscaled time (so a time scale of 0 freezes it), and stops, emptying its
// particle list, once `duration` seconds have passed or when its object is hidden. The burst is drawn from
// the engine's random generator, so a run with the same seed gives the same particles.
class ParticleEffect final : public Component {
public:
    ParticleStyle style = ParticleStyle::Puff;
    glm::vec4 colour{1.0f};
    float duration = 1.0f;
    int particleCount = 24;
    bool playOnShow = true;
    // Hide the effect's object when the burst ends, so that showing it again plays it again
    // (pooled effects that are shown and never hidden by their user).
    bool hideWhenDone = false;
    // Advance on unscaled time: an effect of a show that stops the game's time.
    bool unscaledTime = false;
    // Drawn after the interface, over its panels and their dim backdrops: a celebration meant to
    // be seen over the panel it celebrates.
    bool drawOverInterface = false;

    // Starts the burst at the object's current world position; restarts it when playing.
    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    float Elapsed() const { return static_cast<float>(_elapsed); }
    const std::vector<Particle>& Particles() const { return _particles; }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFrame() override;

private:
    // What each particle started with; the drawn values are derived from it as time passes.
    struct Seed {
        glm::vec4 colour{1.0f};
        float size = 0.0f;
        float phase = 0.0f;
    };

    void Advance(float deltaTime);

    bool _playing = false;
    double _elapsed = 0.0;  // summed in double so that a whole duration ends on the frame it is due
    std::vector<Particle> _particles;
    std::vector<Seed> _seeds;
};

}  // namespace Tollmere::Platform
