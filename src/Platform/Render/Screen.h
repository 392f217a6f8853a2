#pragma once

#include "Platform/Core/EngineContext.h"

namespace Tollmere::Platform {

// Shorthands over the current engine's drawing surface in pixels (the default without an
// engine), for the front end and tests; the engine and game code read their own engine's size
// (Engine::ScreenWidth). Headless runs, the driver and tests keep the portrait default; the
// window sets its real size once its engine runs and on every resize.
struct Screen {
    static constexpr int kDefaultWidth = EngineContext::kDefaultScreenWidth;
    static constexpr int kDefaultHeight = EngineContext::kDefaultScreenHeight;

    static int Width();
    static int Height();
    // A size that is not positive in both directions is refused with a log line.
    static void SetSize(int width, int height);
    static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
};

}  // namespace Tollmere::Platform
