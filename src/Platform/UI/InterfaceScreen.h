#pragma once

#include <glm/glm.hpp>

namespace Tollmere::Platform {

// The screen size the interface lays itself out for, in pixels: a view of Screen (1080x1920
// without a window) in the vector form the interface works in. Setting it sets Screen's size.
class EngineContext;

glm::vec2 InterfaceScreenSize(const EngineContext& engine);
// A shorthand over the current engine, for the front end (defined with the engine).
void SetInterfaceScreenSize(glm::vec2 pixels);

}  // namespace Tollmere::Platform
