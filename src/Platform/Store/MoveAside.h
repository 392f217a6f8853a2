#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace Tollmere::Platform {

// Renames an unusable file to `<name>.corrupt-YYYYmmdd-HHMMSS` (local time of `when`), adding
// `-2`, `-3`, ... when that name is taken, so an earlier moved file is never overwritten. SQLite's
// companion files (`-wal`, `-shm`, `-journal`) move with it under the same new name, so a fresh
// file never replays a stale log and the moved one can still be opened as it was.
//
// Returns the new path of the file, or empty with `error` set when it (or its log) could not be
// moved; then the old path must not be used for a fresh file.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::time_t when,
                                               std::string& error);

// The same name, but a copy: for a file that is still used where it is (a log whose first frames
// SQLite still applies) and whose every byte must be kept.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file, std::time_t when,
                                               std::string& error);

}  // namespace Tollmere::Platform
