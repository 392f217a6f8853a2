#include "Platform/Store/StoreDatabase.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <string_view>
#include <vector>

#include <fmt/format.h>

// The file holds one table:
//
//   settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL,
//            int_value INTEGER, real_value, text_value TEXT)
//
// `type` is "int", "float" or "text" (readable when someone opens the file by hand) and names the
// one value column that is used; the other two are NULL. real_value has no declared type on
// purpose: a REAL column stores whole numbers as integers, which turns -0.0 into 0, while a column
// without affinity keeps the double, and a double holds any float exactly.
//
// The journal is a write-ahead log with synchronous=FULL: a commit is on disk when Flush returns,
// and a process killed at any moment leaves either the previous or the new state, never a mix.

namespace Tollmere::Platform::StoreDatabase {
namespace {

// Another copy of the game on the same data directory holds its lock only for a flush, so a few
// seconds is plenty; the retries cover the cases where SQLite returns busy without waiting (a read
// transaction that would have to be upgraded).
constexpr int kBusyTimeoutMilliseconds = 3000;
constexpr int kBusyAttempts = 3;

bool IsBusy(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

class Statement {
public:
    Statement(sqlite3* database, const char* sql) {
        _prepareResult = sqlite3_prepare_v2(database, sql, -1, &_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int PrepareResult() const { return _prepareResult; }
    sqlite3_stmt* Get() const { return _statement; }

private:
    sqlite3_stmt* _statement = nullptr;
    int _prepareResult = SQLITE_OK;
};

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) {
        return {};
    }
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// A path as a URI's path: the characters that a URI gives a meaning are escaped.
std::string UriPath(const std::filesystem::path& file) {
    std::string escaped;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    for (const char c : (error ? file : absolute).string()) {
        if (c == '%' || c == '?' || c == '#') {
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

OpenStatus Classify(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenStatus::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_ERROR:  // a table of that name with other columns
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return OpenStatus::Unusable;
        default:
            return OpenStatus::Unavailable;
    }
}

int CheckIntegrity(sqlite3* database, std::string& problem) {
    Statement check(database, "PRAGMA integrity_check");
    if (check.PrepareResult() != SQLITE_OK) {
        return check.PrepareResult();
    }
    int resultCode = SQLITE_OK;
    bool first = true;
    while ((resultCode = sqlite3_step(check.Get())) == SQLITE_ROW) {
        const std::string line = ColumnText(check.Get(), 0);
        if (first && line != "ok") {
            problem = line;
        }
        first = false;
    }
    if (resultCode != SQLITE_DONE) {
        return resultCode;
    }
    return problem.empty() ? SQLITE_OK : SQLITE_CORRUPT;
}

int Execute(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
}

int Prepare(sqlite3* database) {
    // The result row of journal_mode is the mode in force; a file system without shared memory
    // keeps the rollback journal, which is just as safe, only slower.
    int resultCode = Execute(database, "PRAGMA journal_mode=WAL");
    if (resultCode == SQLITE_OK) {
        resultCode = Execute(database, "PRAGMA synchronous=FULL");
    }
    if (resultCode == SQLITE_OK) {
        resultCode =
            Execute(database,
                    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                    "NULL, int_value INTEGER, real_value, text_value TEXT)");
    }
    return resultCode;
}

// Empty when the row holds a value of its type, else what is wrong with it.
std::optional<StoreValue> DecodeRow(sqlite3_stmt* row, std::string& problem) {
    const std::string typeName = ColumnText(row, 1);
    const std::optional<StoreValueType> type =
        sqlite3_column_type(row, 1) == SQLITE_TEXT ? ParseStoreValueType(typeName) : std::nullopt;
    if (!type) {
        problem = sqlite3_column_type(row, 1) == SQLITE_NULL
                      ? "has no type"
                      : fmt::format("has the unknown type \"{}\"", typeName);
        return std::nullopt;
    }
    StoreValue value;
    value.type = *type;
    switch (*type) {
        case StoreValueType::Int: {
            if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) {
                problem = "is an int but holds no whole number";
                return std::nullopt;
            }
            const sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                problem = fmt::format("holds {}, which is too large for an int", number);
                return std::nullopt;
            }
            value.intValue = static_cast<int>(number);
            return value;
        }
        case StoreValueType::Float: {
            const int columnType = sqlite3_column_type(row, 3);
            if (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER) {
                problem = "is a float but holds no number";
                return std::nullopt;
            }
            const double number = sqlite3_column_double(row, 3);
            // Converting a finite double beyond the float range is undefined behaviour.
            if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
                problem = fmt::format("holds {}, which is too large for a float", number);
                return std::nullopt;
            }
            value.floatValue = static_cast<float>(number);
            return value;
        }
        case StoreValueType::Text:
            if (sqlite3_column_type(row, 4) != SQLITE_TEXT) {
                problem = "is a text but holds no text";
                return std::nullopt;
            }
            value.textValue = ColumnText(row, 4);
            return value;
    }
    problem = "has an unknown type";
    return std::nullopt;
}

// Asks SQLite itself, not the text of sqlite_master: a file edited by hand may spell a table's
// type "tabLe", which SQLite still takes for a table (and writes into) while a query for 'table'
// would not find it, so that every save would go where no start reads it.
int HasSettingsTable(sqlite3* database, bool& found) {
    const int resultCode = sqlite3_table_column_metadata(database, "main", "settings", nullptr, nullptr,
                                                         nullptr, nullptr, nullptr, nullptr);
    found = resultCode == SQLITE_OK;
    return resultCode == SQLITE_OK || resultCode == SQLITE_ERROR ? SQLITE_OK : resultCode;
}

int LoadRows(sqlite3* database, const std::filesystem::path& file, Log& log, SettingsStore::Values& values) {
    values.clear();
    bool hasTable = false;
    const int tableResult = HasSettingsTable(database, hasTable);
    if (tableResult != SQLITE_OK || !hasTable) {
        return tableResult;
    }
    Statement select(database, "SELECT key, type, int_value, real_value, text_value FROM settings");
    if (select.PrepareResult() != SQLITE_OK) {
        return select.PrepareResult();
    }
    int resultCode = SQLITE_OK;
    while ((resultCode = sqlite3_step(select.Get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.Get(), 0) != SQLITE_TEXT) {
            log.Write(
                fmt::format("A saved setting in {} has no text key, so it was skipped.", file.string()));
            continue;
        }
        const std::string key = ColumnText(select.Get(), 0);
        std::string problem;
        std::optional<StoreValue> value = DecodeRow(select.Get(), problem);
        if (!value) {
            log.Write(fmt::format("The saved setting \"{}\" in {} {}, so it was skipped.", key, file.string(),
                                  problem));
            continue;
        }
        values.insert_or_assign(key, std::move(*value));
    }
    return resultCode == SQLITE_DONE ? SQLITE_OK : resultCode;
}

// Runs a step again while another connection keeps the file busy; each try already waited the
// busy timeout.
template <typename Step>
int WithRetry(Step&& step) {
    int resultCode = SQLITE_OK;
    for (int attempt = 0; attempt < kBusyAttempts; ++attempt) {
        resultCode = step();
        if (!IsBusy(resultCode)) {
            break;
        }
    }
    return resultCode;
}

int Bind(sqlite3_stmt* statement, const std::string& key, const StoreValue& value) {
    int resultCode = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (resultCode == SQLITE_OK) {
        resultCode = sqlite3_bind_text(statement, 2, StoreValueTypeName(value.type), -1, SQLITE_STATIC);
    }
    if (resultCode != SQLITE_OK) {
        return resultCode;
    }
    switch (value.type) {
        case StoreValueType::Int:
            return sqlite3_bind_int(statement, 3, value.intValue);
        case StoreValueType::Float:
            return sqlite3_bind_double(statement, 4, value.floatValue);
        case StoreValueType::Text:
            return sqlite3_bind_text(statement, 5, value.textValue.data(),
                                     static_cast<int>(value.textValue.size()), SQLITE_STATIC);
    }
    return SQLITE_MISUSE;
}

int StepOnce(sqlite3_stmt* statement) {
    const int resultCode = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return resultCode == SQLITE_DONE ? SQLITE_OK : resultCode;
}

int WriteOnce(sqlite3* database, const Changes& changes) {
    // IMMEDIATE takes the write lock at the start, so a busy file is found (and waited for) before
    // anything is written rather than at the commit.
    int resultCode = Execute(database, "BEGIN IMMEDIATE");
    if (resultCode != SQLITE_OK) {
        return resultCode;
    }
    // Delete and insert rather than an upsert, so that a table edited by hand without its key
    // constraint still ends with exactly one row per key.
    Statement remove(database, "DELETE FROM settings WHERE key = ?1");
    Statement insert(
        database,
        "INSERT INTO settings(key, type, int_value, real_value, text_value) VALUES(?1, ?2, ?3, ?4, ?5)");
    if (remove.PrepareResult() != SQLITE_OK) {
        return remove.PrepareResult();
    }
    if (insert.PrepareResult() != SQLITE_OK) {
        return insert.PrepareResult();
    }
    for (const auto& [key, value] : changes) {
        resultCode =
            sqlite3_bind_text(remove.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (resultCode == SQLITE_OK) {
            resultCode = StepOnce(remove.Get());
        }
        if (resultCode == SQLITE_OK && value) {
            resultCode = Bind(insert.Get(), key, *value);
            if (resultCode == SQLITE_OK) {
                resultCode = StepOnce(insert.Get());
            }
        }
        if (resultCode != SQLITE_OK) {
            return resultCode;
        }
    }
    return Execute(database, "COMMIT");
}

}  // namespace

OpenResult OpenAndLoad(const std::filesystem::path& file, Log& log) {
    OpenResult result;
    sqlite3* database = nullptr;
    int resultCode =
        sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Until the file has proven to be ours it is only read: a bad file is moved aside exactly as it
    // was found. Closing normally would checkpoint or delete its write-ahead log, so that is off
    // until then too.
    if (resultCode == SQLITE_OK) {
        sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);
        resultCode = sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    if (resultCode == SQLITE_OK) {
        resultCode = WithRetry([&] { return CheckIntegrity(database, result.reason); });
    }
    if (resultCode == SQLITE_OK) {
        resultCode = WithRetry([&] { return LoadRows(database, file, log, result.values); });
    }
    if (resultCode == SQLITE_OK) {
        resultCode = WithRetry([&] { return Prepare(database); });
    }
    // The table written to must be the one read: a view or anything else of that name is not ours.
    if (bool found = false; resultCode == SQLITE_OK) {
        resultCode = HasSettingsTable(database, found);
        if (resultCode == SQLITE_OK && !found) {
            result.reason = "its \"settings\" is not a table";
            resultCode = SQLITE_ERROR;
        }
    }
    if (resultCode == SQLITE_OK) {
        resultCode = sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    if (resultCode == SQLITE_OK) {
        result.status = OpenStatus::Opened;
        result.database = database;
        return result;
    }

    if (result.reason.empty()) {
        result.reason = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(resultCode);
    }
    sqlite3_close(database);
    result.status = Classify(resultCode);
    std::error_code error;
    if (result.status == OpenStatus::Unusable && !std::filesystem::exists(file, error)) {
        // Nothing there to move aside: the directory refused the new file.
        result.status = OpenStatus::Unavailable;
    }
    result.values.clear();
    return result;
}

OpenResult LoadReadOnly(const std::filesystem::path& file, Log& log) {
    OpenResult result;
    // "mode=ro" still shares the write-ahead log with a writer; a read-only directory cannot
    // hold its shared-memory file, and then only reading the main file as it stands works. A
    // cleanly closed store keeps nothing in its log, so that loses nothing.
    int resultCode = SQLITE_CANTOPEN;
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        result.reason.clear();
        sqlite3* database = nullptr;
        const std::string uri = "file:" + UriPath(file) + query;
        resultCode = sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (resultCode == SQLITE_OK) {
            sqlite3_busy_timeout(database, kBusyTimeoutMilliseconds);
            resultCode = WithRetry([&] { return CheckIntegrity(database, result.reason); });
        }
        if (resultCode == SQLITE_OK) {
            resultCode = WithRetry([&] { return LoadRows(database, file, log, result.values); });
        }
        if (resultCode != SQLITE_OK && result.reason.empty()) {
            result.reason = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(resultCode);
        }
        sqlite3_close(database);
        if (resultCode == SQLITE_OK) {
            result.status = OpenStatus::Opened;
            return result;
        }
    }
    result.status = Classify(resultCode);
    result.values.clear();
    return result;
}

std::optional<std::string> CheckWriteAheadLog(const std::filesystem::path& log) {
    std::error_code error;
    const auto size = std::filesystem::file_size(log, error);
    if (error || size == 0) {
        return std::nullopt;  // absent, or emptied by the last checkpoint
    }
    // The header: magic, format version, page size, checkpoint count, two salts, and a checksum
    // of the first 24 bytes, all big-endian 32-bit words.
    constexpr std::size_t kHeaderBytes = 32;
    if (size < kHeaderBytes) {
        return fmt::format("it holds {} bytes, less than a log's header", size);
    }
    std::ifstream stream(log, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> header{};
    if (!stream.read(reinterpret_cast<char*>(header.data()), kHeaderBytes)) {
        return "it cannot be read";
    }
    const auto word = [&](std::size_t index) {
        const unsigned char* at = header.data() + 4 * index;
        return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
               std::uint32_t{at[3]};
    };
    const std::uint32_t magic = word(0);
    if (magic != 0x377f0682u && magic != 0x377f0683u) {
        return "it does not start as a write-ahead log";
    }
    // The checksum runs over the words in the byte order the magic names.
    const bool bigEndian = magic == 0x377f0683u;
    const auto checksumWord = [&](std::size_t index) {
        const std::uint32_t big = word(index);
        return bigEndian
                   ? big
                   : ((big & 0xffu) << 24) | ((big & 0xff00u) << 8) | ((big >> 8) & 0xff00u) | (big >> 24);
    };
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    for (std::size_t index = 0; index < 6; index += 2) {
        first += checksumWord(index) + second;
        second += checksumWord(index + 1) + first;
    }
    if (word(1) != 3007000u || first != word(6) || second != word(7)) {
        return "its header is damaged";
    }
    return std::nullopt;
}

std::optional<std::string> FindLostCommits(const std::filesystem::path& log) {
    constexpr std::size_t kHeaderBytes = 32;
    constexpr std::size_t kFrameHeaderBytes = 24;
    if (CheckWriteAheadLog(log)) {
        return std::nullopt;  // a bad header is dealt with on its own
    }
    std::ifstream stream(log, std::ios::binary);
    std::vector<unsigned char> header(kHeaderBytes);
    if (!stream.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(kHeaderBytes))) {
        return std::nullopt;  // absent or empty
    }
    const auto big = [](const unsigned char* at) {
        return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) |
               std::uint32_t{at[3]};
    };
    const bool bigEndian = big(header.data()) == 0x377f0683u;
    const std::uint32_t pageSize = big(header.data() + 8);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) {
        return std::nullopt;  // SQLite takes nothing of such a log, and it never wrote one
    }
    const std::uint32_t salt[2] = {big(header.data() + 16), big(header.data() + 20)};
    std::uint32_t sums[2] = {big(header.data() + 24), big(header.data() + 28)};
    // SQLite's frame checksum: pairs of words in the log's byte order, each sum feeding the other.
    const auto addToSums = [&](const unsigned char* bytes, std::size_t count) {
        for (std::size_t i = 0; i + 8 <= count; i += 8) {
            std::uint32_t first = big(bytes + i);
            std::uint32_t second = big(bytes + i + 4);
            if (!bigEndian) {
                first = __builtin_bswap32(first);
                second = __builtin_bswap32(second);
            }
            sums[0] += first + sums[1];
            sums[1] += second + sums[0];
        }
    };
    std::vector<unsigned char> frame(kFrameHeaderBytes + pageSize);
    std::size_t index = 0;
    std::size_t firstBad = 0;  // counted from 1; 0 while every frame is good
    std::size_t lostCommits = 0;
    while (stream.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()))) {
        ++index;
        const bool ours = big(frame.data() + 8) == salt[0] && big(frame.data() + 12) == salt[1];
        const bool commit = big(frame.data() + 4) != 0;
        if (firstBad == 0) {
            addToSums(frame.data(), 8);
            addToSums(frame.data() + kFrameHeaderBytes, pageSize);
            const bool good = ours && big(frame.data()) != 0 && sums[0] == big(frame.data() + 16) &&
                              sums[1] == big(frame.data() + 20);
            if (!good) {
                firstBad = index;
            }
        } else if (ours && commit) {
            ++lostCommits;
        }
    }
    if (lostCommits == 0) {
        return std::nullopt;
    }
    return fmt::format("frame {} is damaged, and the {} saved change{} after it cannot be read", firstBad,
                       lostCommits, lostCommits == 1 ? "" : "s");
}

