#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Tollmere::Content {

// Every value that the scenes set on components, read from content/game.json, plus the
// designed and fake level layouts. Defaults are the shipped values.
struct GameContent {
    std::filesystem::path directory;
};

// The content folder: the one given, else "content" beside the running binary, else the
// source tree's. Empty when none exists.
std::filesystem::path FindContentDirectory(const std::optional<std::filesystem::path>& given);

}  // namespace Tollmere::Content
