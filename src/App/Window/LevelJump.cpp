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
    session.Store().SetInt("currentLevel", _level);
    const Scripts::Signals::SignalTable table = Scripts::Signals::SignalTable::OfCurrentScene();
    const auto* load = table.Find("CoreGameSignals.OnLevelLoad");
    if (!load) {
        session.GetLog().Write("The main screen has no CoreGameSignals, so level " + std::to_string(_level) +
                               " cannot be opened directly.");
        return;
    }
    load->raise(Platform::SignalArgument(kLevelScene));
}

}  // namespace Tollmere::App
