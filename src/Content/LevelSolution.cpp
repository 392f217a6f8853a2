/*
 * Turns a solution file into a LevelSolution and back. Reading runs from the file through a
 * size-limited read and the JSON parser to a document, then route by route into the result; the
 * first fault found ends it with an empty result and a sentence giving the file and, for a wrong
 * field, its place in the document. Types and ranges are tested before a value is taken out, so
 * the conversions after them meet only what they can take. Writing builds the whole text in memory
 * first and then replaces the file's content.
 */
#include "Content/LevelSolution.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Content/LevelDefinition.h"
#include "Platform/Files/RegularFile.h"
#include "Platform/Json/JsonReader.h"

namespace Tollmere::Content {

namespace {

// A level's routes are a few kilobytes; far more is not a solution file.
constexpr std::uintmax_t kLargestSolution = 16ull * 1024 * 1024;

using Json = nlohmann::json;

// The type is tested first because get<double>() throws on a value that is not a number. Both ends
// of the range count as on the board.
bool IsCoordinate(const Json& number) {
    if (!number.is_number()) {
        return false;
    }
    const double value = number.get<double>();
    return std::isfinite(value) && std::abs(value) <= kFarthestBoardCoordinate;
}

// A point on (or near) a board: a point no board reaches cannot be part of a winning route.
bool IsBoardPoint(const Json& point) {
    // The size test must stand before the two index reads, since nlohmann does not check an index
    // into a const array. [3] and [1, 2, 3] are both turned down.
    return point.is_array() && point.size() == 2 && IsCoordinate(point[0]) && IsCoordinate(point[1]);
}

// The same checked read as every file the game is handed: a regular file, of a bounded size, through
// the JSON reader that refuses what it cannot hold.
bool ReadSolutionDocument(const std::filesystem::path& file, Json& document, std::string& error) {
    std::string problem;
    const std::optional<std::string> text = Platform::ReadRegularFile(file, kLargestSolution, problem);
    if (!text) {
        error = fmt::format("{}: {}.", file.string(), problem);
        return false;
    }
    Platform::JsonProblem fault;
    if (!Platform::ReadJson(*text, document, fault)) {
        error = fmt::format("{}: is not valid JSON: {}.", file.string(), fault.ToString());
        return false;
    }
    return true;
}

}  // namespace

// A search from the front; null when the train has no route here. The pointer leads into the
// routes vector, so it must not be kept while routes are added.
const LevelSolution::Route* LevelSolution::RouteOf(int train) const {
    for (const Route& route : routes) {
        if (route.train == train) {
            return &route;
        }
    }
    return nullptr;
}

std::filesystem::path SolutionFileOf(const std::filesystem::path& contentDirectory,
                                     const std::filesystem::path& layoutFile) {
    // The layout's folder name (levels or fake) and file name, under solutions/.
    return contentDirectory / "solutions" / layoutFile.parent_path().filename() / layoutFile.filename();
}

std::optional<LevelSolution> ReadLevelSolution(const std::filesystem::path& file, std::string& error) {
    std::error_code absent;
    // symlink_status does not follow a link, so a link whose target is gone counts as present and
    // is left to the read below. With the error code passed in, a status that cannot be had does
    // not throw but reads as no file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, absent))) {
        error = fmt::format("{}: there is no solution file.", file.string());
        return std::nullopt;
    }
    Json document;
    if (!ReadSolutionDocument(file, document, error)) {
        return std::nullopt;
    }
    // The order of the tests matters: indexing an array or a number by a key throws, and indexing
    // this non-const document by a missing key would add a null entry. An empty routes array
    // passes and gives a solution without routes.
    if (!document.is_object() || !document.contains("routes") || !document["routes"].is_array()) {
        error = fmt::format("{}: /routes: must be an array of {{\"train\": N, \"path\": [[x, z], ...]}}.",
                            file.string());
        return std::nullopt;
    }
    LevelSolution solution;
    for (std::size_t i = 0; i < document["routes"].size(); ++i) {
        const Json& entry = document["routes"][i];
        if (!entry.is_object() || !entry.contains("train")) {
            error =
                fmt::format("{}: /routes/{}/train: is missing (a train number is needed).", file.string(), i);
            return std::nullopt;
        }
        std::int64_t train = 0;
        switch (Platform::ReadJsonInteger(entry["train"], 1, kMaxTrainNumber, train)) {
            case Platform::JsonIntegerStatus::Ok:
                break;
            case Platform::JsonIntegerStatus::OutOfRange:
                error = fmt::format("{}: /routes/{}/train: must be a train number from 1 to {}, not {}.",
                                    file.string(), i, kMaxTrainNumber, Platform::JsonExcerpt(entry["train"]));
                return std::nullopt;
            case Platform::JsonIntegerStatus::NotANumber:
            case Platform::JsonIntegerStatus::NotWhole:
                error = fmt::format("{}: /routes/{}/train: must be a whole train number, not {}.",
                                    file.string(), i, Platform::JsonExcerpt(entry["train"]));
                return std::nullopt;
        }
        if (!entry.contains("path") || !entry["path"].is_array() || entry["path"].empty()) {
            error = fmt::format("{}: /routes/{}/path: must be an array of at least one board point [x, z].",
                                file.string(), i);
            return std::nullopt;
        }
        LevelSolution::Route route;
        route.train = static_cast<int>(train);
        // Asked before this route is added, so the later of two equal numbers is reported: for
        // trains 2, 5, 2 the error names /routes/2/train.
        if (solution.RouteOf(route.train)) {
            error = fmt::format("{}: /routes/{}/train: train {} already has a route.", file.string(), i,
                                route.train);
            return std::nullopt;
        }
        for (std::size_t k = 0; k < entry["path"].size(); ++k) {
            const Json& point = entry["path"][k];
            if (!IsBoardPoint(point)) {
                error = fmt::format(
                    "{}: /routes/{}/path/{}: must be a board point [x, z] with coordinates from -{} to {}, "
                    "not {}.",
                    file.string(), i, k, kFarthestBoardCoordinate, kFarthestBoardCoordinate,
                    Platform::JsonExcerpt(point));
                return std::nullopt;
            }
            // The second number of a pair is the board's z, held in the vector's y.
            route.path.emplace_back(point[0].get<float>(), point[1].get<float>());
        }
        solution.routes.push_back(std::move(route));
    }
    return solution;
}

