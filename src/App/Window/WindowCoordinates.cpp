/*
 * Converts window and touch positions to engine pixels by scaling them and flipping y, and passes
 * usable drawable sizes on to the engine.
 */
#include "App/Window/WindowCoordinates.h"

#include "Platform/Engine/Engine.h"

namespace Tollmere::App {

glm::vec2 WindowPointToEnginePixels(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // At least 1 per axis, so a zero-sized window cannot divide by zero. Point (135, 240) in
    // 540x960 with a 1080x1920 drawable gives (270, 1440).
    const glm::vec2 window = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
    const glm::vec2 scale = glm::vec2(drawableSize) / window;
    return {windowPoint.x * scale.x, (window.y - windowPoint.y) * scale.y};
}

glm::vec2 TouchToEnginePixels(glm::vec2 fraction, glm::ivec2 drawableSize) {
    return {fraction.x * static_cast<float>(drawableSize.x),
            (1.0f - fraction.y) * static_cast<float>(drawableSize.y)};
}

void ApplyDrawableSize(Platform::Engine& engine, glm::ivec2 drawableSize) {
    if (drawableSize.x <= 0 || drawableSize.y <= 0) {
        return;  // minimised: keep laying out for the last real size
    }
    engine.SetScreenSize(drawableSize.x, drawableSize.y);
}

}  // namespace Tollmere::App
