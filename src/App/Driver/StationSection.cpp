/*
 * Adds the "station" state section, which joins figures from the StationManager and the
 * StatsManager with the time scale of the engine's clock. PoolOf turns each of the two passenger
 * pools into a list of positions. The section is null unless scene 1 is active and both managers
 * exist, as the answer reads from both without further tests.
 */
#include "App/Driver/DriverRegistry.h"
#include "App/Driver/GameFeatures.h"
#include "App/GameSession.h"
#include "Platform/Core/SceneObject.h"
#include "Scripts/Managers/StationManager.h"
#include "Scripts/Managers/StatsManager.h"

namespace Tollmere::App {

namespace {

using Scripts::Managers::StationManager;

Json PoolOf(const std::vector<StationManager::TransformRef>& pool) {
    Json passengers = Json::array();
    for (const StationManager::TransformRef& passenger : pool) {
        // A reference that no longer gives a transform is skipped, so a place in this list need
        // not match the place in the pool.
        if (const Platform::Transform* figure = passenger.Get()) {
            const glm::vec3 at = figure->Position();
            // Hidden figures are listed too, with "shown" false, so the length of the list is not
            // the number of passengers in view.
            passengers.push_back(
                Json{{"position", {at.x, at.y, at.z}}, {"shown", figure->GetSceneObject().ActiveSelf()}});
        }
    }
    return passengers;
}

}  // namespace

void RegisterStationSection(DriverRegistry& registry) {
    registry.AddStateSection("station", [](DriverContext& context) -> Json {
        const StationManager* station = StationManager::Instance(context.session.GetEngine());
        const Scripts::Managers::StatsManager* stats =
            Scripts::Managers::StatsManager::Instance(context.session.GetEngine());
        if (context.session.GetEngine().Scenes().ActiveSceneIndex() != 1 || !station || !stats) {
            return nullptr;
        }
        // "pools" holds two lists, the first train's and then the second's, even when either is
        // empty.
        return Json{
            {"trainLevel", station->GetTrainLevel()},
            {"customerLevel", stats->GetCustomerLevel()},
            {"tripLevel", stats->GetTripLevel()},
            {"passengerCount", station->GetPassengerCount()},
            {"passengerCapacity", station->GetPassengerCapacity()},
            {"tripPeriod", station->GetTripPeriodSetting()},
            {"trainArrivalTime", station->trainArrivalTime},
            {"stationIncome", stats->GetStationIncome()},
            {"incomePerMin", station->GetIncomePerMin()},
            {"isMoving", station->IsMoving()},
            {"timeScale", context.session.GetEngine().Clock().timeScale},
            {"pools", {PoolOf(station->firstTrainPeoplePool), PoolOf(station->secondTrainPeoplePool)}}};
    });
}

}  // namespace Tollmere::App
