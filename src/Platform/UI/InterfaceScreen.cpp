/*
 * Packs the engine's screen width and height into a float vector, read afresh on each call.
 */
#include "Platform/UI/InterfaceScreen.h"

#include <cmath>

#include "Platform/Core/EngineContext.h"

namespace Tollmere::Platform {

glm::vec2 InterfaceScreenSize(const EngineContext& engine) {
    return {static_cast<float>(engine.ScreenWidth()), static_cast<float>(engine.ScreenHeight())};
}

}  // namespace Tollmere::Platform
