#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

#include "Content/ContentError.h"
#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::Content {

// Reads a level layout file's document into a definition: every field's type and range. The
// rules that tie the parts together (end stops, overlaps, the board) are CheckLevel's.
void ReadLevel(const nlohmann::json& document, const std::filesystem::path& file,
               const LevelSceneValues& values, LevelDefinition& level, ContentErrors& errors);

// The tags a level file may give an obstacle: "Obstacle", or "Player" for one that a train hits
// as it would a locomotive.
bool IsObstacleTag(std::string_view tag);

}  // namespace Tollmere::Content
