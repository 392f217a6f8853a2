#pragma once

#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/LevelSignals.h"
#include "Support/SessionFixture.h"

namespace Tollmere::Testing {

// The whole game, opened on the level scene and past its first frame.
class LevelSceneFixture : public SessionFixture {
protected:
    void OpenLevel();
    // Reloads are real scene switches; this waits for the next level scene to be up.
    bool WaitForReload(int limit = 120);

    Scripts::Signals::LevelSignals& Level() { return *Scripts::Signals::LevelSignals::Instance(GetEngine()); }
    Scripts::Signals::CoreGameSignals& Core() {
        return *Scripts::Signals::CoreGameSignals::Instance(GetEngine());
    }
    Scripts::Managers::LevelManager& Referee() {
        return *Scripts::Managers::LevelManager::Instance(GetEngine());
    }
    Scripts::Managers::GameManager& Game() { return *Scripts::Managers::GameManager::Instance(GetEngine()); }

    // Reports `trains` trains and `passengers` passengers, as track play does at the start.
    void ReportIn(int trains, int passengers);
    std::size_t RaisesSince(std::size_t mark, const std::string& entry) const;
};

}  // namespace Tollmere::Testing
