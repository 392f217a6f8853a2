/*
 * Copies what is left of the stream into memory, parses it with the checked reader and turns a
 * parse problem into one sentence that starts with the file's path.
 */
#include "App/JsonFileText.h"

#include <fmt/format.h>

#include <sstream>

#include "Platform/Json/JsonReader.h"

namespace Tollmere::App {

bool ReadJsonFileText(std::istream& in, const std::filesystem::path& file, nlohmann::json& document,
                      std::string& error) {
    std::stringstream text;
    text << in.rdbuf();
    Platform::JsonProblem problem;
    if (!Platform::ReadJson(text.str(), document, problem)) {
        error = fmt::format("{}: is not valid JSON: {}.", file.string(), problem.ToString());
        return false;
    }
    return true;
}

}  // namespace Tollmere::App
