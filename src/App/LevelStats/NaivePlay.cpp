#include "App/LevelStats/NaivePlay.h"

#include <algorithm>

#include "App/Bot/RoutePlanner.h"

namespace Tollmere::App {

namespace {

using Content::LevelDefinition;

// The planner routes a train into its own end stop through whatever order of its stops is
// shortest. One leg at a time, with the leg's stop standing in for the end stop and the real end
// stop fenced off as a rock, it routes in the listed order instead.
std::vector<glm::vec2> LegTo(const LevelDefinition& level, const Content::LevelSceneValues& values, int train,
                             glm::vec2 from, const glm::vec2* stop) {
    LevelDefinition leg = level;
    leg.stops.erase(std::remove_if(leg.stops.begin(), leg.stops.end(),
                                   [train](const Content::StopDefinition& s) { return s.number == train; }),
                    leg.stops.end());
    for (Content::TrainDefinition& t : leg.trains) {
        if (t.number == train) {
            t.position = from;
        }
    }
    if (stop) {
        for (Content::EndStopDefinition& endStop : leg.endStops) {
            if (endStop.number == train) {
                Content::ObstacleDefinition fence;
                fence.position = endStop.position;
                fence.size = values.endStopSize;
                leg.obstacles.push_back(fence);
                endStop.position = *stop;
            }
        }
    }
    const std::vector<std::vector<glm::vec2>> ways = PlanRouteWays(leg, values, train);
    return ways.empty() ? std::vector<glm::vec2>{} : ways.front();
}

}  // namespace

std::vector<glm::vec2> ListedOrderWay(const LevelDefinition& level, const Content::LevelSceneValues& values,
                                      int train) {
    const auto found = std::find_if(level.trains.begin(), level.trains.end(),
                                    [train](const Content::TrainDefinition& t) { return t.number == train; });
    if (found == level.trains.end()) {
        return {};
    }
    std::vector<glm::vec2> way{found->position};
    const auto follow = [&](const glm::vec2* stop) {
        const std::vector<glm::vec2> leg = LegTo(level, values, train, way.back(), stop);
        if (leg.empty()) {
            return false;
        }
        way.insert(way.end(), leg.begin() + 1, leg.end());
        return true;
    };
    for (const Content::StopDefinition& stop : level.stops) {
        if (stop.number == train && !follow(&stop.position)) {
            return {};
        }
    }
    return follow(nullptr) ? way : std::vector<glm::vec2>{};
}

LevelSolution NaiveSolution(const LevelDefinition& level, const Content::LevelSceneValues& values) {
    LevelSolution solution;
    for (const Content::TrainDefinition& train : level.trains) {
        if (train.HasStaticRoute()) {
            continue;
        }
        const std::vector<glm::vec2> way = ListedOrderWay(level, values, train.number);
        if (!way.empty()) {
            solution.routes.push_back({train.number, FingerPathOf(way, 0, values.spaceBetweenWayPoints)});
        }
    }
    return solution;
}

}  // namespace Tollmere::App
