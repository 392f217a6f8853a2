#pragma once

#include <glm/glm.hpp>

namespace Tollmere::Content {

// Where figure `index` of `count` stands when they gather in rings round a clear middle (where a
// piece's number is drawn): the first ring `innerRadius` out, each further ring `spacing`
// farther, each holding as many as fit `spacing` apart along it. The figures of a ring are
// spread evenly round it, half a step round from its far side (+z), anticlockwise as seen from
// above: two stand left and right of the middle, where a number leaves the most room. Offsets
// [x, z] from the middle.
glm::vec2 RingSpot(int index, int count, float innerRadius, float spacing);

}  // namespace Tollmere::Content
