#pragma once

#include <glm/glm.hpp>

namespace Tollmere::Platform {

// The screen size the interface lays itself out for, in pixels: a view of Screen (1080x1920
// without a window) in the vector form the interface works in. Setting it sets Screen's size.
glm::vec2 InterfaceScreenSize();
void SetInterfaceScreenSize(glm::vec2 pixels);

}  // namespace Tollmere::Platform
