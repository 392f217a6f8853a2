#include "App/Bot/BoardGrid.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <queue>

namespace Tollmere::App {

namespace {

// Extra cost of a node where the train would touch what it had better avoid: another train's
// end stop (entering it makes the train ignore end stops until it leaves), where another train
// and its wagons stand at the start (a train that waits is still there), and an own stop the
// stroke is not heading for yet.
constexpr float kOtherEndStopCost = 12.0f;
constexpr float kOtherTrainCost = 4.0f;
constexpr float kNotYetStopCost = 16.0f;
// Around a place the caller asks the route to keep away from (where it crashed before).
constexpr float kAvoidRadius = 1.25f;
// Cost of turning by 45 degrees at a node, in steps of running: a stroke bends only where it
// gains something by it.
constexpr float kTurnCost = 0.3f;
// A stroke turns by at most two eighths of a full turn at a node: a right angle.
constexpr int kMostTurnSteps = 2;
// Where a finger's ray lands on the own end stop (and ends the drawing): its box, and a little
// around it, where the ray meets the box's side before the board.
constexpr float kOwnEndStopReach = 0.3f;
// Half the diagonal of a wagon's box: how close a wagon's centre comes to what it touches.
constexpr float kWagonReach = 0.7f;
constexpr int kNoDirection = 8;
constexpr int kDirections = 8;
// The eight steps to a neighbour node, a quarter turn apart in pairs, counter-clockwise from +x.
constexpr int kStepX[kDirections] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kStepZ[kDirections] = {0, 1, 1, 1, 0, -1, -1, -1};

bool InsideBox(glm::vec2 centre, glm::vec2 halfSize, float rotationDegrees, glm::vec2 point, float margin) {
    const glm::quat rotation = glm::angleAxis(glm::radians(rotationDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 local = glm::inverse(rotation) * glm::vec3(point.x - centre.x, 0.0f, point.y - centre.y);
    return std::abs(local.x) <= halfSize.x + margin && std::abs(local.z) <= halfSize.y + margin;
}

int TurnSteps(int from, int to) {
    const int turn = std::abs(from - to) % kDirections;
    return std::min(turn, kDirections - turn);
}

int DirectionOfHeading(float headingDegrees) {
    const float heading = glm::radians(headingDegrees);
    const float angle = std::atan2(std::cos(heading), std::sin(heading));
    const int eighth = static_cast<int>(std::lround(angle / (glm::pi<float>() / 4.0f)));
    return ((eighth % kDirections) + kDirections) % kDirections;
}

}  // namespace

BoardGrid::BoardGrid(const Content::LevelDefinition& level, const Content::LevelSceneValues& values,
                     int train, float clearance, const std::vector<glm::vec2>& avoid)
    : _level(level), _step(values.spaceBetweenWayPoints) {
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
    const auto count = static_cast<std::size_t>(Count());
    _cost.assign(count, 1.0f);
    _ownEndStop.assign(count, false);
    for (const Content::StopDefinition& stop : level.stops) {
        if (stop.number == train) {
            _ownStops.push_back(stop.position);
        }
    }
    _nearOwnStop.assign(_ownStops.size(), std::vector<bool>(count, false));

    const glm::vec2 endStopHalf = glm::vec2(values.endStopSize.x, values.endStopSize.z) * 0.5f;
    const glm::vec2 stopHalf = glm::vec2(values.stopSize.x, values.stopSize.z) * 0.5f;
    for (int node = 0; node < Count(); ++node) {
        const glm::vec2 at = Point(node);
        const auto slot = static_cast<std::size_t>(node);
        for (std::size_t s = 0; s < _ownStops.size(); ++s) {
            _nearOwnStop[s][slot] = InsideBox(_ownStops[s], stopHalf, 0.0f, at, kWagonReach);
        }
        float& cost = _cost[slot];
        if (!InsideDrawableArea(at)) {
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
                _endStop = endStop.position;
                _ownEndStop[slot] = InsideBox(endStop.position, endStopHalf, 0.0f, at, kOwnEndStopReach);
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
    _free.assign(count, false);
    for (std::size_t slot = 0; slot < count; ++slot) {
        _free[slot] = _cost[slot] == 1.0f && !_ownEndStop[slot];
    }
}

glm::vec2 BoardGrid::Point(int node) const {
    return _origin +
           glm::vec2(static_cast<float>(node % _columns), static_cast<float>(node / _columns)) * _step;
}

int BoardGrid::Nearest(glm::vec2 point) const {
    const glm::vec2 cell = (point - _origin) / _step;
    const int column = std::clamp(static_cast<int>(std::lround(cell.x)), 0, _columns - 1);
    const int row = std::clamp(static_cast<int>(std::lround(cell.y)), 0, _rows - 1);
    return row * _columns + column;
}

bool BoardGrid::InsideDrawableArea(glm::vec2 point) const {
    const Content::BoardDefinition& board = _level.board;
    if (board.disc) {
        return glm::length(point - glm::vec2(0.0f, -0.5f)) <= board.radius;
    }
    return std::abs(point.x) <= board.clampX && point.y >= -board.clampZ && point.y <= board.clampZ - 2.0f;
}

bool BoardGrid::NearOwnStop(int node, std::size_t stop) const {
    return _nearOwnStop[stop][static_cast<std::size_t>(node)];
}

bool BoardGrid::IsFree(int node, const std::vector<bool>& touchable) const {
    if (!_free[static_cast<std::size_t>(node)]) {
        return false;
    }
    for (std::size_t s = 0; s < _ownStops.size(); ++s) {
        if (NearOwnStop(node, s) && !(s < touchable.size() && touchable[s])) {
            return false;
        }
    }
    return true;
}

std::vector<glm::vec2> BoardGrid::Stroke(glm::vec2 start, float headingDegrees,
                                         const std::vector<StrokeVia>& vias) const {
    // One layer of the search per leg: towards vias[leg], the last leg into the own end stop.
    const int legs = static_cast<int>(vias.size()) + 1;
    std::vector<int> targets;
    for (const StrokeVia& via : vias) {
        targets.push_back(Nearest(via.at));
    }
    targets.push_back(Nearest(_endStop));
    std::vector<std::vector<std::size_t>> notYet(static_cast<std::size_t>(legs));
    for (std::size_t leg = 0; leg < notYet.size(); ++leg) {
        for (std::size_t later = leg + 1; later < vias.size(); ++later) {
            if (vias[later].stop >= 0) {
                notYet[leg].push_back(static_cast<std::size_t>(vias[later].stop));
            }
        }
    }
    const auto passable = [&](int node, int leg) {
        if (node == targets[static_cast<std::size_t>(leg)]) {
            return true;
        }
        if (Cost(node) == kBlocked) {
            return false;
        }
        return leg == legs - 1 || !_ownEndStop[static_cast<std::size_t>(node)];
    };

    const int nodes = Count();
    const auto stateOf = [nodes](int leg, int node, int direction) {
        return (leg * nodes + node) * (kDirections + 1) + direction;
    };
    const auto states = static_cast<std::size_t>(stateOf(legs, 0, 0));
    // A*: running costs at least its length, so the straight line through the remaining
    // targets never overestimates what is left.
    std::vector<float> remaining(static_cast<std::size_t>(legs), 0.0f);
    for (int leg = legs - 2; leg >= 0; --leg) {
        remaining[static_cast<std::size_t>(leg)] =
            remaining[static_cast<std::size_t>(leg) + 1] +
            glm::length(Point(targets[static_cast<std::size_t>(leg) + 1]) -
                        Point(targets[static_cast<std::size_t>(leg)]));
    }
    const auto estimate = [&](int leg, int node) {
        return glm::length(Point(targets[static_cast<std::size_t>(leg)]) - Point(node)) +
               remaining[static_cast<std::size_t>(leg)];
    };
    const float infinity = std::numeric_limits<float>::infinity();
    std::vector<float> best(states, infinity);
    std::vector<int> previous(states, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto relax = [&](int state, int from, float cost) {
        if (cost < best[static_cast<std::size_t>(state)]) {
            best[static_cast<std::size_t>(state)] = cost;
            previous[static_cast<std::size_t>(state)] = from;
            const int node = (state / (kDirections + 1)) % Count();
            const int leg = state / (kDirections + 1) / Count();
            open.emplace(cost + estimate(leg, node), state);
        }
    };
    const int heading = DirectionOfHeading(headingDegrees);
    relax(stateOf(0, Nearest(start), kNoDirection), -1, 0.0f);
    int reached = -1;
    while (!open.empty()) {
        const auto [guess, state] = open.top();
        open.pop();
        const int direction = state % (kDirections + 1);
        const int node = (state / (kDirections + 1)) % nodes;
        const int leg = state / (kDirections + 1) / nodes;
        const float cost = best[static_cast<std::size_t>(state)];
        if (guess > cost + estimate(leg, node) + 1e-4f) {
            continue;
        }
        if (node == targets[static_cast<std::size_t>(leg)]) {
            if (leg == legs - 1) {
                reached = state;
                break;
            }
            // Through the via without stopping: the next leg goes on in the same direction.
            relax(stateOf(leg + 1, node, direction), state, cost);
            continue;
        }
        const int column = node % _columns;
        const int row = node / _columns;
        for (int next = 0; next < kDirections; ++next) {
            const int turn = TurnSteps(direction == kNoDirection ? heading : direction, next);
            if (direction != kNoDirection && turn > kMostTurnSteps) {
                continue;
            }
            const int c = column + kStepX[next];
            const int r = row + kStepZ[next];
            if (c < 0 || r < 0 || c >= _columns || r >= _rows) {
                continue;
            }
            const int to = r * _columns + c;
            const bool diagonal = kStepX[next] != 0 && kStepZ[next] != 0;
            // No cutting a corner of something blocked.
            if (!passable(to, leg) ||
                (diagonal && (!passable(row * _columns + c, leg) || !passable(r * _columns + column, leg)))) {
                continue;
            }
            float nodeCost = std::max(Cost(to), 1.0f);
            for (const std::size_t stop : notYet[static_cast<std::size_t>(leg)]) {
                nodeCost += NearOwnStop(to, stop) ? kNotYetStopCost : 0.0f;
            }
            const float stepLength = diagonal ? 1.41421356f : 1.0f;
            relax(stateOf(leg, to, next), state,
                  cost + _step * (stepLength * nodeCost + kTurnCost * static_cast<float>(turn)));
        }
    }
    if (reached < 0) {
        return {};
    }
    std::vector<int> path;
    for (int at = reached; at != -1; at = previous[static_cast<std::size_t>(at)]) {
        const int node = (at / (kDirections + 1)) % nodes;
        if (path.empty() || path.back() != node) {
            path.push_back(node);
        }
    }
    std::reverse(path.begin(), path.end());
    std::vector<glm::vec2> points{start};
    // The node nearest the start stands for the start itself: running to it first, in whatever
    // direction the start lies from it, could turn the stroke back at its first corner.
    for (std::size_t i = path.size() > 1 ? 1 : 0; i < path.size(); ++i) {
        const int node = path[i];
        if (glm::length(Point(node) - points.back()) > 1e-3f) {
            points.push_back(Point(node));
        }
    }
    if (glm::length(_endStop - points.back()) > 1e-3f) {
        points.push_back(_endStop);
    }
    return points;
}

}  // namespace Tollmere::App
