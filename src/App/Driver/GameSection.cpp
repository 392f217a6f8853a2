/*
 * Adds the "game" section to the driver's state. The lambda looks the GameManager up in the
 * session's engine at each call, so no pointer to it is held from one answer to the next.
 */
#include "App/Driver/DriverRegistry.h"
#include "App/Driver/GameFeatures.h"
#include "App/GameSession.h"
#include "Platform/Services/CalendarDay.h"
#include "Scripts/Managers/GameManager.h"

namespace Tollmere::App {

void RegisterGameSection(DriverRegistry& registry) {
    registry.AddStateSection("game", [](DriverContext& context) -> Json {
        const Scripts::Managers::GameManager* game =
            Scripts::Managers::GameManager::Instance(context.session.GetEngine());
        // Null, not an object of zeros, so that a caller can tell a missing manager from a player
        // with no money.
        if (!game) {
            return nullptr;
        }
        return Json{{"money", game->GetMoney()},
                    {"currentLevel", game->GetCurrentLevel()},
                    {"highestLevel", game->GetHighestLevel()},
                    // The date of the daily level being played, or null in a regular one.
                    {"daily", game->IsDailyLevel() ? Json(Platform::FormatCalendarDay(*game->dailyDay))
                                                   : Json(nullptr)}};
    });
}

}  // namespace Tollmere::App
