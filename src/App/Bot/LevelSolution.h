#pragma once

// The solution files are content, read and written by the content layer; the bot, the level
// checker and the soak name them here as they always have.
#include "Content/LevelSolution.h"

namespace Tollmere::App {

using Content::LevelSolution;
using Content::LevelSolutionText;
using Content::ReadLevelSolution;
using Content::SolutionFileOf;
using Content::WriteLevelSolution;

}  // namespace Tollmere::App
