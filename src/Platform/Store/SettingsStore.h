#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Services/Log.h"

struct sqlite3;

namespace Tollmere::Platform {

enum class StoreValueType { Int, Float, Text };

// "int", "float" or "text": the names the store file and the driver use.
const char* StoreValueTypeName(StoreValueType type);
std::optional<StoreValueType> ParseStoreValueType(std::string_view name);

struct StoreValue {
    StoreValueType type = StoreValueType::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string textValue;
};

// The saved settings: a SQLite file `settings.db` in the data directory with an in-memory copy.
// Reads and Sets touch only the copy; Flush writes every change since the last Flush in one
// transaction, so the file always holds one complete flushed state. Dropping the store without a
// Flush drops the changes: the game flushes at known points (quitting, the driver's store_set).
//
// A bad file never stops the game: it is moved aside and the game starts with fresh settings. A
// data directory that cannot be used leaves the store in memory for the session.
class SettingsStore {
public:
    using Values = std::map<std::string, StoreValue, std::less<>>;

    static constexpr const char* kFileName = "settings.db";

    // Never throws. Problems go to the log as full sentences.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDirectory, Log& log);
    // Nothing is persisted, and Flush succeeds: for tests and tools.
    static std::unique_ptr<SettingsStore> InMemory(Log& log);

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    // For a value the game counts or indexes with: a saved value outside [minimum, maximum]
    // (a hand-edited or foreign file) is clamped to it, with a log line, so that no arithmetic
    // on it can overflow. The default is not clamped.
    int GetIntInRange(std::string_view key, int defaultValue, int minimum, int maximum) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    // A NaN cannot be stored (the file would read it back as no value), so it is refused.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    std::optional<StoreValueType> TypeOf(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // False, with a log line, when the changes could not be written; they stay pending and the
    // next Flush tries again. A store that fell back to memory (or to a file it can only read)
    // returns false without logging: the log said once, when it opened, that progress will not
    // be kept.
    [[nodiscard]] bool Flush();
    // From HoldFlushes to ReleaseFlushes a Flush writes nothing and returns false without a log
    // line: the changes stay pending, and the release writes them in one transaction if a Flush
    // was asked for meanwhile (its result is the release's). For the saves of a scene's first
    // frame, which only record what it made of the saved values on opening, as the next start
    // would make them again from the file as it stands: the window shows that frame first and
    // writes them just after.
    void HoldFlushes() { _holding = true; }
    [[nodiscard]] bool ReleaseFlushes();
    // Called after each Flush that wrote changes to the file: a browser page copies the file to
    // its lasting storage then. One listener; an empty one removes it.
    void SetFlushListener(std::function<void()> listener) { _flushListener = std::move(listener); }

    // Changes made since the last successful Flush.
    std::size_t PendingChangeCount() const { return _pending.size(); }

    // Every key the store holds, for the automation driver's listing.
    Values All() const { return _values; }
    // False when running without a file it can write.
    bool IsPersistent() const { return _database != nullptr; }
    // True when changes cannot reach any file this session (not for the test store, which
    // keeps nothing on purpose).
    bool KeepsChangesInMemoryOnly() const {
        return _backing == Backing::FallbackMemory || _backing == Backing::ReadOnlyFile;
    }
    // The file this store reads and writes; empty when not persistent.
    const std::filesystem::path& FilePath() const { return _filePath; }

private:
    // FallbackMemory: no file could be used. ReadOnlyFile: the saved values were read from a
    // file that cannot be written; changes stay in memory.
    enum class Backing { Memory, File, FallbackMemory, ReadOnlyFile };

    SettingsStore(Log& log, Backing backing);

    static std::unique_ptr<SettingsStore> InMemoryFallback(Log& log);
    // What is left when the file cannot be opened for writing: its values, read without
    // changing it, else nothing. `why` is the sentence's start, naming the file and the fault.
    static std::unique_ptr<SettingsStore> ReadOnlyFallback(const std::filesystem::path& file,
                                                           const std::string& why, Log& log);
    // Moves a `-wal` that is not a write-ahead log aside, with a log line; returns where it went.
    static std::optional<std::filesystem::path> SetAsideBadLog(const std::filesystem::path& file, Log& log);
    // Keeps a copy of a `-wal` that holds commits SQLite will drop, with a log line.
    static void KeepCopyOfDamagedLog(const std::filesystem::path& file, Log& log);
    void Set(std::string_view key, StoreValue value);
    bool WriteChanges();

    Log& _log;
    Backing _backing;
    sqlite3* _database = nullptr;
    std::filesystem::path _filePath;
    Values _values;
    // Keys changed since the last successful Flush; no value means the key was deleted.
    std::map<std::string, std::optional<StoreValue>, std::less<>> _pending;
    std::function<void()> _flushListener;
    bool _holding = false;
    bool _flushAskedWhileHolding = false;
};

}  // namespace Tollmere::Platform
