#include "App/Window/GlSurface.h"

#include <cstdlib>

namespace Tollmere::App {

std::optional<GlSurface> OpenGlSurface(const GlWindowSettings& settings, std::string& error) {
    // Mesa's software rasteriser splits each frame over one thread per core by default. At a
    // phone's size the hand-offs cost more processor time than the split saves (a level frame
    // takes about 9 ms of process time that way and 3.5 ms on the drawing thread alone), so
    // unless the player chose otherwise it draws on the calling thread. A graphics card's
    // driver ignores the setting.
    setenv("LP_NUM_THREADS", "0", 0);
    GlSurface surface;
    surface.window = GlWindow::Open(settings, error);
    if (!surface.window) {
        return std::nullopt;
    }
    surface.renderer = Platform::GlRenderer::Create(error);
    if (!surface.renderer) {
        return std::nullopt;
    }
    return surface;
}

}  // namespace Tollmere::App
