#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Tollmere::App {

// Reads a file the app was handed (a recording, a snapshot, a solution) through the checked JSON
// reader: only a regular file of at most `mostBytes` is read. False, with `error` one sentence
// naming the file and what is wrong where, when it cannot be read or is not JSON the reader
// accepts.
bool ReadJsonFile(const std::filesystem::path& file, std::uintmax_t mostBytes, nlohmann::json& document,
                  std::string& error);

// The same for a file's text already read.
bool ReadJsonFileText(std::string_view text, const std::filesystem::path& file, nlohmann::json& document,
                      std::string& error);

}  // namespace Tollmere::App
