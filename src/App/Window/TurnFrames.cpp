/*
 * Runs a turn's due frames, stopping early or running one extra so that a new scene gets its first
 * frame, and releases the held saves later.
 */
#include "App/Window/TurnFrames.h"

#include "App/GameSession.h"
#include "App/Window/FramePacer.h"
#include "Platform/Engine/Engine.h"

namespace Tollmere::App {

int RunTurnFrames(GameSession& game, FramePacer& pacer, int due,
                  const std::function<void()>& beforeEachFrame) {
    const Platform::Engine& engine = game.GetEngine();
    int run = 0;
    while (!engine.HasQuit()) {
        const bool sceneIsNew = !game.ActiveSceneHasRun();
        // With one frame due, if that frame switches scene, the new scene still runs: `run` ends
        // at 2 and the pacer is told of both numbers.
        if (run >= due && !sceneIsNew) {
            break;
        }
        if (sceneIsNew) {
            game.Store().HoldFlushes();
        }
        if (beforeEachFrame) {
            beforeEachFrame();
        }
        game.RunFrames(1);
        ++run;
        if (sceneIsNew) {
            break;
        }
    }
    pacer.Reconcile(due, run);
    return run;
}

void ReleaseTurnSaves(GameSession& game) {
    // A failed write has logged why and keeps the changes for the next save.
    static_cast<void>(game.Store().ReleaseFlushes());
}

}  // namespace Tollmere::App
