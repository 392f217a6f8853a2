/*
 * Adds the "lives" state section: the TimeManager's live count and its timer, as a value and as
 * text. Unlike the level and station sections it tests no scene index, so it answers wherever the
 * manager is found.
 */
#include "App/Driver/DriverRegistry.h"
#include "App/Driver/GameFeatures.h"
#include "App/GameSession.h"
#include "Scripts/Managers/TimeManager.h"

namespace Tollmere::App {

void RegisterLivesSection(DriverRegistry& registry) {
    registry.AddStateSection("lives", [](DriverContext& context) -> Json {
        const Scripts::Managers::TimeManager* lives =
            Scripts::Managers::TimeManager::Instance(context.session.GetEngine());
        if (!lives) {
            return nullptr;
        }
        return Json{{"currentLiveCount", lives->GetLiveCount()},
                    {"isTimerOn", lives->IsTimerOn()},
                    {"liveTimer", lives->GetLiveTimer()},
                    {"timerText", lives->GetTimerText()}};
    });
}

}  // namespace Tollmere::App
