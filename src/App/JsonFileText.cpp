/*
 * Reads JSON for the app and turns a failure into one sentence that begins with the file's name.
 * ReadJsonFile loads the text within its size limit and hands it on to ReadJsonFileText, which
 * parses it, so syntax errors read the same through either entry.
 */
#include "App/JsonFileText.h"

#include <fmt/format.h>

#include <optional>

#include "Platform/Files/RegularFile.h"
#include "Platform/Json/JsonReader.h"

namespace Tollmere::App {

bool ReadJsonFile(const std::filesystem::path& file, std::uintmax_t mostBytes, nlohmann::json& document,
                  std::string& error) {
    std::string problem;
    const std::optional<std::string> text = Platform::ReadRegularFile(file, mostBytes, problem);
    if (!text) {
        error = fmt::format("{}: {}.", file.string(), problem);
        return false;
    }
    return ReadJsonFileText(*text, file, document, error);
}

bool ReadJsonFileText(std::string_view text, const std::filesystem::path& file, nlohmann::json& document,
                      std::string& error) {
    Platform::JsonProblem problem;
    if (!Platform::ReadJson(text, document, problem)) {
        error = fmt::format("{}: is not valid JSON: {}.", file.string(), problem.ToString());
        return false;
    }
    return true;
}

}  // namespace Tollmere::App
