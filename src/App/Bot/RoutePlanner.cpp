#include "App/Bot/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <numeric>
#include <queue>

namespace Tollmere::App {

namespace {

using Content::LevelDefinition;
using Content::LevelSceneValues;

// The finger moves this far per frame: half the waypoint spacing, so no waypoint is skipped.
constexpr float kFingerStepOfSpacing = 0.5f;
// Room kept between the route and an obstacle's box: a little more than half the locomotive's
// diagonal, so that the box does not touch the obstacle at any heading. Narrow passages get
// the tighter values when the wide one finds no way.
constexpr float kClearances[] = {0.75f, 0.55f, 0.35f};
// Extra cost of a node where the train would touch what it had better avoid: another train's
// end stop (entering it makes the train ignore end stops until it leaves) or where another
// train and its wagons stand at the start (a train that waits is still there).
constexpr float kOtherEndStopCost = 12.0f;
constexpr float kOtherTrainCost = 4.0f;
// Around a place the caller asks the route to keep away from (where it crashed before).
constexpr float kAvoidRadius = 1.25f;
// How many detours are offered.
constexpr std::size_t kMostDetours = 8;
constexpr std::size_t kMostStopsToPermute = 6;

bool InsideBox(glm::vec2 centre, glm::vec2 halfSize, float rotationDegrees, glm::vec2 point, float margin) {
    const glm::quat rotation = glm::angleAxis(glm::radians(rotationDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 local = glm::inverse(rotation) * glm::vec3(point.x - centre.x, 0.0f, point.y - centre.y);
    return std::abs(local.x) <= halfSize.x + margin && std::abs(local.z) <= halfSize.y + margin;
}

bool InsideDrawableArea(const Content::BoardDefinition& board, glm::vec2 point) {
    if (board.disc) {
        return glm::length(point - glm::vec2(0.0f, -0.5f)) <= board.radius;
    }
    return std::abs(point.x) <= board.clampX && point.y >= -board.clampZ && point.y <= board.clampZ - 2.0f;
}

// The board as nodes at the waypoint spacing, each with the cost of running through it.
class BoardGrid {
public:
    static constexpr float kBlocked = -1.0f;

    BoardGrid(const LevelDefinition& level, const LevelSceneValues& values, int train, float clearance,
              const std::vector<glm::vec2>& avoid)
        : _step(values.spaceBetweenWayPoints) {
        const Content::BoardDefinition& board = level.board;
        glm::vec2 low{-board.clampX, -board.clampZ};
        glm::vec2 high{board.clampX, board.clampZ - 2.0f};
        if (board.disc) {
            low = glm::vec2(-board.radius, -0.5f - board.radius);
            high = glm::vec2(board.radius, -0.5f + board.radius);
        }
        _origin = low;
        _columns = std::max(1, static_cast<int>(std::floor((high.x - low.x) / _step)) + 1);
        _rows = std::max(1, static_cast<int>(std::floor((high.y - low.y) / _step)) + 1);
        _cost.assign(static_cast<std::size_t>(_columns * _rows), 1.0f);
        _ownEndStop.assign(_cost.size(), false);

        const glm::vec2 endStopHalf = glm::vec2(values.endStopSize.x, values.endStopSize.z) * 0.5f;
        for (int node = 0; node < Count(); ++node) {
            const glm::vec2 at = Point(node);
            float& cost = _cost[static_cast<std::size_t>(node)];
            if (!InsideDrawableArea(board, at)) {
                cost = kBlocked;
                continue;
            }
            for (const Content::ObstacleDefinition& obstacle : level.obstacles) {
                if (InsideBox(obstacle.position, glm::vec2(obstacle.size.x, obstacle.size.z) * 0.5f,
                              obstacle.rotationDegrees, at, clearance)) {
                    cost = kBlocked;
                }
            }
            if (cost == kBlocked) {
                continue;
            }
            for (const glm::vec2 place : avoid) {
                if (glm::length(place - at) <= kAvoidRadius) {
                    cost += kOtherEndStopCost;
                }
            }
            for (const Content::EndStopDefinition& endStop : level.endStops) {
                if (endStop.number == train) {
                    // Where the finger's ray lands on the end stop's box and ends the drawing.
                    _ownEndStop[static_cast<std::size_t>(node)] =
                        InsideBox(endStop.position, endStopHalf, 0.0f, at, 0.05f);
                } else if (InsideBox(endStop.position, endStopHalf, 0.0f, at, clearance)) {
                    cost += kOtherEndStopCost;
                }
            }
            for (const Content::TrainDefinition& other : level.trains) {
                if (other.number == train) {
                    continue;
                }
                // A fixed route is known: its track costs a little, and where the train comes to
                // rest with its wagons behind it, at the end, costs as much as an end stop.
                const std::size_t resting = 6 + 3 * other.wagons.size();
                for (std::size_t i = 0; i < other.route.size(); ++i) {
                    if (glm::length(other.route[i] - at) <= clearance + values.locomotiveSize.x * 0.5f) {
                        cost += i + resting >= other.route.size() ? kOtherEndStopCost : kOtherTrainCost;
                        break;
                    }
                }
                const float heading = glm::radians(other.headingDegrees);
                const glm::vec2 forward{std::sin(heading), std::cos(heading)};
                const float tail = values.WagonSpacing() * static_cast<float>(other.wagons.size());
                const glm::vec2 middle = other.position - forward * (tail * 0.5f);
                const glm::vec2 half{values.locomotiveSize.x * 0.5f, (values.locomotiveSize.z + tail) * 0.5f};
                if (InsideBox(middle, half, other.headingDegrees, at, clearance)) {
                    cost += kOtherTrainCost;
                }
            }
        }
    }

    int Count() const { return _columns * _rows; }
    glm::vec2 Point(int node) const {
        return _origin +
               glm::vec2(static_cast<float>(node % _columns), static_cast<float>(node / _columns)) * _step;
    }
    int Nearest(glm::vec2 point) const {
        const glm::vec2 cell = (point - _origin) / _step;
        const int column = std::clamp(static_cast<int>(std::lround(cell.x)), 0, _columns - 1);
        const int row = std::clamp(static_cast<int>(std::lround(cell.y)), 0, _rows - 1);
        return row * _columns + column;
    }
    bool IsOwnEndStop(int node) const { return _ownEndStop[static_cast<std::size_t>(node)]; }

    // The cheapest way from `from` to a node that `isGoal` accepts, both ends included; the own
    // end stop is off limits on the way unless it is the goal. Empty when there is none.
    std::vector<int> Search(int from, const std::function<bool(int)>& isGoal, bool intoOwnEndStop) const {
        const float infinity = std::numeric_limits<float>::infinity();
        std::vector<float> best(static_cast<std::size_t>(Count()), infinity);
        std::vector<int> previous(static_cast<std::size_t>(Count()), -1);
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        best[static_cast<std::size_t>(from)] = 0.0f;
        open.emplace(0.0f, from);
        while (!open.empty()) {
            const auto [cost, node] = open.top();
            open.pop();
            if (cost > best[static_cast<std::size_t>(node)]) {
                continue;
            }
            if (isGoal(node)) {
                std::vector<int> path;
                for (int at = node; at != -1; at = previous[static_cast<std::size_t>(at)]) {
                    path.push_back(at);
                }
                std::reverse(path.begin(), path.end());
                return path;
            }
            const int column = node % _columns;
            const int row = node / _columns;
            for (int dz = -1; dz <= 1; ++dz) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int c = column + dx;
                    const int r = row + dz;
                    if ((dx == 0 && dz == 0) || c < 0 || r < 0 || c >= _columns || r >= _rows) {
                        continue;
                    }
                    const int next = r * _columns + c;
                    if (!Passable(next, isGoal, intoOwnEndStop)) {
                        continue;
                    }
                    // No cutting a corner of something blocked.
                    if (dx != 0 && dz != 0 &&
                        (!Passable(row * _columns + c, isGoal, intoOwnEndStop) ||
                         !Passable(r * _columns + column, isGoal, intoOwnEndStop))) {
                        continue;
                    }
                    const float stepLength = (dx != 0 && dz != 0) ? 1.41421356f : 1.0f;
                    const float total = cost + stepLength * _step * _cost[static_cast<std::size_t>(next)];
                    if (total < best[static_cast<std::size_t>(next)]) {
                        best[static_cast<std::size_t>(next)] = total;
                        previous[static_cast<std::size_t>(next)] = node;
                        open.emplace(total, next);
                    }
                }
            }
        }
        return {};
    }

private:
    bool Passable(int node, const std::function<bool(int)>& isGoal, bool intoOwnEndStop) const {
        if (isGoal(node)) {
            return true;
        }
        if (_cost[static_cast<std::size_t>(node)] == kBlocked) {
            return false;
        }
        return !IsOwnEndStop(node) || intoOwnEndStop;
    }

    float _step;
    glm::vec2 _origin{0.0f};
    int _columns = 0;
    int _rows = 0;
    std::vector<float> _cost;
    std::vector<bool> _ownEndStop;
};

float PolylineLength(const std::vector<glm::vec2>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += glm::length(points[i] - points[i - 1]);
    }
    return length;
}

// The board points a finger passes over when it follows the polyline at an even pace.
std::vector<glm::vec2> FingerPathAlong(const std::vector<glm::vec2>& points, float fingerStep) {
    std::vector<glm::vec2> finger;
    if (points.empty()) {
        return finger;
    }
    finger.push_back(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 from = points[i - 1];
        const glm::vec2 to = points[i];
        const float length = glm::length(to - from);
        const int steps = std::max(1, static_cast<int>(std::ceil(length / fingerStep)));
        for (int s = 1; s <= steps; ++s) {
            finger.push_back(from + (to - from) * (static_cast<float>(s) / static_cast<float>(steps)));
        }
    }
    return finger;
}

struct Planner {
    const LevelDefinition& level;
    const LevelSceneValues& values;
    const BoardGrid& grid;
    glm::vec2 start;
    glm::vec2 endStop;
    std::vector<glm::vec2> stops;

