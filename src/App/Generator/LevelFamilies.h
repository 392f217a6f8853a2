#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "App/Generator/CandidateRandom.h"

namespace Tollmere::App {

// One idea the generator draws levels around.
struct LevelFamily {
    std::string name;       // what --family takes: "gates"
    std::string idea;       // one line for docs and --help
    bool teaching = false;  // a first level of its idea: need not resist a naive play
    nlohmann::json (*draw)(CandidateRandom& random, int number);  // a candidate level file
};

// Every family, teaching ones first.
const std::vector<LevelFamily>& LevelFamilies();

// The family of that name, or null.
const LevelFamily* FindLevelFamily(std::string_view name);

// "first-routes, stops-and-seats, ..." for messages.
std::string LevelFamilyNames();

}  // namespace Tollmere::App
