#include "App/Bot/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <numeric>

#include "App/Bot/BoardGrid.h"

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
constexpr std::size_t kMostDetours = 8;
constexpr std::size_t kMostOrders = 24;
// Loops a finger draws comfortably: wider ones would leave the board, so a long wait is drawn as
// a few loops one over the other.
constexpr float kWidestLoopRadius = 1.5f;
// How close the way comes to the centre of a stop it runs through.
constexpr float kThroughStop = 0.5f;

float PolylineLength(const std::vector<glm::vec2>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += glm::length(points[i] - points[i - 1]);
    }
    return length;
}

void SortByLength(std::vector<std::vector<glm::vec2>>& ways) {
    std::stable_sort(ways.begin(), ways.end(),
                     [](const auto& a, const auto& b) { return PolylineLength(a) < PolylineLength(b); });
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

// `loops` circles of `radius` that leave `at` heading `ahead` and come back to it heading the
// same way, on the left (side 1) or the right (side -1), as points a finger step apart.
std::vector<glm::vec2> LoopsAt(glm::vec2 at, glm::vec2 ahead, float side, float radius, int loops,
                               float fingerStep) {
    const glm::vec2 left{-ahead.y, ahead.x};
    const glm::vec2 centre = at + left * (side * radius);
    const glm::vec2 arm = at - centre;
    const float circle = glm::two_pi<float>() * radius;
    const int steps = std::max(8, static_cast<int>(std::ceil(circle / fingerStep)));
    std::vector<glm::vec2> points;
    for (int loop = 0; loop < loops; ++loop) {
        for (int s = 1; s <= steps; ++s) {
            const float angle =
                side * glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(steps);
            const float c = std::cos(angle);
            const float n = std::sin(angle);
            points.push_back(centre + glm::vec2(arm.x * c - arm.y * n, arm.x * n + arm.y * c));
        }
    }
    return points;
}

}  // namespace

RoutePlanner::RoutePlanner(const LevelDefinition& level, const LevelSceneValues& values, int train)
    : _level(level), _values(values), _train(train) {
    const auto trainAt =
        std::find_if(level.trains.begin(), level.trains.end(),
                     [train](const Content::TrainDefinition& t) { return t.number == train; });
    const auto endAt =
        std::find_if(level.endStops.begin(), level.endStops.end(),
                     [train](const Content::EndStopDefinition& stop) { return stop.number == train; });
    if (trainAt == level.trains.end() || endAt == level.endStops.end()) {
        return;
    }
    _start = trainAt->position;
    _heading = trainAt->headingDegrees;
    for (const Content::StopDefinition& stop : level.stops) {
        if (stop.number == train) {
            _stops.push_back(stop.position);
        }
    }
    const float spacing = values.spaceBetweenWayPoints;

    for (const float clearance : kClearances) {
        auto grid = std::make_unique<BoardGrid>(level, values, train, clearance, std::vector<glm::vec2>{});
        std::vector<std::vector<glm::vec2>> orders;
        std::vector<std::vector<std::size_t>> orderOf;
        std::vector<std::size_t> order(_stops.size());
        std::iota(order.begin(), order.end(), 0);
        do {
            std::vector<glm::vec2> points = Through(*grid, order, {}, {});
            if (!points.empty() && std::find(orders.begin(), orders.end(), points) == orders.end()) {
                orders.push_back(std::move(points));
                orderOf.push_back(order);
            }
        } while (orders.size() < kMostOrders && std::next_permutation(order.begin(), order.end()));
        if (orders.empty()) {
            continue;
        }
        std::vector<std::size_t> byLength(orders.size());
        std::iota(byLength.begin(), byLength.end(), 0);
        std::stable_sort(byLength.begin(), byLength.end(), [&](std::size_t a, std::size_t b) {
            return PolylineLength(orders[a]) < PolylineLength(orders[b]);
        });
        _clearance = clearance;
        _grid = std::move(grid);
        _bestOrder = orderOf[byLength.front()];
        const std::vector<glm::vec2>& shortest = orders[byLength.front()];
        _ways.push_back(shortest);

        // Run-ins: the last stretch straight into the end stop from one side, so that the
        // wagons of the arrived train come to rest in a known line behind it, out of the way
        // of trains that come later.
        const float restLength =
            spacing * static_cast<float>(4 + 3 * (std::max<std::size_t>(trainAt->wagons.size(), 1) - 1)) +
            1.0f;
        std::vector<std::vector<glm::vec2>> runIns;
        for (const glm::vec2 side : {glm::vec2(0, -1), glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, 1)}) {
            const glm::vec2 runIn = endAt->position + side * restLength;
            if (!_grid->InsideDrawableArea(runIn)) {
                continue;
            }
            std::vector<glm::vec2> points = Through(*_grid, _bestOrder, {}, {runIn});
            if (!points.empty() && std::find(_ways.begin(), _ways.end(), points) == _ways.end()) {
                runIns.push_back(std::move(points));
            }
        }
        SortByLength(runIns);
        _ways.insert(_ways.end(), runIns.begin(), runIns.end());
        for (std::size_t i = 1; i < byLength.size(); ++i) {
            _ways.push_back(orders[byLength[i]]);
        }

        _shortestLength = PolylineLength(shortest);
        return;
    }
}

