#pragma once

#include <glm/glm.hpp>

namespace Tollmere::Platform {

// The single pointer (mouse or touch) as sampled at the start of a frame. Positions are screen
// pixels with (0, 0) at the bottom left; delta is the move since the previous sample.
struct PointerState {
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
};

}  // namespace Tollmere::Platform
