#pragma once

#include <filesystem>
#include <optional>

namespace Tollmere::App {

// $XDG_DATA_HOME/tollmere, else ~/.local/share/tollmere, unless a directory is given.
std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& given);

}  // namespace Tollmere::App
