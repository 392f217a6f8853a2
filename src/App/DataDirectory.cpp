/*
 * Picks a path by precedence, falling back to the working directory; nothing is created on disk.
 */
#include "App/DataDirectory.h"

#include <cstdlib>

namespace Tollmere::App {

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& given) {
    if (given) {
        return *given;
    }
    // An empty variable counts as unset; otherwise the path would become relative.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "tollmere";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "tollmere";
    }
    return std::filesystem::current_path() / ".tollmere";
}

}  // namespace Tollmere::App
