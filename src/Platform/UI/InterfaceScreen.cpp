#include "Platform/UI/InterfaceScreen.h"

#include <cmath>

#include "Platform/Core/Engine.h"

namespace Tollmere::Platform {

glm::vec2 InterfaceScreenSize(const Engine& engine) {
    return {static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight())};
}

}  // namespace Tollmere::Platform
