/*
 * Keeps the game's settings in a map in memory and saves them to a SQLite file on request. Opening
 * checks the directory, then the file's write-ahead log, then loads the rows, and steps down to a
 * read-only or memory-only store when the file cannot be used. Getters read the map alone; each
 * accepted change goes both into the map and into a list of pending changes, which a flush writes
 * as one set. The backing chosen at opening decides what a flush does, and it can drop to memory
 * later if the file disappears from under the game.
 */
#include "Platform/Store/SettingsStore.h"

#include <cmath>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "Platform/Store/MoveAside.h"
#include "Platform/Store/StoreDatabase.h"

namespace Tollmere::Platform {
namespace {

// Ends a log sentence begun by the caller, after "so" and before the full stop, so it has neither
// a capital nor a stop of its own.
constexpr const char* kNotKept = "the settings are kept in memory and progress will not be kept this session";

}  // namespace

const char* StoreValueTypeName(StoreValueType type) {
    switch (type) {
        case StoreValueType::Int:
            return "int";
        case StoreValueType::Float:
            return "float";
        case StoreValueType::Text:
            return "text";
    }
    return "unknown";
}

// Compares with the names StoreValueTypeName gives, so the two cannot drift apart; the match is
// exact, and "Int" is not accepted. A new type must be added to this list as well as to the switch
// above.
std::optional<StoreValueType> ParseStoreValueType(std::string_view name) {
    for (StoreValueType type : {StoreValueType::Int, StoreValueType::Float, StoreValueType::Text}) {
        if (name == StoreValueTypeName(type)) {
            return type;
        }
    }
    return std::nullopt;
}

SettingsStore::SettingsStore(Log& log, Backing backing) : _log(log), _backing(backing) {}

// Only closes the connection: changes still pending are not written here. The memory and read-only
// stores hold no connection.
SettingsStore::~SettingsStore() {
    if (_database != nullptr) {
        StoreDatabase::Close(_database);
    }
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory(Log& log) {
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<SettingsStore>(new SettingsStore(log, Backing::Memory));
}

std::unique_ptr<SettingsStore> SettingsStore::InMemoryFallback(Log& log) {
    return std::unique_ptr<SettingsStore>(new SettingsStore(log, Backing::FallbackMemory));
}

std::unique_ptr<SettingsStore> SettingsStore::ReadOnlyFallback(const std::filesystem::path& file,
                                                               const std::string& why, Log& log) {
    std::error_code error;
    // An absent file, or one that cannot be examined, gives false here and leads to the memory
    // fallback below.
    if (std::filesystem::is_regular_file(file, error)) {
        StoreDatabase::OpenResult read = StoreDatabase::LoadReadOnly(file, log);
        if (read.status == StoreDatabase::OpenStatus::Opened) {
            log.Write(
                fmt::format("{}; its saved settings were read, but changes are kept in memory only and "
                            "will not persist this session.",
                            why));
            auto store = std::unique_ptr<SettingsStore>(new SettingsStore(log, Backing::ReadOnlyFile));
            // Only the values are taken over. The store gets no connection and no file path, so it
            // reports itself as not persistent and its Flush returns false.
            store->_values = std::move(read.values);
            return store;
        }
    }
    log.Write(fmt::format("{}, so {}.", why, kNotKept));
    return InMemoryFallback(log);
}

// Must run before the database is opened, while the log is still as it was found. An absent or
// empty log is no problem. An empty result means either that nothing was wrong or that the move
// failed; Open uses the path only to reunite the log with its file later.
std::optional<std::filesystem::path> SettingsStore::SetAsideBadLog(const std::filesystem::path& file,
                                                                   Log& log) {
    std::filesystem::path writeAheadLog = file;
    writeAheadLog += "-wal";
    const std::optional<std::string> problem = StoreDatabase::CheckWriteAheadLog(writeAheadLog);
    if (!problem) {
        return std::nullopt;
    }
    // SQLite would drop such a log without a word; it may hold the last changes, so it is kept.
    std::string moveError;
    // The log is moved as a file in its own right, so its name becomes settings.db-wal.corrupt-
    // and the stamp, and settings.db stays in place.
    const std::optional<std::filesystem::path> movedTo =
        MoveAside(writeAheadLog, std::time(nullptr), moveError);
    if (movedTo) {
        log.Write(
            fmt::format("The settings log {} is not a valid write-ahead log ({}); it was moved to {} "
                        "and the settings are read without it.",
                        writeAheadLog.string(), *problem, movedTo->string()));
    } else {
        log.Write(
            fmt::format("The settings log {} is not a valid write-ahead log ({}) and could not be moved "
                        "aside ({}); the settings are read without it.",
                        writeAheadLog.string(), *problem, moveError));
    }
    return movedTo;
}

// Also has to run before the database is opened. The log is copied rather than moved because its
// good frames must still be there for SQLite to apply.
void SettingsStore::KeepCopyOfDamagedLog(const std::filesystem::path& file, Log& log) {
    std::filesystem::path writeAheadLog = file;
    writeAheadLog += "-wal";
    const std::optional<std::string> lost = StoreDatabase::FindLostCommits(writeAheadLog);
    if (!lost) {
        return;
    }
    // SQLite takes the frames before the damage and then deletes the log: a copy keeps the rest.
    std::string copyError;
    const std::optional<std::filesystem::path> copy = CopyAside(writeAheadLog, std::time(nullptr), copyError);
    if (copy) {
        log.Write(
            fmt::format("The settings log {} is damaged: {}. A copy was kept at {}; the settings are "
                        "read without those changes.",
                        writeAheadLog.string(), *lost, copy->string()));
    } else {
        log.Write(
            fmt::format("The settings log {} is damaged: {}, and no copy could be kept ({}); the settings "
                        "are read without those changes.",
                        writeAheadLog.string(), *lost, copyError));
    }
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& dataDirectory, Log& log) {
    std::error_code error;
    std::filesystem::create_directories(dataDirectory, error);
    std::error_code statusError;
    // A separate error code keeps the message from create_directories for the reason below. With
    // no such error the path can still turn out not to be a directory.
    if (error || !std::filesystem::is_directory(dataDirectory, statusError)) {
        const std::string reason = error ? error.message() : "it is not a directory";
        log.Write(fmt::format("The data directory {} cannot be used ({}), so {}.", dataDirectory.string(),
                              reason, kNotKept));
        return InMemoryFallback(log);
    }

    const std::filesystem::path file = dataDirectory / kFileName;
    std::error_code typeError;
    // status follows symlinks, so a link to a pipe is caught as well. An absent file passes this
    // test and is created when the database is opened.
    const auto type = std::filesystem::status(file, typeError).type();
    using std::filesystem::file_type;
    if (type == file_type::fifo || type == file_type::character || type == file_type::block ||
        type == file_type::socket) {
        // Opening a pipe or a device would wait for a writer or read endless bytes; it is never a store.
        log.Write(fmt::format("The settings file {} is not a regular file, so {}.", file.string(), kNotKept));
        return InMemoryFallback(log);
    }
    std::error_code sizeError;
    // An empty file is only reported, not moved: SQLite takes a file of zero bytes as a new
    // database.
    if (std::filesystem::is_regular_file(file, sizeError) &&
        std::filesystem::file_size(file, sizeError) == 0 && !sizeError) {
        log.Write(
            fmt::format("The settings file {} is empty (nothing was ever saved in it, or it was cut "
                        "short); the game starts with fresh settings in it.",
                        file.string()));
    }
    // The order matters: a log with a bad header is moved away first, then one with a good header
    // is searched for lost commits, and only after that may SQLite touch either file.
    const std::optional<std::filesystem::path> setAsideLog = SetAsideBadLog(file, log);
    KeepCopyOfDamagedLog(file, log);
    // A second try after moving a bad file aside; a file that is bad again straight away is not
    // chased further.
    for (int attempt = 0; attempt < 2; ++attempt) {
        StoreDatabase::OpenResult opened = StoreDatabase::OpenAndLoad(file, log);
        switch (opened.status) {
            case StoreDatabase::OpenStatus::Opened: {
                auto store = std::unique_ptr<SettingsStore>(new SettingsStore(log, Backing::File));
                // The connection now belongs to the store, which closes it in its destructor or
                // when Flush finds the file gone.
                store->_database = opened.database;
                store->_filePath = file;
                store->_values = std::move(opened.values);
                return store;
            }
            // A locked file is in use by another process, so it is neither moved aside nor tried
            // again here.
            case StoreDatabase::OpenStatus::Busy:
                log.Write(
                    fmt::format("The settings file {} stayed locked by another copy of the game ({}), so {}.",
                                file.string(), opened.reason, kNotKept));
                return InMemoryFallback(log);
            case StoreDatabase::OpenStatus::Unavailable:
                return ReadOnlyFallback(file,
                                        fmt::format("The settings file {} cannot be opened for writing ({})",
                                                    file.string(), opened.reason),
                                        log);
            case StoreDatabase::OpenStatus::Unusable: {
                std::string moveError;
                const std::optional<std::filesystem::path> movedTo =
                    MoveAside(file, std::time(nullptr), moveError);
                // MoveAside also fails when the file moved but its log could not follow. The old
                // path is then empty, so the fallback finds no regular file and keeps the settings
                // in memory.
                if (!movedTo) {
                    // A directory that refuses the rename may only be read-only, with a good file
                    // in it: one that reads cleanly is used as it stands.
                    return ReadOnlyFallback(
                        file,
                        fmt::format("The settings file {} cannot be opened for writing ({}) and could not be "
                                    "moved aside ({})",
                                    file.string(), opened.reason, moveError),
                        log);
                }
                // A bad log set aside before belongs with its file, so both open again as they were.
                if (setAsideLog) {
                    std::filesystem::path besideIt = *movedTo;
                    besideIt += "-wal";
                    std::error_code renameError;
                    // The check keeps the rename from replacing a log that is already beside the
                    // moved file. A failed rename is ignored: the log then simply stays under its
                    // own set-aside name.
                    if (!std::filesystem::exists(besideIt, renameError)) {
                        std::filesystem::rename(*setAsideLog, besideIt, renameError);
                    }
                }
                log.Write(
                    fmt::format("The settings file {} is not a usable store ({}); it was moved to {} and the "
                                "game starts with fresh settings.",
                                file.string(), opened.reason, movedTo->string()));
                // Leaves only the switch, so the loop goes round again and the next open creates a
                // new file at the now free path.
                break;
            }
        }
    }
    // Reached only when both attempts found the file unusable; each of those files was moved
    // aside.
    log.Write(
        fmt::format("A fresh settings file {} could not be made usable, so {}.", file.string(), kNotKept));
    return InMemoryFallback(log);
}

// A value of another type counts as missing and is not converted: a key saved as the float 3 gives
// the default here. The other typed getters do the same.
int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto found = _values.find(key);
    return found != _values.end() && found->second.type == StoreValueType::Int ? found->second.intValue
                                                                               : defaultValue;
}

int SettingsStore::GetIntInRange(std::string_view key, int defaultValue, int minimum, int maximum) const {
    const int value = GetInt(key, defaultValue);
    if (!HasKey(key) || (value >= minimum && value <= maximum)) {
        return value;
    }
    // With a range of 0 to 10, a saved 42 gives 10 and a saved -3 gives 0. The result is not
    // stored, so the saved value stays as it is and the next read logs it again.
    const int clamped = value < minimum ? minimum : maximum;
    _log.Write(fmt::format("The saved setting \"{}\" holds {}, outside {} to {}, so {} is used.", key, value,
                           minimum, maximum, clamped));
    return clamped;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = _values.find(key);
    return found != _values.end() && found->second.type == StoreValueType::Float ? found->second.floatValue
                                                                                 : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string defaultValue) const {
    const auto found = _values.find(key);
    return found != _values.end() && found->second.type == StoreValueType::Text ? found->second.textValue
                                                                                : defaultValue;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set(key, StoreValue{StoreValueType::Int, value, 0, {}});
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    // A refused NaN leaves both the earlier value and the pending changes as they were. Infinity
    // is accepted.
    if (std::isnan(value)) {
        _log.Write(fmt::format("The setting \"{}\" was not changed: a float setting cannot hold NaN.", key));
        return;
    }
    Set(key, StoreValue{StoreValueType::Float, 0, value, {}});
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, StoreValue{StoreValueType::Text, 0, 0, std::string(value)});
}

