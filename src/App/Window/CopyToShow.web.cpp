#include "App/Window/CopyToShow.h"

namespace Tollmere::App {

// A browser's canvas is shown when the frame's turn ends; there is nothing to copy.
bool CanCopyToShow() {
    return false;
}

void CopyToShow(glm::ivec2) {}
void CopyToShow(const std::vector<Platform::Rect>&) {}

}  // namespace Tollmere::App
