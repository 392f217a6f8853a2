#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Tollmere::Platform {

class Random;

// The path of a rotation shake: offsets in degrees about x, y and z that the rotation passes
// through in equal segments, from no offset to the first, on to the next, and so on. The last
// offset is always zero, so a shake ends exactly where it started.
struct ShakePath {
    // segments = vibrato x duration, at least 2. Each segment reverses the previous direction,
    // turned by up to `randomness` degrees (0 = straight back and forth, 180 = anywhere), and
    // scaled by `strength` per axis; with fadeOut the size falls linearly to nothing.
    static void Build(std::vector<glm::vec3>& offsets, Random& random, float duration, glm::vec3 strength,
                      int vibrato, float randomness, bool fadeOut);

    // The offset at eased progress t (clamped to [0, 1]); zero at both ends.
    static glm::vec3 OffsetAt(const std::vector<glm::vec3>& offsets, float t);
};

}  // namespace Tollmere::Platform
