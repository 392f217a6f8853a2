#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Tollmere::Content {

// A winning way through one level: the route to draw for each train that has no fixed route,
// as board points [x, z] in drawing order (content/solutions/levels/NNN.json and
// content/solutions/fake/NNN.json, beside the layout they solve).
struct LevelSolution {
    struct Route {
        int train = 0;
        std::vector<glm::vec2> path;
    };
    std::vector<Route> routes;

    const Route* RouteOf(int train) const;
};

// The solution file of a layout file: content/levels/004.json -> content/solutions/levels/004.json.
std::filesystem::path SolutionFileOf(const std::filesystem::path& contentDirectory,
                                     const std::filesystem::path& layoutFile);

// Reads a solution file. Empty, with `error` set to a sentence naming the file, when it is
// missing or not a solution.
std::optional<LevelSolution> ReadLevelSolution(const std::filesystem::path& file, std::string& error);

// The text of a solution file: one route a line, each coordinate as the shortest number that reads
// back as the same float, so the routes read back draw exactly what was written.
std::string LevelSolutionText(const LevelSolution& solution);

// Writes a solution file, making its folder. False, with `error` a sentence naming the file, when
// it cannot be written.
bool WriteLevelSolution(const std::filesystem::path& file, const LevelSolution& solution, std::string& error);

}  // namespace Tollmere::Content
