/*
 * Configure decides where a frame lands, and the other methods read that choice back from the GL
 * names it leaves: a zero _drawFramebuffer means the window itself. A frame runs BindForDrawing,
 * the drawing, FinishDrawing, then optionally ReadPixelsRgb. An offscreen multisampled picture
 * reaches the framebuffer that is read only through FinishDrawing, so reading earlier returns
 * stale or undefined pixels.
 */
#include "Platform/Render/GL/GlRenderTarget.h"

#include <algorithm>
#include <cstring>

namespace Tollmere::Platform {

// GL ignores the name 0 when deleting, so this also works on a target that never made buffers, and
// zeroing the names lets it run repeatedly.
void GlRenderTarget::Release() {
    glDeleteFramebuffers(1, &_drawFramebuffer);
    glDeleteFramebuffers(1, &_resolveFramebuffer);
    glDeleteRenderbuffers(1, &_colour);
    glDeleteRenderbuffers(1, &_depth);
    glDeleteRenderbuffers(1, &_resolveColour);
    _drawFramebuffer = _resolveFramebuffer = _colour = _depth = _resolveColour = 0;
}

bool GlRenderTarget::Configure(glm::ivec2 size, bool offscreen, int samples, bool keepPicture,
                               bool windowKeepsPicture) {
    Release();
    // A size of 0 x 600 becomes 1 x 600, so storage and viewport never get an empty side.
    _size = glm::max(size, glm::ivec2(1));
    _offscreen = offscreen;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 8 samples where the driver allows 4 gives 4; a negative one gives 0, which
    // means no multisampling.
    _samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    _windowKeepsPicture = !offscreen && windowKeepsPicture;
    if (!offscreen && _samples == 0 && (!keepPicture || _windowKeepsPicture)) {
        return true;
    }

    glGenFramebuffers(1, &_drawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    glGenRenderbuffers(1, &_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // glReadPixels cannot read a multisampled framebuffer, so offscreen needs a single-sample
    // copy. A window resolves into its own framebuffer instead.
    if (complete && offscreen && _samples > 0) {
        glGenFramebuffers(1, &_resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
        glGenRenderbuffers(1, &_resolveColour);
        glBindRenderbuffer(GL_RENDERBUFFER, _resolveColour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _size.x, _size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColour);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete) {
        Release();
        if (!offscreen) {
            _samples = 0;  // a window can always be drawn into directly
            return true;
        }
    }
    return complete;
}

void GlRenderTarget::BindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFramebuffer);
    glViewport(0, 0, _size.x, _size.y);
}

void GlRenderTarget::FinishDrawing() const {
    if (!_drawFramebuffer || (_samples == 0 && _offscreen)) {
        return;  // drawn where it is shown or read
    }
    // Source and destination rectangles match because a multisample resolve may not scale. Without
    // samples the same call is a plain copy to the window.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _offscreen ? _resolveFramebuffer : 0);
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> GlRenderTarget::ReadPixelsRgb() const {
    const std::size_t rowBytes = static_cast<std::size_t>(_size.x) * 3;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(_size.y));
    const GLuint source = !_offscreen ? 0 : (_resolveFramebuffer ? _resolveFramebuffer : _drawFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    if (!_offscreen) {
        glReadBuffer(GL_BACK);
    }
    // The default alignment of 4 would pad rows: at width 5, 15 bytes become 16, and the read
    // would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFinish();
    glReadPixels(0, 0, _size.x, _size.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);

    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int row = 0; row < _size.y; ++row) {
        // GL's first row is the bottom one; at height 3, output row 0 comes from source row 2.
        std::memcpy(topDown.data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(_size.y - 1 - row) * rowBytes, rowBytes);
    }
    return topDown;
}

}  // namespace Tollmere::Platform
