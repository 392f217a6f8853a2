#include "App/Window/WindowHost.h"

#include <SDL.h>

#include <cmath>

namespace Tollmere::App {

int RunWindowTurns(std::unique_ptr<WindowTurns> turns, GameSession&) {
    while (turns->Turn()) {
        // Sleep until the next frame is due or an event arrives; the event stays queued.
        const double wait = turns->SecondsUntilNextTurn();
        if (wait > 0.0005) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)));
        }
    }
    return turns->Finish();
}

}  // namespace Tollmere::App
