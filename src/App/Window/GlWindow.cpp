#include "App/Window/GlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "App/Window/CopyToShow.h"
#include "Platform/Render/GL/GlApi.h"

namespace Tollmere::App {

namespace {

constexpr const char* kNoDisplay =
    "No display was found for the window: neither an X11 nor a Wayland session is reachable (DISPLAY "
    "and WAYLAND_DISPLAY are not set).";
constexpr const char* kHeadlessHint =
    " Run with --headless to play without a window, or under xvfb-run for a virtual display.";

void SetContextAttributes() {
    // SDL keeps these attributes globally and applies them to windows created afterwards, so they
    // are reset first and must be set before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    if constexpr (Platform::kGlIsEs) {
        // WebGL 2. Its screen needs the alpha channel of the renderer's own framebuffers, or the
        // multisampled picture cannot be copied onto it.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

// Has an effect only if called before SDL's video part starts. An empty DISPLAY counts as none,
// and a driver already chosen is kept. Because it sets SDL_VIDEODRIVER, Open then takes the
// offscreen driver as asked for by name and does not refuse it.
void PreferOffscreenVideoWithoutDisplay() {
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("SDL_VIDEODRIVER")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
}

// Whether an X11 or Wayland session may be reachable, asked before SDL looks: SDL's own probe
// of a Wayland session that is not there prints a line of its own before ours. A browser page
// always has its canvas.
static bool MayHaveDisplay() {
    if constexpr (Platform::kGlIsEs) {
        return true;
    }
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0");
}

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowSettings& settings, std::string& error) {
    if (!settings.hidden && !MayHaveDisplay()) {
        error = std::string(kNoDisplay) + kHeadlessHint;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No display could be opened for the window (") + SDL_GetError() + ")." +
                kHeadlessHint;
        return nullptr;
    }
    // With no X11 or Wayland session SDL falls back to drivers that show nothing; a window
    // nobody can see is only wanted when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!settings.hidden && !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = std::string(kNoDisplay) + kHeadlessHint;
        return nullptr;
    }
    std::unique_ptr<GlWindow> window(new GlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    SetContextAttributes();
    window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.size.x, settings.size.y, flags);
    if (window->_window) {
        window->_context = SDL_GL_CreateContext(window->_window);
        if (!window->_context) {
            SDL_DestroyWindow(window->_window);
            window->_window = nullptr;
        }
    }
    if (!window->_window) {
        if constexpr (Platform::kGlIsEs) {
            error = std::string("This browser gave the page no WebGL 2 (") + SDL_GetError() +
                    "); the game needs WebGL 2 to draw.";
        } else {
            error = std::string("No window with an OpenGL 3.3 core context could be created (") +
                    SDL_GetError() + "); the graphics driver needs OpenGL 3.3." + kHeadlessHint;
        }
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // A driver that cannot sync to the display is still fine: the loop paces itself.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return window;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was created for. Either may be null after a failed
    // Open.
    if (_context) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

// In pixels, which on a high-density display can exceed WindowSize: a 400 by 800 window at scale 2
// has 800 by 1600.
glm::ivec2 GlWindow::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

std::uint32_t GlWindow::Id() const {
    return SDL_GetWindowID(_window);
}

// Asks about the current context, so this window's must be current. Once the answer is yes it
// stays yes and is not asked again.
bool GlWindow::KeepBackBufferWhenShown() {
    _copyToShow = _copyToShow || CanCopyToShow();
    return _copyToShow;
}

void GlWindow::FollowNewSize() {
    // When copying, Swap does not exchange the buffers, so this is the one place that does. The
    // back buffer's content is undefined afterwards and the next frame must be painted in full.
    if (_copyToShow) {
        SDL_GL_SwapWindow(_window);
    }
}

void GlWindow::Swap() {
    if (_copyToShow) {
        CopyToShow(DrawableSize());
        return;
    }
    SDL_GL_SwapWindow(_window);
}

void GlWindow::Swap(const std::vector<Platform::Rect>& changed) {
    if (_copyToShow) {
        CopyToShow(changed);
        return;
    }
    SDL_GL_SwapWindow(_window);
}

}  // namespace Tollmere::App
