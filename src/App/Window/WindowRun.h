#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "App/GameSession.h"

namespace Tollmere::App {

struct WindowOptions {
    glm::ivec2 size{540, 960};
    std::optional<int> level;  // open this level (index counted from 0) straight away
    // Start-up timing: prints "first frame at S" once the first frame of the main screen is on
    // the screen, S the steady clock's seconds when it was done, and quits when the start-up is
    // over (the sound device opened, which waits until that frame is shown).
    bool exitAfterFirstFrame = false;
};

// The game in a window: whole 1/60 s frames at 60 a second, drawn after they run, with mouse
// and touch as the pointer, sound when there is a device and controller rumble when there is a
// controller. Closing the window (or SIGTERM) quits the game properly. Returns the exit code:
// 0 after a normal quit, 3 when no window, GL context or font can be had.
int RunWindow(SessionOptions session, const WindowOptions& options);

}  // namespace Tollmere::App
