#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <vector>

namespace Tollmere::App {

// The pieces of a candidate level file, in the format of docs/levels.md, rounded to a tenth so
// the files read as a designer's would (routes to the thousandth, as the shipped ones).

nlohmann::json BoardPoint(glm::vec2 point);
nlohmann::json ClampBoard(float x, float z);
nlohmann::json DiscBoard(float radius);
nlohmann::json TrainPiece(int number, glm::vec2 position, float heading, const std::vector<int>& seats);
nlohmann::json StopPiece(int number, glm::vec2 position, int passengers);
nlohmann::json EndStopPiece(int number, glm::vec2 position, int places);
nlohmann::json RockPiece(glm::vec2 position, glm::vec2 size, float rotation);

// Board points from `from` to `to` at `spacing`, `from` left out: a fixed route.
nlohmann::json StraightRoute(glm::vec2 from, glm::vec2 to, float spacing);

// Seats of a train, for its end stop's places.
int SeatsOf(const std::vector<int>& seats);

// Rounded to a tenth and a thousandth, as doubles so the file shows no float noise.
double Tenth(float value);
double Thousandth(float value);

}  // namespace Tollmere::App
