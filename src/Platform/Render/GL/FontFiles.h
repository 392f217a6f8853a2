#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Tollmere::Platform {

// The interface font, found on the machine at start-up rather than shipped with the game.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;

    // Debian's fonts-dejavu-core place first, then whatever fontconfig knows. Empty, with a
    // sentence saying what to install in `error`, when either face is missing.
    static std::optional<FontFiles> Find(std::string& error);
};

}  // namespace Tollmere::Platform
