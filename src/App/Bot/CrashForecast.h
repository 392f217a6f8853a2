#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::App {

// One train as the forecast sees it: where it stands, and the waypoints it will run.
struct ForecastTrain {
    int number = 0;
    glm::vec2 start{0.0f};
    float headingDegrees = 0.0f;
    std::size_t wagons = 0;
    std::vector<glm::vec2> waypoints;
};

// Two trains that the forecast sees touch: the frame (counted from the end of the drawing, as a
// play counts it), the trains and where their locomotives are.
struct ForecastCrash {
    std::uint64_t frame = 0;
    std::vector<int> trains;
    std::vector<glm::vec2> places;
};

// The waypoints the drawing lays along a finger's path, worked out without the game: the first
// under the locomotive the finger presses on, then where the ray from the level's camera through
// each finger point meets an end stop's box or the board, laid exactly the spacing apart along
// the stroke (each cut clamped into the drawable area), the last on the centre of the train's own
// end stop once the ray meets it.
class LaidWaypoints {
public:
    LaidWaypoints(const Content::LevelDefinition& level, const Content::LevelSceneValues& values);
    std::vector<glm::vec2> Along(const std::vector<glm::vec2>& finger, int train) const;

private:
    const Content::LevelDefinition& _level;
    float _spacing;
    glm::vec3 _camera{0.0f};
    glm::vec3 _endStopHalf{0.0f};
};

// Every train of the level, drawn ones with the waypoints given for them (by train number) and
// fixed ones with their fixed routes.
std::vector<ForecastTrain> ForecastTrainsOf(const Content::LevelDefinition& level,
                                            const std::vector<std::pair<int, std::vector<glm::vec2>>>& drawn);

// The first crash of two trains, worked out from the routes alone, without the game: every train
// steps one waypoint every other frame once they start, its wagons 4, 7, 10, ... waypoints behind
// (standing where they stood until the locomotive has gone that far), and stops at its route's end.
// Only plain hits count, locomotive centres closer than a locomotive is wide to another
// locomotive or wagon: a near miss is left to the game. Empty when it sees none.
std::optional<ForecastCrash> ForecastFirstCrash(const std::vector<ForecastTrain>& trains,
                                                const Content::LevelSceneValues& values);

}  // namespace Tollmere::App
