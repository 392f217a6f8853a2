#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "App/Window/GlSurface.h"

namespace Tollmere::Testing {

// A hidden window of `size` with its GL context and renderer, for a test that draws the game in
// its own process: the offscreen video driver where there is no display, and no vsync. Empty,
// with the reason in `error`, when it cannot be made.
std::optional<App::GlSurface> OpenHiddenGlSurface(glm::ivec2 size, std::string& error);

}  // namespace Tollmere::Testing
