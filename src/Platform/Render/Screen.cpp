#include "Platform/Render/Screen.h"

#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

int Screen::Width() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->ScreenWidth() : kDefaultWidth;
}

int Screen::Height() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->ScreenHeight() : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        return;  // no run, no screen: the next engine starts at the default size
    }
    if (width <= 0 || height <= 0) {
        // A minimised window can report a zero size; keeping the last good one keeps every
        // projection finite.
        engine->GetLog().Write("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                               " is not positive; it stays " + std::to_string(engine->ScreenWidth()) + "x" +
                               std::to_string(engine->ScreenHeight()) + ".");
        return;
    }
    engine->SetScreenSize(width, height);
}

}  // namespace Tollmere::Platform