std::optional<std::string> WriteChanges(sqlite3* database, const Changes& changes) {
    int resultCode = SQLITE_OK;
    std::string reason;
    for (int attempt = 0; attempt < kBusyAttempts; ++attempt) {
        resultCode = WriteOnce(database, changes);
        if (resultCode == SQLITE_OK) {
            return std::nullopt;
        }
        reason = sqlite3_errmsg(database);
        if (sqlite3_get_autocommit(database) == 0) {
            Execute(database, "ROLLBACK");
        }
        if (!IsBusy(resultCode)) {
            break;
        }
    }
    return reason;
}

std::optional<std::string> CheckStillInPlace(sqlite3* database, const std::filesystem::path& file) {
    int moved = 0;
    if (sqlite3_file_control(database, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0) {
        return "was deleted or moved (or its folder renamed) while the game ran";
    }
    // The first sixteen bytes of every database file.
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    std::array<char, kMagic.size()> header{};
    std::ifstream stream(file, std::ios::binary);
    if (!stream.read(header.data(), header.size()) ||
        std::string_view(header.data(), header.size()) != kMagic) {
        return "was overwritten while the game ran (it no longer starts as a settings file)";
    }
    return std::nullopt;
}

void Close(sqlite3* database) {
    sqlite3_close(database);
}

}  // namespace Tollmere::Platform::StoreDatabase
