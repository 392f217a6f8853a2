#include "App/Window/LevelJump.h"

#include "App/GameSession.h"
#include "Scripts/Signals/SignalTable.h"

namespace Tollmere::App {

void LevelJump::Update(GameSession& session) {
    Platform::Engine& engine = session.GetEngine();
    if (_requested || engine.Scenes().ActiveSceneIndex() != kMainScreenScene) {
        return;
    }
    _requested = true;
    // Chosen through the game's own signal, as a level button does: a value written straight
    // into the store would be overwritten by the main screen's first save.
    const Scripts::Signals::SignalTable table = Scripts::Signals::SignalTable::OfEngine(engine);
    const auto* select = table.Find("CoreGameSignals.OnSelectLevel");
    const auto* load = table.Find("CoreGameSignals.OnLevelLoad");
    if (!select || !load) {
        session.GetLog().Write("The main screen has no CoreGameSignals, so level " + std::to_string(_level) +
                               " cannot be opened directly.");
        return;
    }
    select->raise(Platform::SignalArgument(_level));
    load->raise(Platform::SignalArgument(kLevelScene));
}

}  // namespace Tollmere::App
