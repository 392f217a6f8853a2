#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "App/Bot/LevelSolution.h"
#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::App {

// What a new player tries first: each drawn train on its shortest way through its stops in the
// order the level lists them, into its end stop, all at once and without waiting. Empty routes
// are left out (a train that has no way at all); a level whose naive play wins needs no thought.
LevelSolution NaiveSolution(const Content::LevelDefinition& level, const Content::LevelSceneValues& values);

// The shortest way of `train` through its stops in listed order, as board points from its
// start into its end stop; empty when some leg has no way.
std::vector<glm::vec2> ListedOrderWay(const Content::LevelDefinition& level,
                                      const Content::LevelSceneValues& values, int train);

}  // namespace Tollmere::App
