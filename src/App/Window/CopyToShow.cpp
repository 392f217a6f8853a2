#include "App/Window/CopyToShow.h"

#include <epoxy/glx.h>

namespace Tollmere::App {

bool CanCopyToShow() {
    // Null without a GLX context (SDL's offscreen or a Wayland window draws through EGL).
    Display* display = glXGetCurrentDisplay();
    return display && glXGetCurrentDrawable() &&
           epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
}

void CopyToShow(glm::ivec2 size) {
    glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, 0, size.x, size.y);
}

}  // namespace Tollmere::App
