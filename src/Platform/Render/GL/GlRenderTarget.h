#pragma once

#include "Platform/Render/GL/GlApi.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Tollmere::Platform {

// Where a frame is drawn. With multisampling the frame is drawn into a multisampled
// framebuffer of the renderer's own and resolved, into the window's framebuffer or (offscreen:
// screenshots, benchmarks) into another framebuffer of its own that can be read back. Without
// it the frame goes straight to the window, or to a plain framebuffer of its own offscreen.
// To keep a window's picture for the next frame (`keepPicture`) it is drawn into a framebuffer
// of the renderer's own and copied to the window at the end of each frame, unless the window
// keeps its own back buffer when it shows it (`windowKeepsPicture`); then it is drawn there.
// Every resize drops the old buffers and makes new ones, so no state of the old size remains.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget() { Release(); }
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // False when the driver refuses the buffers; the target then stays unusable.
    bool Configure(glm::ivec2 size, bool offscreen, int samples, bool keepPicture = false,
                   bool windowKeepsPicture = false);
    void BindForDrawing() const;
    // Resolves the multisampled picture so it can be read or shown.
    void FinishDrawing() const;
    // RGB, 3 bytes a pixel, the top row first (as image files expect).
    std::vector<std::uint8_t> ReadPixelsRgb() const;

    glm::ivec2 Size() const { return _size; }
    bool IsOffscreen() const { return _offscreen; }
    // Whether what was drawn is still there when the next frame starts drawing.
    bool KeepsItsPicture() const { return _samples == 0 && (_drawFramebuffer != 0 || _windowKeepsPicture); }

private:
    void Release();

    glm::ivec2 _size{0};
    bool _offscreen = false;
    int _samples = 0;
    bool _windowKeepsPicture = false;
    GLuint _drawFramebuffer = 0;
    GLuint _colour = 0;
    GLuint _depth = 0;
    GLuint _resolveFramebuffer = 0;
    GLuint _resolveColour = 0;
};

}  // namespace Tollmere::Platform
