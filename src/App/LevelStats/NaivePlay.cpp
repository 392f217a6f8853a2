/*
 * Builds one finger path for each train without a static route: a RoutePlanner made for that train
 * gives the way in listed order, and FingerPathOf turns it into a path at the level's waypoint
 * spacing.
 */
#include "App/LevelStats/NaivePlay.h"

#include "App/Bot/RoutePlanner.h"

namespace Tollmere::App {

LevelSolution NaiveSolution(const Content::LevelDefinition& level, const Content::LevelSceneValues& values) {
    LevelSolution solution;
    for (const Content::TrainDefinition& train : level.trains) {
        if (train.HasStaticRoute()) {
            continue;
        }
        const std::vector<glm::vec2> way = RoutePlanner(level, values, train.number).ListedOrderWay();
        if (!way.empty()) {
            solution.routes.push_back({train.number, FingerPathOf(way, values.spaceBetweenWayPoints)});
        }
    }
    return solution;
}

}  // namespace Tollmere::App
