#include "App/Window/GlSurface.h"

namespace Tollmere::App {

std::optional<GlSurface> OpenGlSurface(const GlWindowSettings& settings, std::string& error) {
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
