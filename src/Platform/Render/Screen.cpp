#include "Platform/Render/Screen.h"

#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
}  // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // A minimised window can report a zero size; keeping the last good one keeps every
        // projection finite.
        if (Engine* engine = Engine::CurrentOrNull()) {
            engine->GetLog().Write("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                                   " is not positive; it stays " + std::to_string(g_width) + "x" +
                                   std::to_string(g_height) + ".");
        }
        return;
    }
    g_width = width;
    g_height = height;
}

}  // namespace Tollmere::Platform
