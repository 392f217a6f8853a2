#pragma once

#include "App/Bot/LevelSolution.h"
#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::App {

// What a new player tries first: each drawn train on its shortest way through its stops in the
// order the level lists them, into its end stop, all at once and without waiting. A train that
// has no way at all is left out; a level whose naive play wins needs no thought.
LevelSolution NaiveSolution(const Content::LevelDefinition& level, const Content::LevelSceneValues& values);

}  // namespace Tollmere::App
