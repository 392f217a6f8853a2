#include "App/Window/CopyToShow.h"

#include <dlfcn.h>
#include <epoxy/glx.h>

namespace Tollmere::App {

bool CanCopyToShow() {
    // A GLX context means SDL has loaded GL's GLX library. Without it (SDL's offscreen or a
    // Wayland window draws through EGL) there is none, and asking libepoxy for a GLX function
    // would make it load that library, and abort where it is not installed.
    void* library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) {
        return false;
    }
    dlclose(library);  // only the reference this call took; SDL keeps its own
    Display* display = glXGetCurrentDisplay();
    return display && glXGetCurrentDrawable() &&
           epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer");
}

void CopyToShow(glm::ivec2 size) {
    glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, 0, size.x, size.y);
}

void CopyToShow(const std::vector<Platform::Rect>& regions) {
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    for (const Platform::Rect& region : regions) {
        glXCopySubBufferMESA(display, drawable, static_cast<int>(region.min.x),
                             static_cast<int>(region.min.y), static_cast<int>(region.Width()),
                             static_cast<int>(region.Height()));
    }
}

}  // namespace Tollmere::App
