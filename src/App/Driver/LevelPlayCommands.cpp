/*
 * Lets the driver look at the board and draw on it. LevelState gathers the trains, stops and end
 * stops through OnBoard; Draw takes one of the train ids it reports, checks the points with
 * BoardPath and hands them to DrawRouteWithPointer. Both need the level scene to be active:
 * without it the state is null and the command is refused. Draw makes all its checks before the
 * drawing starts, so a refused request leaves the board as it was.
 */
#include "App/Driver/LevelPlayCommands.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "App/Bot/RouteDrawing.h"
#include "App/Driver/DriverRegistry.h"
#include "App/GameSession.h"
#include "Platform/Core/Scene.h"
#include "Scripts/Controllers/EndStopController.h"
#include "Scripts/Controllers/StopController.h"
#include "Scripts/Controllers/VehicleController.h"
#include "Scripts/Managers/LevelManager.h"
#include "Scripts/Managers/RouteHintManager.h"

namespace Tollmere::App {

namespace {

using Scripts::Controllers::EndStopController;
using Scripts::Controllers::StopController;
using Scripts::Controllers::VehicleController;

// Compared with the active scene's index by both OnBoard and LevelState, which must agree on what
// counts as the level scene.
constexpr int kLevelScene = 2;
// Far beyond any board, well inside a float.
constexpr double kFarthestPoint = 1e6;
// Each point of a path takes a frame to drag through, so this also bounds how long one "draw" can
// run.
constexpr std::size_t kMostPathPoints = 100'000;

Json Position(const glm::vec3& position) {
    return Json::array({position.x, position.y, position.z});
}

// The board's components, in the scene's order, or empty outside the level scene.
template <class T>
std::vector<T*> OnBoard(GameSession& session) {
    Platform::Scene* scene = session.GetEngine().ActiveScene();
    if (!scene || session.GetEngine().Scenes().ActiveSceneIndex() != kLevelScene) {
        return {};
    }
    return scene->FindComponents<T>();
}

Json TrainState(const VehicleController& vehicle) {
    // The locomotive is where the train is, also once a crash has thrown it off its root.
    const Platform::Transform* locomotive = vehicle.GetLocomotive();
    // A train without a locomotive is reported at its own transform, so "position" is filled in
    // either case.
    const glm::vec3 position = locomotive ? locomotive->Position() : vehicle.GetTransform().Position();
    return Json{{"id", vehicle.trainID},          {"position", Position(position)},
                {"hasRoute", vehicle.HasPath()},  {"running", vehicle.IsMoving()},
                {"crashed", vehicle.IsCrashed()}, {"passengers", vehicle.CollectPassengers().size()}};
}

// Whether a hint's ghost track is on the board, and whose.
Json HintState(const Platform::Engine& engine) {
    const auto* hints = Scripts::Managers::RouteHintManager::Instance(engine);
    // No manager and a manager with no hint on show give the same answer: "shown" false and
    // "train" null.
    const std::optional<int> train = hints ? hints->GetShownTrain() : std::nullopt;
    return Json{{"shown", train.has_value()}, {"train", train ? Json(*train) : Json(nullptr)}};
}

Json LevelState(DriverContext& context) {
    const Scripts::Managers::LevelManager* referee =
        Scripts::Managers::LevelManager::Instance(context.session.GetEngine());
    // The scene is tested here as well as in OnBoard: OnBoard alone would give empty lists, and
    // the answer would look like a board without trains instead of no level at all.
    if (context.session.GetEngine().Scenes().ActiveSceneIndex() != kLevelScene || !referee) {
        return nullptr;
    }
    Json trains = Json::array();
    for (const VehicleController* vehicle : OnBoard<VehicleController>(context.session)) {
        trains.push_back(TrainState(*vehicle));
    }
    Json stops = Json::array();
    for (const StopController* stop : OnBoard<StopController>(context.session)) {
        stops.push_back(Json{{"id", stop->stopID},
                             {"position", Position(stop->GetTransform().Position())},
                             {"waiting", stop->WaitingCount()},
                             {"closed", stop->isEmpty}});
    }
    Json endStops = Json::array();
    for (const EndStopController* endStop : OnBoard<EndStopController>(context.session)) {
        endStops.push_back(Json{{"id", endStop->stopID},
                                {"position", Position(endStop->GetTransform().Position())},
                                {"delivered", endStop->DeliveredCount()}});
    }
    // These attempts are the LevelManager's count. The "lives" section reports another one, kept
    // by the TimeManager.
    return Json{{"attempts", referee->GetCurrentLives()},
                {"trains", std::move(trains)},
                {"stops", std::move(stops)},
                {"endStops", std::move(endStops)},
                {"hint", HintState(context.session.GetEngine())}};
}

// Accepts the path whole or refuses it whole; one bad point is enough to refuse. [[3, -2], [4.5,
// 0]] gives the points (3, -2) and (4.5, 0), where the y of each vec2 is the board's z.
std::vector<glm::vec2> BoardPath(const Request& request) {
    const char* mustHold = "an array of at least one board point [x, z]";
    // Has must come first, because the const body may not be indexed with a key it lacks. The
    // later tests rely on the earlier ones in the same way, and Refuse does not return.
    if (!request.Has("path") || !request.Body()["path"].is_array() || request.Body()["path"].empty() ||
        request.Body()["path"].size() > kMostPathPoints) {
        request.Refuse("path", mustHold);
    }
    std::vector<glm::vec2> points;
    for (const Json& point : request.Body()["path"]) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            request.Refuse("path", mustHold);
        }
        const double x = point[0].get<double>();
        const double z = point[1].get<double>();
        // Tested as doubles, before the narrowing to float. The limit itself is allowed: -1000000
        // passes and 1000001 is refused.
        if (!std::isfinite(x) || !std::isfinite(z) || std::abs(x) > kFarthestPoint ||
            std::abs(z) > kFarthestPoint) {
            request.Refuse("path", "an array of board points [x, z] with finite coordinates");
        }
        points.emplace_back(static_cast<float>(x), static_cast<float>(z));
    }
    return points;
}

