#pragma once

#include <glm/glm.hpp>

namespace Tollmere::Platform {

// Pointer queries for the front end and tests, over the current engine's pointer as sampled this frame. There
// is one pointer: button 0; every other button reads as never pressed.
class Input {
public:
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, (0, 0) at the bottom left; z is 0.
    static glm::vec3 MousePosition();
};

}  // namespace Tollmere::Platform
