#pragma once

#include <glm/glm.hpp>

namespace Tollmere::Platform {

// The screen size the interface lays itself out for, in pixels: a view of the engine's screen
// size (1080x1920 without a window) in the vector form the interface works in.
class EngineContext;

glm::vec2 InterfaceScreenSize(const EngineContext& engine);

}  // namespace Tollmere::Platform
