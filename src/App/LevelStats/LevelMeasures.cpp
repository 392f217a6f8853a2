/*
 * Measures how hard a level is and folds the results into one score. MeasureLevel drives the rest:
 * it counts the layout's parts, examines the geometry of the given solution, then plays the level
 * with the naive routes, with shifted timings and, unless the caller already knows the bot's
 * result, with the bot. DifficultyScore reads the other fields, so it has to run last. The unnamed
 * namespace holds the plane geometry for crossings and lengths.
 */
#include "App/LevelStats/LevelMeasures.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "App/Bot/LevelBot.h"
#include "App/Bot/LevelChecker.h"
#include "App/LevelStats/NaivePlay.h"
#include "App/LevelStats/StrokeShape.h"
#include "App/LevelStats/TimingWindow.h"

namespace Tollmere::App {

namespace {

// Crossings of two routes nearer than this are one: a finger path's short stretches cross
// another route's a few times where the two meet.
constexpr float kOneCrossing = 1.0f;
// Two routes that meet at less than this angle run along each other (a shared loop), which is
// not a crossing a player reads as one.
constexpr float kLeastCrossingDegrees = 20.0f;

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The cross product over both lengths is the sine of the angle between the stretches, so the least
// value is sin 20°, about 0.34. Stretches that run against each other at 170° give 0.17 and fail
// just as those at 10° do. A stretch of no length never counts, and testing it first avoids
// dividing by zero.
bool Across(glm::vec2 a, glm::vec2 b) {
    const float lengths = glm::length(a) * glm::length(b);
    return lengths > 0.0f && std::abs(Cross(a, b)) / lengths >= std::sin(glm::radians(kLeastCrossingDegrees));
}

// A crossing where a vertex of one route lies on the other (routes on the planner's grid meet
// so) counts once: a side is "left" or "not left", never "on".
bool StretchesCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    // Take a=(0,0), b=(2,0) and a route through (1,-1), (1,0), (1,1). The stretch up to (1,0) has
    // both ends "not left", so it does not cross; the one from (1,0) to (1,1) goes from "not left"
    // to "left", so it does. The touching vertex is thus counted once.
    const bool cLeft = Cross(b - a, c - a) > 0.0f;
    const bool dLeft = Cross(b - a, d - a) > 0.0f;
    const bool aLeft = Cross(d - c, a - c) > 0.0f;
    const bool bLeft = Cross(d - c, b - c) > 0.0f;
    return cLeft != dLeft && aLeft != bLeft;
}

float PathLength(const std::vector<glm::vec2>& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length += glm::length(path[i] - path[i - 1]);
    }
    return length;
}

}  // namespace

void CountLevelParts(const Content::LevelDefinition& level, LevelMeasures& measures) {
    measures.drawnTrains = 0;
    measures.fixedTrains = 0;
    for (const Content::TrainDefinition& train : level.trains) {
        ++(train.HasStaticRoute() ? measures.fixedTrains : measures.drawnTrains);
    }
    measures.stops = static_cast<int>(level.stops.size());
    measures.passengers = 0;
    for (const Content::StopDefinition& stop : level.stops) {
        measures.passengers += stop.passengers;
    }
    measures.obstacles = static_cast<int>(level.obstacles.size());
}

int CountCrossings(const Content::LevelDefinition& level, const LevelSolution& solution) {
    std::vector<std::vector<glm::vec2>> routes;
    for (const Content::TrainDefinition& train : level.trains) {
        std::vector<glm::vec2> route{train.position};
        const std::vector<glm::vec2>* points = &train.route;
        if (!train.HasStaticRoute()) {
            const LevelSolution::Route* drawn = solution.RouteOf(train.number);
            // A drawn train without a route in the solution is left out altogether; its start
            // alone would make no stretch.
            points = drawn ? &drawn->path : nullptr;
        }
        if (points) {
            route.insert(route.end(), points->begin(), points->end());
            routes.push_back(std::move(route));
        }
    }
    int crossings = 0;
    for (std::size_t a = 0; a < routes.size(); ++a) {
        for (std::size_t b = a + 1; b < routes.size(); ++b) {
            std::vector<glm::vec2> found;
            for (std::size_t i = 1; i < routes[a].size(); ++i) {
                for (std::size_t j = 1; j < routes[b].size(); ++j) {
                    const glm::vec2 p = routes[a][i - 1];
                    const glm::vec2 q = routes[b][j - 1];
                    if (!StretchesCross(p, routes[a][i], q, routes[b][j]) ||
                        !Across(routes[a][i] - p, routes[b][j] - q)) {
                        continue;
                    }
                    const bool known = std::any_of(found.begin(), found.end(), [&](glm::vec2 other) {
                        return glm::length(other - p) < kOneCrossing;
                    });
                    if (!known) {
                        found.push_back(p);
                    }
                }
            }
            crossings += static_cast<int>(found.size());
        }
    }
    return crossings;
}

