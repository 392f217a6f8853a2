/*
 * Converts between Screen's separate width and height and the interface's float vector, rounding
 * to whole pixels when setting: 1079.6 becomes 1080.
 */
#include "Platform/UI/InterfaceScreen.h"

#include <cmath>

#include "Platform/Render/Screen.h"

namespace Tollmere::Platform {

glm::vec2 InterfaceScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void SetInterfaceScreenSize(glm::vec2 pixels) {
    Screen::SetSize(static_cast<int>(std::lround(pixels.x)), static_cast<int>(std::lround(pixels.y)));
}

}  // namespace Tollmere::Platform
