#pragma once

#include <cstdint>

namespace Tollmere::Platform {

// The engine's time. Game time is kept in double precision and advances at the start of each
// frame by the frame's duration times the time scale; unscaled time ignores the scale.
struct FrameClock {
    std::uint64_t frame = 0;  // frames run since start; the first frame is 1
    double time = 0.0;
    double unscaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    int targetFrameRate = -1;

    // A negative scale would run time backwards: it is held at 0.
    void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }

    void BeginFrame(double seconds) {
        ++frame;
        unscaledDeltaTime = static_cast<float>(seconds);
        deltaTime = static_cast<float>(seconds * timeScale);
        unscaledTime += seconds;
        time += seconds * timeScale;
    }
};

// A wait or delay started at game time `start` with length `seconds` is due once the clock has
// moved that far, give or take the rounding of summing frame steps.
inline bool WaitIsOver(double now, double start, double seconds) {
    return now - start >= seconds - 1e-6;
}

}  // namespace Tollmere::Platform
