#include "Platform/UI/AnimatorClip.h"

#include <cmath>
#include <numbers>

namespace Tollmere::Platform {

AnimatorClip AnimatorClip::Bounce(float strength, float duration) {
    return AnimatorClip{"bounce", duration, [strength](float fraction, const glm::vec3& rest) {
                            // Two half-waves under a falling envelope: up, a small dip, then rest.
                            const float wave = std::sin(fraction * 2.0f * std::numbers::pi_v<float>);
                            const float punch = strength * (1.0f - fraction) * std::abs(wave) *
                                                (fraction < 0.5f ? 1.0f : -0.5f);
                            return rest * (1.0f + punch);
                        }};
}

AnimatorClip AnimatorClip::Appear(float duration) {
    return AnimatorClip{"appear", duration, [](float fraction, const glm::vec3& rest) {
                            // An out-back ease: passes the target a little and comes back to it.
                            constexpr float overshoot = 1.70158f;
                            const float t = fraction - 1.0f;
                            const float eased = 1.0f + (overshoot + 1.0f) * t * t * t + overshoot * t * t;
                            return rest * eased;
                        }};
}

}  // namespace Tollmere::Platform
