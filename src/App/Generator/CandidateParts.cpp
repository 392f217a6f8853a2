/*
 * Turns positions, sizes and seat counts into the JSON pieces of a level file. The builders send
 * coordinates through shared rounding, so the numbers in the file stay short.
 */
#include "App/Generator/CandidateParts.h"

#include <cmath>
#include <numeric>

namespace Tollmere::App {

using Json = nlohmann::json;

double Tenth(float value) {
    // Rounding happens in double: 1.26f becomes 13 / 10 and is written as 1.3, where a float 1.3
    // would show extra digits. A value of -0.04 rounds to -0.0, which the next line turns into
    // 0.0.
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0" in a file
}

double Thousandth(float value) {
    const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

Json BoardPoint(glm::vec2 point) {
    return Json::array({Tenth(point.x), Tenth(point.y)});
}

Json ClampBoard(float x, float z) {
    return Json{{"clamp", {{"x", Tenth(x)}, {"z", Tenth(z)}}}};
}

Json DiscBoard(float radius) {
    return Json{{"disc", {{"radius", Tenth(radius)}}}};
}

Json TrainPiece(int number, glm::vec2 position, float heading, const std::vector<int>& seats) {
    Json wagons = Json::array();
    for (const int count : seats) {
        wagons.push_back(Json{{"seats", count}});
    }
    return Json{{"number", number},
                {"position", BoardPoint(position)},
                {"heading", std::round(heading)},
                {"wagons", wagons}};
}

Json StopPiece(int number, glm::vec2 position, int passengers) {
    return Json{{"number", number}, {"position", BoardPoint(position)}, {"passengers", passengers}};
}

Json EndStopPiece(int number, glm::vec2 position, int places) {
    return Json{{"number", number}, {"position", BoardPoint(position)}, {"places", places}};
}

Json RockPiece(glm::vec2 position, glm::vec2 size, float rotation) {
    return Json{{"position", BoardPoint(position)},
                {"size", Json::array({Tenth(size.x), 1, Tenth(size.y)})},
                {"rotation", std::round(rotation)}};
}

Json StraightRoute(glm::vec2 from, glm::vec2 to, float spacing) {
    Json route = Json::array();
    const float length = glm::length(to - from);
    // The step count is rounded and the spacing stretched to fit, so the route ends at `to`: a
    // length of 3.2 at 0.5 gives 6 steps of about 0.53. At least one step is kept, so equal ends
    // give one point. `spacing` must be above zero.
    const int steps = std::max(1, static_cast<int>(std::round(length / spacing)));
    for (int i = 1; i <= steps; ++i) {
        const glm::vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        route.push_back(
            Json::array({std::round(at.x * 1000.0f) / 1000.0f, std::round(at.y * 1000.0f) / 1000.0f}));
    }
    return route;
}

int SeatsOf(const std::vector<int>& seats) {
    return std::accumulate(seats.begin(), seats.end(), 0);
}

}  // namespace Tollmere::App
