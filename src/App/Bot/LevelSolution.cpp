/*
 * Finds the solution file that belongs to a layout and reads its JSON into a LevelSolution.
 * Reading stops at the first problem: the caller then gets no solution, and a sentence in `error`
 * that starts with the file and, for a bad field, gives its place as a JSON pointer counted from
 * 0.
 */
#include "App/Bot/LevelSolution.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Tollmere::App {

namespace {

using Json = nlohmann::json;

bool IsBoardPoint(const Json& point) {
    return point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number() &&
           std::isfinite(point[0].get<double>()) && std::isfinite(point[1].get<double>());
}

}  // namespace

// Linear search. The pointer leads into `routes`, so it lasts only until that vector grows or the
// solution goes away.
const LevelSolution::Route* LevelSolution::RouteOf(int train) const {
    for (const Route& route : routes) {
        if (route.train == train) {
            return &route;
        }
    }
    return nullptr;
}

// With content directory `c`, the layout `c/levels/004.json` gives `c/solutions/levels/004.json`;
// folders above the layout's own are dropped.
std::filesystem::path SolutionFileOf(const std::filesystem::path& contentDirectory,
                                     const std::filesystem::path& layoutFile) {
    // The layout's folder name (levels or fake) and file name, under solutions/.
    return contentDirectory / "solutions" / layoutFile.parent_path().filename() / layoutFile.filename();
}

std::optional<LevelSolution> ReadLevelSolution(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = fmt::format("{}: there is no solution file.", file.string());
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    const Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        error = fmt::format("{}: is not valid JSON.", file.string());
        return std::nullopt;
    }
    // `contains` must come before `[]`, because a const Json may not be indexed with a key it
    // lacks. An empty array passes and gives a solution without routes.
    if (!document.is_object() || !document.contains("routes") || !document["routes"].is_array()) {
        error = fmt::format("{}: /routes: must be an array of {{\"train\": N, \"path\": [[x, z], ...]}}.",
                            file.string());
        return std::nullopt;
    }
    LevelSolution solution;
    for (std::size_t i = 0; i < document["routes"].size(); ++i) {
        const Json& entry = document["routes"][i];
        // A number written as 2.0 is refused here, as JSON reads it as a float.
        if (!entry.is_object() || !entry.contains("train") || !entry["train"].is_number_integer()) {
            error = fmt::format("{}: /routes/{}/train: must be a train number.", file.string(), i);
            return std::nullopt;
        }
        if (!entry.contains("path") || !entry["path"].is_array() || entry["path"].empty()) {
            error = fmt::format("{}: /routes/{}/path: must be an array of at least one board point [x, z].",
                                file.string(), i);
            return std::nullopt;
        }
        LevelSolution::Route route;
        route.train = entry["train"].get<int>();
        // Looks through the routes read so far, so each train has at most one and RouteOf's first
        // match is the only one.
        if (solution.RouteOf(route.train)) {
            error = fmt::format("{}: /routes/{}/train: train {} already has a route.", file.string(), i,
                                route.train);
            return std::nullopt;
        }
        for (std::size_t k = 0; k < entry["path"].size(); ++k) {
            const Json& point = entry["path"][k];
            if (!IsBoardPoint(point)) {
                error = fmt::format("{}: /routes/{}/path/{}: must be a board point [x, z] of finite numbers.",
                                    file.string(), i, k);
                return std::nullopt;
            }
            route.path.emplace_back(point[0].get<float>(), point[1].get<float>());
        }
        solution.routes.push_back(std::move(route));
    }
    return solution;
}

}  // namespace Tollmere::App
