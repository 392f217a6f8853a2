#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tollmere::App {

// Writes RGB pixels, the top row first, as a PNG. False when the file cannot be written.
bool WriteRgbPng(const std::filesystem::path& path, int width, int height,
                 const std::vector<std::uint8_t>& rgb);

}  // namespace Tollmere::App
