/*
 * Sets up a game session for drawing tests and replays a level's stored solution in it through the
 * pointer. The level index only picks the solution file; nothing here loads that level, so the
 * caller must already have its scene active, because the trains are looked up there.
 */
#include "InProcessDrawing.h"

#include "App/Bot/LevelChecker.h"
#include "App/Bot/LevelSolution.h"
#include "App/Bot/RouteDrawing.h"
#include "Platform/Core/Scene.h"
#include "Scripts/Controllers/VehicleController.h"

namespace Tollmere::App {

std::unique_ptr<GameSession> StartDrawingSession(const Content::GameContent& content) {
    SessionOptions options;
    options.persistentStore = false;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.manualClockStart = 1'767'268'800.0;
    options.content = content;
    return std::make_unique<GameSession>(options);
}

bool DrawShippedRoutes(GameSession& session, const Content::GameContent& content, int levelIndex,
                       std::string& error) {
    const Content::LevelLayout* layout = LayoutAt(content, levelIndex);
    if (!layout) {
        // The index counts from zero but the message from one: a missing index 4 reads "no level
        // 5".
        error = "no level " + std::to_string(levelIndex + 1);
        return false;
    }
    const std::optional<LevelSolution> solution =
        ReadLevelSolution(SolutionFileOf(content.directory, layout->file), error);
    if (!solution) {
        return false;
    }
    for (const LevelSolution::Route& way : solution->routes) {
        Scripts::Controllers::VehicleController* train = nullptr;
        for (Scripts::Controllers::VehicleController* candidate :
             session.GetEngine().ActiveScene()->FindComponents<Scripts::Controllers::VehicleController>()) {
            // The scan runs to the end, so if two trains share an ID the last one found wins; no
            // match leaves null.
            train = candidate->trainID == way.train ? candidate : train;
        }
        if (!train || !train->GetLocomotive()) {
            error = "no train " + std::to_string(way.train);
            return false;
        }
        const RouteDrawing drawing =
            DrawRouteWithPointer(session, train->GetLocomotive()->Position(), way.path);
        // The first failure ends the run, and routes already drawn are not undone.
        if (!drawing.finished) {
            error = drawing.error;
            return false;
        }
    }
    return true;
}

}  // namespace Tollmere::App
