#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace Tollmere::Platform {

// A procedural animation of an interface object's scale. scaleAt gets the clip's time as a
// fraction of its duration (0 to 1) and the scale the object had when the clip began, and
// returns the scale to show. At the end the object is set back to that resting scale.
struct AnimatorClip {
    std::string name;
    float duration = 0.3f;
    std::function<glm::vec3(float fraction, const glm::vec3& restScale)> scaleAt;

    // A scale punch: grows by `strength` and settles back with a damped wobble.
    static AnimatorClip Bounce(float strength = 0.2f, float duration = 0.35f);
    // Grows from nothing to the resting scale with a slight overshoot.
    static AnimatorClip Appear(float duration = 0.3f);
};

}  // namespace Tollmere::Platform
