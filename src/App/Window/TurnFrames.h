#pragma once

#include <functional>

namespace Tollmere::App {

class FramePacer;
class GameSession;

// The frames one turn of the window runs before it draws: the `due` ones, except that a scene is
// never shown as it was built (the default lives and money). A scene that has not run yet (at
// start-up, or switched to by the last frame) runs its first frame at once, ahead of its time if
// none is due, and the turn draws it straight after: the due frames left wait for the next
// turns. That first frame runs with the store's flushes held: what it saves is what it made of
// the saved values on opening (the lives and income of the time away), which a start after a
// crash would make again from the file as it stands, so it is written once the frame is on the
// screen (ReleaseTurnSaves). Returns the frames run.
int RunTurnFrames(GameSession& game, FramePacer& pacer, int due,
                  const std::function<void()>& beforeEachFrame);

// After the turn's picture is shown (or when it draws nothing): writes what its frames saved
// under the hold, before the next turn reads any input.
void ReleaseTurnSaves(GameSession& game);

}  // namespace Tollmere::App
