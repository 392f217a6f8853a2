#pragma once

#include <filesystem>
#include <string>

#include "App/GameSession.h"
#include "App/Generator/LevelGenerator.h"

namespace Tollmere::App {

// Writes a run's kept levels into `out` as a content folder holds them: levels/NAME.json,
// solutions/levels/NAME.json, and metrics-FAMILY.txt with one line per level. False, with
// `error`, when a file cannot be written.
bool WriteGeneratedLevels(const std::filesystem::path& out, const std::string& family,
                          const GenerationReport& report, std::string& error);

// generate-levels: generates, writes, prints each kept level's metrics line and the counts.
// 0 when `count` levels were kept, 1 when fewer, 2 on a bad family or a folder that cannot be
// written.
int RunGenerateLevels(const SessionOptions& options, const GenerateOptions& generate,
                      const std::filesystem::path& out);

}  // namespace Tollmere::App
