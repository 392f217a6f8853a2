#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace Tollmere::Platform {

// Files the game is handed (content, recordings, snapshots, solutions) are read only when they are
// regular files no larger than their kind can be: a pipe would wait for a writer that never
// comes, and a link to a device would be read without end. The checks are made on the opened
// file, so a name swapped between a check and the read cannot get past them.
//
// The whole file; empty, with `problem` the end of a sentence that starts with the file's name
// ("is not a regular file ..."), when it cannot be read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::uintmax_t mostBytes,
                                           std::string& problem);

// Empty when `file` can be written as a new file or replace a regular one in a folder that
// exists; else the end of a sentence that starts with the file's name. For the checks a mode
// makes at its start, so that a run's output is not found unwritable only at its end.
std::optional<std::string> CheckOutputFile(const std::filesystem::path& file);

// Writes `file` whole or not at all: the text goes into a new file beside it, which is synced and
// then renamed over it, so that a failed or cut-short write leaves an earlier file at that name
// as it was. `write` fills the stream; false, with `problem`, when anything failed.
bool WriteFileWhole(const std::filesystem::path& file, const std::function<void(std::ostream&)>& write,
                    std::string& problem);

}  // namespace Tollmere::Platform
