#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "Platform/Services/Log.h"
#include "Platform/Store/SettingsStore.h"

struct sqlite3;

// The SQLite side of the settings store. SettingsStore decides what to do about a bad file; this
// only reports what it found.
namespace Tollmere::Platform::StoreDatabase {

enum class OpenStatus {
    Opened,
    // Another connection kept the file locked for longer than every retry waited.
    Busy,
    // Not a database, damaged, or not one of ours: the file should be moved aside.
    Unusable,
    // The file may be fine but cannot be used now (disk full, input/output error, no room to create it).
    Unavailable,
};

struct [[nodiscard]] OpenResult {
    OpenStatus status = OpenStatus::Unavailable;
    sqlite3* database = nullptr;  // owned by the caller when Opened, else null
    std::string reason;           // SQLite's own words, for the log line
    SettingsStore::Values values;
};

// Opens or creates the file, checks its integrity, prepares it for crash-safe writes and reads
// every row. Rows that cannot be understood are skipped with a log line and left in the file.
OpenResult OpenAndLoad(const std::filesystem::path& file, Log& log);

// Reads every row of a file that cannot be opened for writing (a read-only data directory or
// file), leaving the file exactly as it is. Opened is the only success; the database handle is
// closed before returning.
OpenResult LoadReadOnly(const std::filesystem::path& file, Log& log);

// Empty when `log` (a `-wal` file) is absent, empty, or starts with a valid write-ahead log
// header; else what is wrong with it. SQLite ignores (and later deletes) a log whose header is
// bad, so the caller must deal with it before opening the database.
std::optional<std::string> CheckWriteAheadLog(const std::filesystem::path& log);

// Empty unless `log` holds committed changes that SQLite will not take: SQLite reads a log's
// frames up to the first one whose checksum fails and silently drops the rest, so one flipped
// bit loses every later commit. A commit frame of the log's own generation (its salts) after the
// first bad frame is such a loss; a torn last write (a kill during a flush, nothing after it) is
// not, as that flush was never answered. Else how many commits are lost, from which frame.
std::optional<std::string> FindLostCommits(const std::filesystem::path& log);

using Changes = std::map<std::string, std::optional<StoreValue>, std::less<>>;

// Writes the changes (no value = delete) in one transaction, or nothing at all. Empty on
// success, else the reason.
std::optional<std::string> WriteChanges(sqlite3* database, const Changes& changes);

// Empty while the open file is still the one at `file`'s path and still starts as a database;
// else what happened to it (deleted, moved, its folder renamed, its header overwritten). Writes
// into such a file would be answered as saved and never be seen again.
std::optional<std::string> CheckStillInPlace(sqlite3* database, const std::filesystem::path& file);

void Close(sqlite3* database);

}  // namespace Tollmere::Platform::StoreDatabase