// Presses on the train's locomotive, drags through the points one frame each, and lets go.
Json Draw(const Request& request, DriverContext& context) {
    const std::int64_t id = request.Integer("train", 0, 1'000'000);
    const std::vector<glm::vec2> path = BoardPath(request);
    const std::vector<VehicleController*> vehicles = OnBoard<VehicleController>(context.session);
    // Empty both outside the level scene and on a board that has no trains.
    if (vehicles.empty()) {
        throw CommandError("There is no level in play to draw on; open a level first, then send \"draw\".");
    }
    const VehicleController* train = nullptr;
    std::string numbers;
    for (const VehicleController* vehicle : vehicles) {
        // The loop goes on after a match so that the refusal can name every train: asking for 7 on
        // a board with 1, 2 and 3 answers "its trains are 1, 2, 3". Should two trains share an id,
        // the first in scene order is taken.
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(vehicle->trainID);
        if (vehicle->trainID == id && !train) {
            train = vehicle;
        }
    }
    if (!train || !train->GetLocomotive()) {
        throw CommandError(
            fmt::format("There is no train {} on this board; its trains are {}.", id, numbers));
    }
    const RouteDrawing drawing =
        DrawRouteWithPointer(context.session, train->GetLocomotive()->Position(), path);
    // An unfinished drawing may already have run frames and moved the pointer, so unlike the
    // refusals above this one can leave the game changed.
    if (!drawing.finished) {
        throw CommandError(drawing.error);
    }
    return Json{{"frames", drawing.frames}};
}

}  // namespace

void RegisterLevelPlayCommands(DriverRegistry& registry) {
    // RegisterLevelSection uses this same section name, so check how the registry treats a
    // repeated name before registering both.
    registry.AddStateSection("level", LevelState);
    registry.AddCommand("draw", Draw);
}

}  // namespace Tollmere::App