// Doubled braces are fmt's way to print one. A route of train 2 through (0.5, 1.5) and (2.5, 3.5)
// becomes {"train": 2, "path": [[0.5, 1.5],[2.5, 3.5]]}. Coordinates must be finite, since JSON
// has no number for the others.
std::string LevelSolutionText(const LevelSolution& solution) {
    std::string text = "{\"routes\": [\n";
    for (std::size_t i = 0; i < solution.routes.size(); ++i) {
        const LevelSolution::Route& route = solution.routes[i];
        text += fmt::format("  {{\"train\": {}, \"path\": [", route.train);
        for (std::size_t k = 0; k < route.path.size(); ++k) {
            text += fmt::format("{}[{}, {}]", k == 0 ? "" : ",", route.path[k].x, route.path[k].y);
        }
        // JSON allows no comma after the last entry, so only a route with another behind it gets
        // one.
        text += i + 1 < solution.routes.size() ? "]},\n" : "]}\n";
    }
    text += "]}\n";
    return text;
}

bool WriteLevelSolution(const std::filesystem::path& file, const LevelSolution& solution,
                        std::string& error) {
    std::error_code made;
    // A bare file name has an empty parent path, so there is no folder to make and the error code
    // stays clear.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), made);
    }
    // Binary mode keeps each line end a single \n on Windows too. Opening already drops the old
    // content.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (made || !out) {
        error = fmt::format("{}: the solution cannot be written there.", file.string());
        return false;
    }
    out << LevelSolutionText(solution);
    // Flushed before the test, so that a write error still held back by the buffer, such as a full
    // disk, shows here; the destructor could not report it.
    out.flush();
    if (!out) {
        error = fmt::format("{}: the solution could not be written whole.", file.string());
        return false;
    }
    return true;
}

}  // namespace Tollmere::Content
