#include "App/Bot/CrashForecast.h"

#include <algorithm>
#include <cmath>

#include "Content/LevelCamera.h"

namespace Tollmere::App {

namespace {

// Frames from the end of the drawing to the trains' first step (they start half a second later)
// and per waypoint.
constexpr std::uint64_t kFramesToStart = 30;
constexpr std::uint64_t kFramesPerWaypoint = 2;
constexpr int kFirstWagonLag = 4;
constexpr int kWagonGap = 3;
// A point the spacing away may come out a hair short of it after the arithmetic.
constexpr float kSpacingSlack = 0.0001f;
// The physics ray meets a box a hair before its face; a stroke that reaches the face exactly the
// spacing from the last waypoint lays none there.
constexpr float kRayReach = 0.01f;

glm::vec2 ForwardOf(float headingDegrees) {
    const float heading = glm::radians(headingDegrees);
    return {std::sin(heading), std::cos(heading)};
}

// Where the train's locomotive and wagons are after `step` steps.
void BodiesAt(const ForecastTrain& train, int step, float wagonSpacing, std::vector<glm::vec2>& bodies) {
    bodies.clear();
    const int last = static_cast<int>(train.waypoints.size()) - 1;
    if (last < 0) {
        bodies.push_back(train.start);
    } else {
        bodies.push_back(train.waypoints[static_cast<std::size_t>(std::min(step, last))]);
    }
    // Once the locomotive is at its route's end, the wagons stop where they are.
    const int reached = last < 0 ? 0 : std::min(step, last);
    for (std::size_t i = 0; i < train.wagons; ++i) {
        const int k = reached - kFirstWagonLag - kWagonGap * static_cast<int>(i);
        if (k >= 0 && last >= 0) {
            bodies.push_back(train.waypoints[static_cast<std::size_t>(k)]);
        } else {
            bodies.push_back(train.start -
                             ForwardOf(train.headingDegrees) * (wagonSpacing * static_cast<float>(i + 1)));
        }
    }
}

// Where along the segment from `from` to `to` (0 to 1) it enters the axis-aligned box; empty
// when it misses the box.
std::optional<float> SegmentEntersBox(glm::vec3 from, glm::vec3 to, glm::vec3 centre, glm::vec3 half) {
    float enter = 0.0f;
    float leave = 1.0f;
    const glm::vec3 step = to - from;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = centre[axis] - half[axis];
        const float high = centre[axis] + half[axis];
        if (std::abs(step[axis]) < 1e-6f) {
            if (from[axis] < low || from[axis] > high) {
                return std::nullopt;
            }
            continue;
        }
        float a = (low - from[axis]) / step[axis];
        float b = (high - from[axis]) / step[axis];
        if (a > b) {
            std::swap(a, b);
        }
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

// The drawing keeps its waypoints inside the drawable area.
glm::vec2 ClampIntoBoard(const Content::BoardDefinition& board, glm::vec2 point) {
    if (board.disc) {
        const glm::vec2 offset = point - glm::vec2(0.0f, -0.5f);
        if (glm::dot(offset, offset) <= board.radius * board.radius || glm::length(offset) <= 1e-5f) {
            return point;
        }
        return glm::vec2(0.0f, -0.5f) + glm::normalize(offset) * board.radius;
    }
    return {std::min(std::max(point.x, -board.clampX), board.clampX),
            std::min(std::max(point.y, -board.clampZ), board.clampZ - 2.0f)};
}

}  // namespace

LaidWaypoints::LaidWaypoints(const Content::LevelDefinition& level, const Content::LevelSceneValues& values)
    : _level(level),
      _spacing(values.spaceBetweenWayPoints),
      _camera(Content::LevelCameraPose(level, values).position),
      _endStopHalf(values.endStopSize * 0.5f + glm::vec3(kRayReach)) {}

std::vector<glm::vec2> LaidWaypoints::Along(const std::vector<glm::vec2>& finger, int train) const {
    std::vector<glm::vec2> laid;
    // As the drawing does: the stroke from the last waypoint to the point is cut at the spacing,
    // each cut clamped into the board, and waypoints laid along the cuts the spacing apart.
    const auto layTowards = [&](glm::vec2 point) {
        if (laid.empty()) {
            laid.push_back(ClampIntoBoard(_level.board, point));
            return;
        }
        const glm::vec2 from = laid.back();
        const float length = glm::length(point - from);
        const glm::vec2 along = length > 1e-5f ? (point - from) / length : glm::vec2(0.0f);
        const auto cuts = static_cast<int>(length / _spacing);
        glm::vec2 placed = from;
        for (int k = 1; k <= cuts + 1; ++k) {
            const glm::vec2 stroke = k <= cuts ? from + along * (_spacing * static_cast<float>(k)) : point;
            const glm::vec2 target = ClampIntoBoard(_level.board, stroke);
            float remaining = glm::length(target - placed);
            while (remaining >= _spacing - kSpacingSlack) {
                placed += (target - placed) * (_spacing / remaining);
                laid.push_back(placed);
                remaining = glm::length(target - placed);
            }
        }
    };
    // The press on the locomotive lays the first waypoint under it, before the finger moves.
    for (const Content::TrainDefinition& drawn : _level.trains) {
        if (drawn.number == train) {
            layTowards(drawn.position);
        }
    }
    for (const glm::vec2 point : finger) {
        // The nearest end stop box on the ray, if any: its top (or side) is hit before the board.
        const glm::vec3 target{point.x, 0.0f, point.y};
        float nearest = 2.0f;
        const Content::EndStopDefinition* hit = nullptr;
        for (const Content::EndStopDefinition& endStop : _level.endStops) {
            const glm::vec3 centre{endStop.position.x, _endStopHalf.y, endStop.position.y};
            const std::optional<float> along = SegmentEntersBox(_camera, target, centre, _endStopHalf);
            if (along && *along < nearest) {
                nearest = *along;
                hit = &endStop;
            }
        }
        if (!hit) {
            layTowards(point);
            continue;
        }
        const glm::vec3 at = _camera + (target - _camera) * nearest;
        if (hit->number != train) {
            layTowards({at.x, at.z});
            continue;
        }
        if (!laid.empty()) {
            layTowards({at.x, at.z});
        }
        if (laid.size() >= 2) {
            laid.push_back(hit->position);
        }
        break;
    }
    return laid;
}

std::vector<ForecastTrain> ForecastTrainsOf(
    const Content::LevelDefinition& level, const std::vector<std::pair<int, std::vector<glm::vec2>>>& drawn) {
    std::vector<ForecastTrain> trains;
    for (const Content::TrainDefinition& train : level.trains) {
        ForecastTrain forecast{train.number, train.position, train.headingDegrees, train.wagons.size(),
                               train.route};
        for (const auto& [number, waypoints] : drawn) {
            if (number == train.number) {
                forecast.waypoints = waypoints;
            }
        }
        trains.push_back(std::move(forecast));
    }
    return trains;
}

std::optional<ForecastCrash> ForecastFirstCrash(const std::vector<ForecastTrain>& trains,
                                                const Content::LevelSceneValues& values) {
    const float contact = 0.5f * (values.locomotiveSize.z + values.wagonSize.x);
    const float wagonSpacing = values.WagonSpacing();
    int steps = 0;
    std::size_t mostWagons = 0;
    for (const ForecastTrain& train : trains) {
        steps = std::max(steps, static_cast<int>(train.waypoints.size()));
        mostWagons = std::max(mostWagons, train.wagons);
    }
    steps += kFirstWagonLag + kWagonGap * static_cast<int>(mostWagons) + 1;
    std::vector<std::vector<glm::vec2>> bodies(trains.size());
    for (int step = 0; step < steps; ++step) {
        for (std::size_t t = 0; t < trains.size(); ++t) {
            BodiesAt(trains[t], step, wagonSpacing, bodies[t]);
        }
        for (std::size_t a = 0; a < trains.size(); ++a) {
            for (std::size_t b = 0; b < trains.size(); ++b) {
                if (a == b) {
                    continue;
                }
                const bool hit = std::any_of(bodies[b].begin(), bodies[b].end(), [&](glm::vec2 body) {
                    return glm::length(body - bodies[a].front()) < contact;
                });
                if (hit) {
                    return ForecastCrash{
                        kFramesToStart + kFramesPerWaypoint * static_cast<std::uint64_t>(step),
                        {trains[a].number, trains[b].number},
                        {bodies[a].front(), bodies[b].front()}};
                }
            }
        }
    }
    return std::nullopt;
}

}  // namespace Tollmere::App
