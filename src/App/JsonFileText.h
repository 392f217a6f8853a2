#pragma once

#include <filesystem>
#include <istream>
#include <nlohmann/json.hpp>
#include <string>

namespace Tollmere::App {

// Reads the rest of a file the app was handed (a recording, a snapshot, a solution) through the
// checked JSON reader. False, with `error` one sentence naming the file and what is wrong where,
// when the text is not JSON the reader accepts.
bool ReadJsonFileText(std::istream& in, const std::filesystem::path& file, nlohmann::json& document,
                      std::string& error);

}  // namespace Tollmere::App
