#pragma once

#include "Content/JsonFields.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::Content {

// Reads the optional "levelScene" object of game.json; what it leaves out keeps its default.
void ReadLevelSceneValues(const JsonFields& game, LevelSceneValues& values);

}  // namespace Tollmere::Content