int SolutionWaypoints(const LevelSolution& solution, float spacing) {
    float length = 0.0f;
    for (const LevelSolution::Route& route : solution.routes) {
        length += PathLength(route.path);
    }
    return static_cast<int>(std::lround(length / spacing));
}

// Three drawn trains and one fixed give 4; four stops, two obstacles and nine crossings (capped at
// 6) give 5.5; a failing naive play and 7 bot plays give 2 + 0.75 * 3 = 4.25; a window of 4 gives
// 2 and 100 waypoints give 2, so the score is 17.75.
double DifficultyScore(const LevelMeasures& m) {
    const double trains = 1.5 * std::max(0, m.drawnTrains - 1) + 1.0 * m.fixedTrains;
    const double parts = 0.5 * m.stops + 0.25 * m.obstacles + 0.5 * std::min(m.crossings, 6);
    const double thought =
        (m.naiveWins ? 0.0 : 2.0) + 0.75 * std::log2(1.0 + static_cast<double>(m.botPlays));
    const double precision = 0.5 * (kWidestTimingWindow - std::clamp(m.timingWindow, 0, kWidestTimingWindow));
    const double drawing = m.solutionWaypoints / 50.0;
    return trains + parts + thought + precision + drawing;
}

LevelMeasures MeasureLevel(const SessionOptions& options, int index, const LevelSolution& solution,
                           long long knownBotPlays) {
    LevelMeasures measures;
    const Content::LevelLayout* layout = LayoutAt(options.content, index);
    // An index without a layout gives the default measures, whose difficulty is 0, and nothing is
    // played.
    if (!layout) {
        return measures;
    }
    const Content::LevelDefinition& level = layout->definition;
    const Content::LevelSceneValues& values = options.content.game.levelScene;
    CountLevelParts(level, measures);
    measures.crossings = CountCrossings(level, solution);
    measures.solutionWaypoints = SolutionWaypoints(solution, values.spaceBetweenWayPoints);
    measures.oneStroke = IsDrawnInOneStroke(solution, values.spaceBetweenWayPoints);
    measures.naiveWins = PlayLevel(options, index, NaiveSolution(level, values)).WonWithThreeStars();
    std::size_t windowPlays = 0;
    measures.timingWindow = MeasureTimingWindow(options, index, solution, kWidestTimingWindow, windowPlays);
    // Zero also counts as known. The caller's number is taken to come from a bot that won, so
    // botWins is set without a play.
    if (knownBotPlays >= 0) {
        measures.botPlays = static_cast<std::size_t>(knownBotPlays);
        measures.botWins = true;
    } else {
        const LevelBotResult bot = SolveLevel(options, index);
        measures.botPlays = bot.plays;
        measures.botWins = bot.check.WonWithThreeStars();
    }
    measures.difficulty = DifficultyScore(measures);
    return measures;
}

std::string DescribeMeasures(const LevelMeasures& m) {
    return fmt::format(
        "drawn={} fixed={} stops={} passengers={} obstacles={} crossings={} naive={} window={} "
        "waypoints={} stroke={} plays={} difficulty={:.1f}",
        m.drawnTrains, m.fixedTrains, m.stops, m.passengers, m.obstacles, m.crossings,
        m.naiveWins ? "wins" : "fails", m.timingWindow, m.solutionWaypoints,
        m.oneStroke ? "one" : "doubles-back", m.botPlays, m.difficulty);
}

}  // namespace Tollmere::App
