#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/Window/GlWindow.h"
#include "Platform/Render/GL/GlRenderer.h"

namespace Tollmere::App {

// A window with its GL context and a renderer drawing into it. The renderer is declared last,
// so it goes before the context it lives in.
struct GlSurface {
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Platform::GlRenderer> renderer;
};

// Empty, with a sentence naming what is missing in `error`, when either cannot be made.
std::optional<GlSurface> OpenGlSurface(const GlWindowSettings& settings, std::string& error);

}  // namespace Tollmere::App
