#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "Platform/Core/Rect.h"

namespace Tollmere::App {

// Showing a window's frame by copying its back buffer to the screen instead of swapping the
// two, so that the back buffer still holds the frame when the next one starts (on X with GL's
// GLX_MESA_copy_sub_buffer, which software rasterisers offer). A renderer that paints only what
// changed can then paint straight into the window.
// Whether the current GL context's window can be shown that way.
bool CanCopyToShow();
// Copies the current window's back buffer, `size` pixels from the bottom left, to the screen.
void CopyToShow(glm::ivec2 size);
// Copies only these parts (whole pixels from the bottom left): the rest of the screen already
// shows what the back buffer holds there.
void CopyToShow(const std::vector<Platform::Rect>& regions);

}  // namespace Tollmere::App
