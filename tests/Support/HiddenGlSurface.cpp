/*
 * Fills in window settings for a test and passes them to the game's own opener.
 */
#include "Support/HiddenGlSurface.h"

#include "App/Window/WindowCoordinates.h"

namespace Tollmere::Testing {

std::optional<App::GlSurface> OpenHiddenGlSurface(glm::ivec2 size, std::string& error) {
    // The video driver has to be chosen before the window is opened.
    App::PreferOffscreenVideoWithoutDisplay();
    App::GlWindowSettings settings;
    settings.size = size;
    settings.hidden = true;
    settings.vsync = false;
    return App::OpenGlSurface(settings, error);
}

}  // namespace Tollmere::Testing
