#include "Platform/UI/InterfaceScreen.h"

#include <cmath>

#include "Platform/Engine/Engine.h"

namespace Tollmere::Platform {

glm::vec2 InterfaceScreenSize(const Engine& engine) {
    return {static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight())};
}

}  // namespace Tollmere::Platform
