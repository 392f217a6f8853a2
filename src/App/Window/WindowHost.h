#pragma once

#include <memory>

namespace Tollmere::App {

class GameSession;

// The game in a window, one turn at a time: a turn handles the events that came, runs the
// frames that are due and draws.
class WindowTurns {
public:
    virtual ~WindowTurns() = default;
    // False once the game is over (the window closed, the game quit).
    virtual bool Turn() = 0;
    // How long until the next turn has work to do.
    virtual double SecondsUntilNextTurn() const = 0;
    // Whether the last turn drew a frame (a still screen draws none): a page's figures time the
    // turns that draw apart from those that do not.
    virtual bool LastTurnDrew() const = 0;
    // Ends the game properly once the turns are over (its quit, the recording); the exit code.
    virtual int Finish() = 0;
};

// What surrounds the window. On a desktop: a loop on this thread that sleeps between turns,
// returning when the game is over. In a browser page: one turn per animation frame, after this
// returns, for as long as the page is open; the page also saves the progress to its own storage
// after each store flush and when it is hidden, and answers driver commands for its tests.
// Returns the exit code: the game's own on a desktop, 0 in a page (which goes on).
int RunWindowTurns(std::unique_ptr<WindowTurns> turns, GameSession& session);

}  // namespace Tollmere::App