void SettingsStore::Set(std::string_view key, StoreValue value) {
    // Copied into the map first and moved into the pending changes second; the other way round the
    // map would get an emptied text. A repeated Set replaces the key's pending entry, so ten
    // changes to one key count and are written as one.
    _values.insert_or_assign(std::string(key), value);
    _pending.insert_or_assign(std::string(key), std::move(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::optional<StoreValueType> SettingsStore::TypeOf(std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second.type;
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
    // Recorded even when the key is not held now: the file may still hold a row the store skipped.
    _pending.insert_or_assign(std::string(key), std::nullopt);
}

bool SettingsStore::ReleaseFlushes() {
    const bool asked = _flushAskedWhileHolding;
    // Both flags are cleared before Flush is called, which would otherwise see the hold and refuse
    // again. When no flush was asked for, the result is true even if changes are still pending.
    _holding = false;
    _flushAskedWhileHolding = false;
    return !asked || Flush();
}

bool SettingsStore::Flush() {
    // Tested before the backing, so even the store for tests returns false during a hold.
    if (_holding) {
        _flushAskedWhileHolding = true;
        return false;
    }
    switch (_backing) {
        case Backing::Memory:
            // Dropping the changes makes the pending count return to zero as it does after a real
            // save. The fallback stores below keep theirs.
            _pending.clear();
            return true;
        case Backing::FallbackMemory:
        case Backing::ReadOnlyFile:
            return false;
        case Backing::File:
            break;
    }
    // With nothing to write, the file is not checked and the listener is not called.
    if (_pending.empty()) {
        return true;
    }
    // Has to come before the write: on systems where an open file can be deleted or renamed,
    // writing through the old connection can still succeed although no later start would find the
    // data.
    if (const std::optional<std::string> gone = StoreDatabase::CheckStillInPlace(_database, _filePath)) {
        // Whatever is written now would be answered as saved and be lost: the store keeps its
        // values in memory from here on, and says so once.
        _log.Error(
            fmt::format("The settings file {} {}, so the changes made now will not persist this session.",
                        _filePath.string(), *gone));
        StoreDatabase::Close(_database);
        _database = nullptr;
        // Later flushes now stop at the switch above, without touching the closed connection or
        // logging again.
        _backing = Backing::FallbackMemory;
        return false;
    }
    // A failed write is rolled back, so the file keeps its previous state and the whole pending
    // set can be written again next time.
    if (const std::optional<std::string> failure = StoreDatabase::WriteChanges(_database, _pending)) {
        _log.Error(fmt::format("The settings could not be saved to {} ({}); the next save tries again.",
                               _filePath.string(), *failure));
        return false;
    }
    // Cleared before the listener runs, so the listener sees no pending changes and any setting it
    // makes itself stays pending for the next flush.
    _pending.clear();
    if (_flushListener) {
        _flushListener();
    }
    return true;
}

}  // namespace Tollmere::Platform