    // Start, through `vias` (board points) in order, into the own end stop; the board points of
    // the route, or empty when some leg has no way.
    std::vector<glm::vec2> Through(const std::vector<glm::vec2>& vias) const {
        std::vector<glm::vec2> points{start};
        int at = grid.Nearest(start);
        for (const glm::vec2 via : vias) {
            const int target = grid.Nearest(via);
            const std::vector<int> leg = grid.Search(
                at, [target](int node) { return node == target; }, false);
            if (leg.empty()) {
                return {};
            }
            for (std::size_t i = 1; i < leg.size(); ++i) {
                points.push_back(grid.Point(leg[i]));
            }
            at = target;
        }
        const std::vector<int> last = grid.Search(
            at, [this](int node) { return grid.IsOwnEndStop(node); }, true);
        if (last.empty()) {
            return {};
        }
        for (std::size_t i = 1; i < last.size(); ++i) {
            points.push_back(grid.Point(last[i]));
        }
        points.push_back(endStop);
        return points;
    }
};

}  // namespace

std::vector<std::vector<glm::vec2>> PlanRouteWays(const LevelDefinition& level,
                                                  const LevelSceneValues& values, int train,
                                                  const std::vector<glm::vec2>& avoid) {
    const auto trainAt =
        std::find_if(level.trains.begin(), level.trains.end(),
                     [train](const Content::TrainDefinition& t) { return t.number == train; });
    const auto endAt =
        std::find_if(level.endStops.begin(), level.endStops.end(),
                     [train](const Content::EndStopDefinition& stop) { return stop.number == train; });
    if (trainAt == level.trains.end() || endAt == level.endStops.end()) {
        return {};
    }
    std::vector<glm::vec2> stops;
    for (const Content::StopDefinition& stop : level.stops) {
        if (stop.number == train) {
            stops.push_back(stop.position);
        }
    }
    const float spacing = values.spaceBetweenWayPoints;

    for (const float clearance : kClearances) {
        const BoardGrid grid(level, values, train, clearance, avoid);
        const Planner planner{level, values, grid, trainAt->position, endAt->position, stops};

        // Every order of the stops (a few stops at most), shortest first.
        std::vector<std::vector<glm::vec2>> orders;
        std::vector<glm::vec2> bestVias;
        float bestLength = std::numeric_limits<float>::infinity();
        std::vector<std::size_t> order(stops.size());
        std::iota(order.begin(), order.end(), 0);
        do {
            std::vector<glm::vec2> vias;
            for (const std::size_t i : order) {
                vias.push_back(stops[i]);
            }
            if (std::vector<glm::vec2> points = planner.Through(vias); !points.empty()) {
                if (PolylineLength(points) < bestLength) {
                    bestLength = PolylineLength(points);
                    bestVias = vias;
                }
                orders.push_back(std::move(points));
            }
        } while (stops.size() <= kMostStopsToPermute && std::next_permutation(order.begin(), order.end()));
        if (orders.empty()) {
            continue;
        }
        std::stable_sort(orders.begin(), orders.end(),
                         [](const auto& a, const auto& b) { return PolylineLength(a) < PolylineLength(b); });
        const std::vector<glm::vec2>& shortest = orders.front();
        if (!avoid.empty()) {
            return {shortest};
        }
        const float shortestLength = PolylineLength(shortest);

        // Detours: through a point of a coarse grid over the board before the stops.
        std::vector<std::vector<glm::vec2>> detours;
        std::vector<float> detourLengths;
        for (int node = 0; node < grid.Count(); node += 1) {
            const glm::vec2 via = grid.Point(node);
            const glm::vec2 coarse = via / (spacing * 4.0f);
            if (std::abs(coarse.x - std::round(coarse.x)) > 0.01f ||
                std::abs(coarse.y - std::round(coarse.y)) > 0.01f || !InsideDrawableArea(level.board, via)) {
                continue;
            }
            std::vector<glm::vec2> vias{via};
            vias.insert(vias.end(), stops.begin(), stops.end());
            std::vector<glm::vec2> points = planner.Through(vias);
            const float length = PolylineLength(points);
            if (points.empty() || length < shortestLength + spacing * 2.0f) {
                continue;
            }
            // One detour per length class: two of about the same length time the train alike.
            const bool alike = std::any_of(detourLengths.begin(), detourLengths.end(), [&](float other) {
                return std::abs(other - length) < spacing * 2.0f;
            });
            if (!alike) {
                detours.push_back(std::move(points));
                detourLengths.push_back(length);
            }
        }
        std::vector<std::size_t> byLength(detours.size());
        std::iota(byLength.begin(), byLength.end(), 0);
        std::stable_sort(byLength.begin(), byLength.end(),
                         [&](std::size_t a, std::size_t b) { return detourLengths[a] < detourLengths[b]; });

        std::vector<std::vector<glm::vec2>> ways{shortest};
        // Run-ins: the last stretch straight into the end stop from one side, so that the
        // wagons of the arrived train come to rest in a known line behind it, out of the way
        // of trains that come later.
        const float restLength =
            values.spaceBetweenWayPoints *
                static_cast<float>(4 + 3 * (std::max<std::size_t>(trainAt->wagons.size(), 1) - 1)) +
            1.0f;
        std::vector<std::vector<glm::vec2>> runIns;
        for (const glm::vec2 side : {glm::vec2(0, -1), glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, 1)}) {
            const glm::vec2 runIn = endAt->position + side * restLength;
            if (!InsideDrawableArea(level.board, runIn)) {
                continue;
            }
            std::vector<glm::vec2> vias = bestVias;
            vias.push_back(runIn);
            if (std::vector<glm::vec2> points = planner.Through(vias); !points.empty()) {
                runIns.push_back(std::move(points));
            }
        }
        std::stable_sort(runIns.begin(), runIns.end(),
                         [](const auto& a, const auto& b) { return PolylineLength(a) < PolylineLength(b); });
        ways.insert(ways.end(), runIns.begin(), runIns.end());
        if (orders.size() > 1) {
            ways.push_back(orders[1]);
        }
        for (std::size_t i = 0; i < byLength.size() && i < kMostDetours; ++i) {
            ways.push_back(detours[byLength[i]]);
        }
        return ways;
    }
    return {};
}

std::vector<glm::vec2> FingerPathOf(const std::vector<glm::vec2>& way, int waitWaypoints, float spacing) {
    if (way.empty()) {
        return {};
    }
    const std::vector<glm::vec2> along = FingerPathAlong(way, spacing * kFingerStepOfSpacing);
    glm::vec2 ahead{0.0f, 1.0f};
    for (const glm::vec2 point : way) {
        if (glm::length(point - way.front()) > 0.01f) {
            ahead = glm::normalize(point - way.front());
            break;
        }
    }
    // A little more than the spacing, so that every swing places a waypoint; the train's own
    // wagons, which it runs into on the way back, do not count as a crash.
    const glm::vec2 swing = way.front() + ahead * (spacing * 1.2f);
    std::vector<glm::vec2> finger{way.front()};
    for (int i = 0; i < waitWaypoints; ++i) {
        finger.push_back(i % 2 == 0 ? swing : way.front());
    }
    if (waitWaypoints % 2 == 1) {
        finger.push_back(way.front());
    }
    finger.insert(finger.end(), along.begin() + 1, along.end());
    return finger;
}

}  // namespace Tollmere::App
