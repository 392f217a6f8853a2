#include "App/Driver/DriverRegistry.h"
#include "App/Driver/GameFeatures.h"
#include "Scripts/Managers/GameManager.h"

namespace Tollmere::App {

void RegisterGameSection(DriverRegistry& registry) {
    registry.AddStateSection("game", [](DriverContext&) -> Json {
        const Scripts::Managers::GameManager* game =
            Scripts::Managers::GameManager::Instance(Platform::Engine::Current());
        if (!game) {
            return nullptr;
        }
        return Json{{"money", game->GetMoney()},
                    {"currentLevel", game->GetCurrentLevel()},
                    {"highestLevel", game->GetHighestLevel()}};
    });
}

}  // namespace Tollmere::App
