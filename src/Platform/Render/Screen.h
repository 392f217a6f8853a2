#pragma once

namespace Tollmere::Platform {

// The size of the current engine's drawing surface in pixels (the default without an engine).
// Headless runs, the driver and tests keep the portrait default; the window sets its real size
// once its engine runs and on every resize. Camera
// projections and the interface canvas read it at the time of each call.
struct Screen {
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int Width();
    static int Height();
    // A size that is not positive in both directions is refused with a log line.
    static void SetSize(int width, int height);
    static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
};

}  // namespace Tollmere::Platform
