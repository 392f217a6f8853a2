#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "App/Generator/CandidateJudge.h"
#include "App/Generator/LevelFamilies.h"
#include "App/LevelStats/LevelMeasures.h"

namespace Tollmere::App {

struct GenerateOptions {
    std::string family;
    std::uint64_t seed = 1;
    std::size_t count = 10;
    // Candidates drawn before the run gives up short of `count`; 0: 30 per level asked for.
    std::size_t mostCandidates = 0;
    std::size_t mostPlays = 300;  // the bot's budget per candidate
};

struct GeneratedLevel {
    std::string fileName;  // "gates-001.json"
    nlohmann::json document;
    LevelSolution solution;
    LevelMeasures measures;
};

struct GenerationReport {
    std::vector<GeneratedLevel> kept;
    std::size_t candidates = 0;
    std::array<std::size_t, kRejectionKinds> rejected{};   // by Rejection
    std::array<std::string, kRejectionKinds> firstDetail;  // what the first of each said
};

// Draws candidates of the family from the seed, one after another, judges each (the shipped
// levels and those kept before it are the ones it must not copy), and keeps the good ones until
// `count` are kept or the candidates run out. The same options give the same levels.
GenerationReport GenerateLevels(const SessionOptions& options, const LevelFamily& family,
                                const GenerateOptions& generate);

// "gates: 40 candidates, 10 kept; rejected: 3 fails the level reader or checks, ...", then a
// line for each reason with what its first rejected candidate showed.
std::string DescribeGeneration(const std::string& family, const GenerationReport& report);

}  // namespace Tollmere::App
