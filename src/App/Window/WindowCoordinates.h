#pragma once

#include <glm/glm.hpp>

namespace Tollmere::Platform {
class Engine;
}

namespace Tollmere::App {

// Window events come in window points with y down from the top; the engine counts drawable
// pixels with y up from the bottom. On a high-DPI display the drawable has more pixels than
// the window has points.
glm::vec2 WindowPointToEnginePixels(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);
// Touch positions come as fractions of the window, y down.
glm::vec2 TouchToEnginePixels(glm::vec2 fraction, glm::ivec2 drawableSize);

// Tells the engine's camera maths and interface layout the size they draw into.
void ApplyDrawableSize(Platform::Engine& engine, glm::ivec2 drawableSize);

}  // namespace Tollmere::App
