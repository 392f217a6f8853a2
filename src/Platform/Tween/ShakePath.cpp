/*
 * Makes a random zigzag of offsets and reads positions along it. Build fills the caller's vector
 * when the shake starts; OffsetAt then only reads it, blending between neighbouring offsets. The
 * zero at the start of the path is not stored, while the closing zero is.
 */
#include "Platform/Tween/ShakePath.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "Platform/Services/Random.h"

namespace Tollmere::Platform {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

glm::vec3 RandomDirection(Random& random) {
    // Equal bands of z cover equal areas of a sphere, so an even z does not crowd directions at
    // the poles.
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, kTwoPi);
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

// Turns `direction` by up to maxDegrees about an axis at right angles to it, picked at random.
glm::vec3 Turn(glm::vec3 direction, float maxDegrees, Random& random) {
    // A helper nearly parallel to direction would give a cross product close to zero, a poor base
    // for normalizing.
    const glm::vec3 helper = std::abs(direction.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 axis = glm::normalize(glm::cross(direction, helper));
    axis = glm::angleAxis(random.Range(0.0f, kTwoPi), direction) * axis;
    const float degrees = random.Range(-maxDegrees, maxDegrees);
    return glm::normalize(glm::angleAxis(glm::radians(degrees), axis) * direction);
}

}  // namespace

void ShakePath::Build(std::vector<glm::vec3>& offsets, Random& random, float duration, glm::vec3 strength,
                      int vibrato, float randomness, bool fadeOut) {
    const long wanted = std::lround(static_cast<double>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
    // The minimum of 2 gives one segment out and one back, and keeps the divisor segments - 1
    // above zero.
    const int segments = static_cast<int>(std::clamp(wanted, 2L, 10000L));
    const float turn = std::clamp(randomness, 0.0f, 180.0f);
    offsets.assign(static_cast<std::size_t>(segments), glm::vec3(0.0f));
    glm::vec3 direction = RandomDirection(random);
    // The last entry keeps its zero from assign. With 5 segments and fadeOut the sizes are 1,
    // 0.75, 0.5, 0.25 and that zero.
    for (int index = 0; index < segments - 1; ++index) {
        if (index > 0) {
            direction = Turn(-direction, turn, random);
        }
        const float size =
            fadeOut ? 1.0f - static_cast<float>(index) / static_cast<float>(segments - 1) : 1.0f;
        offsets[static_cast<std::size_t>(index)] = direction * strength * size;
    }
}

glm::vec3 ShakePath::OffsetAt(const std::vector<glm::vec3>& offsets, float t) {
    // An ease that overshoots passes t outside the range, and the shake then shows no offset.
    if (offsets.empty() || !(t > 0.0f) || t >= 1.0f) {
        return glm::vec3(0.0f);
    }
    // With 5 offsets and t = 0.5 the position is 2.5, halfway from offsets[1] to offsets[2].
    const float position = t * static_cast<float>(offsets.size());
    const auto segment = std::min(static_cast<std::size_t>(position), offsets.size() - 1);
    const float within = position - static_cast<float>(segment);
    const glm::vec3 from = segment == 0 ? glm::vec3(0.0f) : offsets[segment - 1];
    return from + (offsets[segment] - from) * within;
}

}  // namespace Tollmere::Platform
