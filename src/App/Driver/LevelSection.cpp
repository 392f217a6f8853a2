/*
 * Adds a "level" state section that holds just the LevelManager's lives, as "attempts". It is null
 * unless scene 2 is active and the manager exists, the same condition LevelState sets for its
 * fuller section.
 */
#include "App/Driver/DriverRegistry.h"
#include "App/Driver/GameFeatures.h"
#include "App/GameSession.h"
#include "Scripts/Managers/LevelManager.h"

namespace Tollmere::App {

void RegisterLevelSection(DriverRegistry& registry) {
    registry.AddStateSection("level", [](DriverContext& context) -> Json {
        const Scripts::Managers::LevelManager* referee =
            Scripts::Managers::LevelManager::Instance(context.session.GetEngine());
        if (context.session.GetEngine().Scenes().ActiveSceneIndex() != 2 || !referee) {
            return nullptr;
        }
        return Json{{"attempts", referee->GetCurrentLives()}};
    });
}

}  // namespace Tollmere::App
