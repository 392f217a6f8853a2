#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Rect.h"

typedef struct SDL_Window SDL_Window;

namespace Tollmere::App {

struct GlWindowSettings {
    std::string title = "Tollmere";
    glm::ivec2 size{540, 960};  // in window points; the drawable may have more pixels (high DPI)
    bool hidden = false;        // screenshots and benchmarks draw offscreen
    bool vsync = true;
};

// An SDL window with a current OpenGL 3.3 core context. Its own framebuffer is not
// multisampled: the renderer multisamples into a framebuffer of its own where that is cheap.
// Opening it starts SDL's video subsystem; closing it stops it again.
class GlWindow {
public:
    // Null, with a sentence naming what is missing in `error`, when there is no display, no
    // window or no GL 3.3 core context to be had.
    static std::unique_ptr<GlWindow> Open(const GlWindowSettings& settings, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    glm::ivec2 WindowSize() const;
    glm::ivec2 DrawableSize() const;
    std::uint32_t Id() const;
    // From now on frames are shown by copying the back buffer rather than swapping it, so that
    // it keeps the frame (see CopyToShow); false, and nothing changes, where that cannot be done.
    bool KeepBackBufferWhenShown();
    // Lets the back buffer follow a new window size before the next frame is drawn into it. A
    // window shown by copying never swaps, and the software driver looks at the window's size
    // only when it swaps, so it swaps once here (showing the last frame again).
    void FollowNewSize();
    // Shows the frame drawn into the back buffer.
    void Swap();
    // Shows a frame that changed only in these regions (whole pixels from the bottom left):
    // where frames are shown by copying, only they are copied; elsewhere the same as Swap.
    void Swap(const std::vector<Platform::Rect>& changed);

private:
    GlWindow() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _copyToShow = false;
};

// When there is no X display and no video driver was chosen, SDL would try Wayland and fail;
// choose its offscreen (EGL) driver instead. Used where nothing is shown anyway.
void PreferOffscreenVideoWithoutDisplay();

}  // namespace Tollmere::App
