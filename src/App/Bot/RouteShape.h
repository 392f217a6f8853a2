#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace Tollmere::App {

// A finger drawing one stroke bends it, but never turns back on itself: between two successive
// segments of a route it turns by this much at most. A sharper turn is a scribble that stalls the
// train, which no player would think of or could draw.
inline constexpr float kMostTurnDegrees = 120.0f;

// The sharpest turn, in degrees, between two successive segments of the waypoints (0 for a
// straight route or one of fewer than three waypoints). Segments of no length are skipped: they
// have no direction.
float SharpestTurnDegrees(const std::vector<glm::vec2>& waypoints);

// Whether a route turns sharper than a drawn stroke does anywhere.
inline bool DoublesBack(const std::vector<glm::vec2>& waypoints) {
    return SharpestTurnDegrees(waypoints) > kMostTurnDegrees;
}

}  // namespace Tollmere::App
