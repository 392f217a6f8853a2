#pragma once

#include <filesystem>

#include "Content/ContentError.h"
#include "Content/LevelDefinition.h"
#include "Content/LevelSceneValues.h"

namespace Tollmere::Content {

// The rules that make a level playable, over a definition whose fields have been read without
// error: one number per train, an end stop with enough place markers for every train, nothing
// off the ground or off the camera, no boxes of different owners overlapping at the start, no
// stop or end stop for a number that no train has.
void CheckLevel(const LevelDefinition& level, const std::filesystem::path& file,
                const LevelSceneValues& values, ContentErrors& errors);

}  // namespace Tollmere::Content