RoutePlanner::~RoutePlanner() = default;

std::vector<glm::vec2> RoutePlanner::Through(const BoardGrid& grid, const std::vector<std::size_t>& order,
                                             const std::vector<glm::vec2>& before,
                                             const std::vector<glm::vec2>& after) const {
    std::vector<StrokeVia> vias;
    for (const glm::vec2 point : before) {
        vias.push_back({point, -1});
    }
    for (const std::size_t stop : order) {
        vias.push_back({_stops[stop], static_cast<int>(stop)});
    }
    for (const glm::vec2 point : after) {
        vias.push_back({point, -1});
    }
    return grid.Stroke(_start, _heading, vias);
}

std::vector<std::vector<glm::vec2>> RoutePlanner::Detours() const {
    if (!_grid) {
        return {};
    }
    const float spacing = _values.spaceBetweenWayPoints;
    // Through a point of a coarse grid over the board before the stops, one per length class (two
    // of about the same length time the train alike).
    std::vector<std::vector<glm::vec2>> detours;
    for (int node = 0; node < _grid->Count(); ++node) {
        const glm::vec2 via = _grid->Point(node);
        const glm::vec2 coarse = via / (spacing * 4.0f);
        if (std::abs(coarse.x - std::round(coarse.x)) > 0.01f ||
            std::abs(coarse.y - std::round(coarse.y)) > 0.01f || !_grid->InsideDrawableArea(via)) {
            continue;
        }
        std::vector<glm::vec2> points = Through(*_grid, _bestOrder, {via}, {});
        const float length = PolylineLength(points);
        if (points.empty() || length < _shortestLength + spacing * 2.0f) {
            continue;
        }
        const bool alike = std::any_of(detours.begin(), detours.end(), [&](const auto& other) {
            return std::abs(PolylineLength(other) - length) < spacing * 2.0f;
        });
        if (!alike) {
            detours.push_back(std::move(points));
        }
    }
    SortByLength(detours);
    if (detours.size() > kMostDetours) {
        detours.resize(kMostDetours);
    }
    return detours;
}

std::vector<glm::vec2> RoutePlanner::ListedOrderWay() const {
    if (!_grid) {
        return {};
    }
    std::vector<std::size_t> listed(_stops.size());
    std::iota(listed.begin(), listed.end(), 0);
    return Through(*_grid, listed, {}, {});
}

std::vector<glm::vec2> RoutePlanner::WayAvoiding(const std::vector<glm::vec2>& avoid) const {
    if (!_grid) {
        return {};
    }
    const BoardGrid grid(_level, _values, _train, _clearance, avoid);
    return Through(grid, _bestOrder, {}, {});
}

std::vector<glm::vec2> RoutePlanner::WithWait(const std::vector<glm::vec2>& way, int waitWaypoints) const {
    if (waitWaypoints == 0) {
        return way;
    }
    if (!_grid || waitWaypoints < kLeastWait || way.size() < 2) {
        return {};
    }
    const float spacing = _values.spaceBetweenWayPoints;
    const float length = static_cast<float>(waitWaypoints) * spacing;
    const int loops =
        std::max(1, static_cast<int>(std::ceil(length / (glm::two_pi<float>() * kWidestLoopRadius))));
    const float radius = length / (glm::two_pi<float>() * static_cast<float>(loops));
    std::vector<bool> touched(_stops.size(), false);
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        for (std::size_t s = 0; s < _stops.size(); ++s) {
            touched[s] = touched[s] || glm::length(way[i] - _stops[s]) <= kThroughStop;
        }
        const glm::vec2 step = way[i + 1] - way[i];
        if (glm::length(step) < 1e-3f) {
            continue;
        }
        for (const float side : {1.0f, -1.0f}) {
            std::vector<glm::vec2> circle =
                LoopsAt(way[i], glm::normalize(step), side, radius, 1, spacing * kFingerStepOfSpacing);
            const bool fits = std::all_of(circle.begin(), circle.end(), [&](glm::vec2 point) {
                return _grid->InsideDrawableArea(point) && _grid->IsFree(_grid->Nearest(point), touched);
            });
            if (!fits) {
                continue;
            }
            std::vector<glm::vec2> waiting(way.begin(), way.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            const std::vector<glm::vec2> all =
                LoopsAt(way[i], glm::normalize(step), side, radius, loops, spacing * kFingerStepOfSpacing);
            waiting.insert(waiting.end(), all.begin(), all.end());
            waiting.insert(waiting.end(), way.begin() + static_cast<std::ptrdiff_t>(i) + 1, way.end());
            return waiting;
        }
    }
    return {};
}

std::vector<glm::vec2> FingerPathOf(const std::vector<glm::vec2>& way, float spacing) {
    return FingerPathAlong(way, spacing * kFingerStepOfSpacing);
}

}  // namespace Tollmere::App
