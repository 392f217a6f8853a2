#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tollmere::App {

// Why a picture could not be written to `path` (its folder is missing or not writable, or the
// path is a folder), as the end of a sentence; empty when nothing stands in the way.
std::optional<std::string> WhyFileCannotBeWritten(const std::filesystem::path& path);

// Writes RGB pixels, the top row first, as a PNG. False when the file cannot be written.
bool WriteRgbPng(const std::filesystem::path& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb);

}  // namespace Tollmere::App
