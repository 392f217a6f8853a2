/*
 * Checks the SQLite-backed settings store on real files: values across reopens, flushing, damaged
 * or foreign files, a read-only folder, other writers and killed processes. Most tests change a
 * store, flush it, open the file again and compare, because an unflushed change lives only in
 * memory. RawConnection reaches the same file around the store. The log is part of what is
 * checked: faults have to be named in it, and sound files must add no complaint. Forked children
 * leave through _exit and report by exit code or pipe, since a failed expectation inside them
 * would not reach the parent.
 */
#include "Platform/Store/SettingsStore.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <latch>
#include <limits>
#include <thread>
#include <vector>

#include <fmt/format.h>

namespace Tollmere::Platform {
namespace {

namespace fs = std::filesystem;

// A new folder for one test, removed with its contents when the fixture is destroyed.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the path
        // is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "tollmere-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        }
        _path = pattern;
    }
    ~TemporaryDirectory() {
        // Failure is reported through the code and not by an exception, which must not leave a
        // destructor.
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// Binary mode keeps the bytes exact, as damaged files are compared byte for byte. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes are in the file before the
// caller opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << bytes;
}

// Plain SQLite on the store's file, standing in for a hand edit or another copy of the game.
class RawConnection {
public:
    explicit RawConnection(const fs::path& file) {
        // SQLite creates a database that is missing, which the tests that build a file without the
        // store rely on.
        EXPECT_EQ(sqlite3_open(file.c_str(), &_database), SQLITE_OK);
    }
    ~RawConnection() { sqlite3_close(_database); }
    // Two copies would close the same handle twice.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void Execute(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(_database, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error != nullptr ? error : "");
        // SQLite allocated the message, so it has to be freed by SQLite; null is accepted, and the
        // success path needs no test.
        sqlite3_free(error);
    }
    // Gives the first column of the first row, or -1 without a row, which a COUNT(*) cannot
    // return.
    int Count(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_database, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    }

private:
    sqlite3* _database = nullptr;
};

// Compares only the field that the type selects. Floats are compared by their bits, because ==
// takes 0.0f and -0.0f for equal and would miss a lost sign.
bool SameValue(const StoreValue& left, const StoreValue& right) {
    if (left.type != right.type) {
        return false;
    }
    switch (left.type) {
        case StoreValueType::Int:
            return left.intValue == right.intValue;
        case StoreValueType::Float:
            return std::bit_cast<std::uint32_t>(left.floatValue) ==
                   std::bit_cast<std::uint32_t>(right.floatValue);
        case StoreValueType::Text:
            return left.textValue == right.textValue;
    }
    return false;
}

// Picks the setter by the value's type, so that a table of mixed values can be stored in one loop.
void Put(SettingsStore& store, const std::string& key, const StoreValue& value) {
    switch (value.type) {
        case StoreValueType::Int:
            store.SetInt(key, value.intValue);
            break;
        case StoreValueType::Float:
            store.SetFloat(key, value.floatValue);
            break;
        case StoreValueType::Text:
            store.SetString(key, value.textValue);
            break;
    }
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // One level below the temporary folder and not there at first, so Open has to create it; tests
    // that put a file there beforehand create it themselves.
    fs::path DataDirectory() const { return _directory.Path() / "data"; }
    const fs::path& RootDirectory() const { return _directory.Path(); }
    fs::path StoreFile() const { return DataDirectory() / SettingsStore::kFileName; }
    std::unique_ptr<SettingsStore> Open() { return SettingsStore::Open(DataDirectory(), log); }

    // The moved-aside stores themselves, without their companion files.
    std::vector<fs::path> MovedAsideFiles() const {
        std::vector<fs::path> moved;
        for (const fs::directory_entry& entry : fs::directory_iterator(DataDirectory())) {
            const std::string name = entry.path().filename().string();
            const bool companion =
                name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            // Companions are passed over so that one moved store counts once, even if its log
            // moved along with it.
            if (name.starts_with("settings.db.corrupt-") && !companion) {
                moved.push_back(entry.path());
            }
        }
        // A directory is listed in no particular order, so sorting makes the result repeatable.
        std::sort(moved.begin(), moved.end());
        return moved;
    }

    // Shared by the stores a test opens through the fixture; a test interested only in later lines
    // notes NextIndex first.
    Log log;

private:
    TemporaryDirectory _directory;
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopenBitForBitWithTheirTypes) {
    // Chosen for what a careless round trip would lose: the limits of int, the sign of zero, a
    // denormal, infinity, a zero byte inside text, an empty key and keys beyond ASCII.
    const std::vector<std::pair<std::string, StoreValue>> cases = {
        {"zero", {StoreValueType::Int, 0}},
        {"lowest int", {StoreValueType::Int, std::numeric_limits<int>::min()}},
        {"highest int", {StoreValueType::Int, std::numeric_limits<int>::max()}},
        {"negative zero", {StoreValueType::Float, 0, -0.0f}},
        {"tiny float", {StoreValueType::Float, 0, std::numeric_limits<float>::denorm_min()}},
        {"third", {StoreValueType::Float, 0, 1.0f / 3.0f}},
        {"largest float", {StoreValueType::Float, 0, std::numeric_limits<float>::max()}},
        {"infinity", {StoreValueType::Float, 0, -std::numeric_limits<float>::infinity()}},
        {"empty text", {StoreValueType::Text, 0, 0, ""}},
        {"unicode text", {StoreValueType::Text, 0, 0, "Grüße, 駅 🚂"}},
        {"text with a zero byte", {StoreValueType::Text, 0, 0, std::string("a\0b", 3)}},
        {"", {StoreValueType::Int, 42}},
        {"ключ", {StoreValueType::Text, 0, 0, "value"}},
    };
    {
        // The scope closes this store before the file is opened again, so the values compared
        // below can come only from the file.
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        for (const auto& [key, value] : cases) {
            Put(*store, key, value);
        }
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = Open();
    const SettingsStore::Values all = reopened->All();
    ASSERT_EQ(all.size(), cases.size());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(all.contains(key));
        EXPECT_TRUE(SameValue(all.at(key), value));
        EXPECT_EQ(reopened->TypeOf(key), value.type);
    }
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_EQ(log.NextIndex(), 0u) << log.LinesSince(0).front().text;
}

TEST_F(SettingsStoreTest, OnlyFlushedChangesReachTheFile) {
    {
        auto store = Open();
        store->SetInt("kept", 1);
        ASSERT_TRUE(store->Flush());
        // Replaces the flushed value in memory only. Closing the store does not write it, so the
        // reopened one reads 1.
        store->SetInt("kept", 2);
        store->SetInt("never flushed", 3);
        EXPECT_EQ(store->GetInt("kept"), 2);
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("kept"), 1);
    EXPECT_FALSE(reopened->HasKey("never flushed"));
}

TEST_F(SettingsStoreTest, FlushesAskedForWhileHeldAreWrittenTogetherByTheReleaseAndOnlyThen) {
    auto store = Open();
    // While held, Flush only records the request and answers false. The release then writes all
    // that is pending, including the money set after the request.
    store->HoldFlushes();
    store->SetInt("lives", 4);
    EXPECT_FALSE(store->Flush()) << "held: not written";
    store->SetInt("money", 80);
    // A second store on the same file shows what is on disk, where the first would answer from
    // memory.
    EXPECT_FALSE(Open()->HasKey("lives"));
    EXPECT_TRUE(store->ReleaseFlushes());
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("lives"), 4);
    EXPECT_EQ(reopened->GetInt("money"), 80) << "one transaction of everything pending";

    // A hold in which nobody asked for a flush writes nothing at its release.
    store->HoldFlushes();
    store->SetInt("money", 90);
    // True here means that nothing failed, not that something was written: the file still has 80
    // and the change to 90 stays pending.
    EXPECT_TRUE(store->ReleaseFlushes());
    EXPECT_EQ(Open()->GetInt("money"), 80);
    EXPECT_EQ(store->PendingChangeCount(), 1u);
}

TEST_F(SettingsStoreTest, TheFlushListenerHearsEachFlushThatWroteTheFileAfterItIsOnDisk) {
    auto store = Open();
    int heard = 0;
    int onDiskWhenHeard = -1;
    // Opening the file from inside the listener shows that the write is finished by the time it is
    // called; -1 would mean that the key was not there yet.
    store->SetFlushListener([&] {
        ++heard;
        onDiskWhenHeard = Open()->GetInt("money", -1);
    });
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(heard, 0) << "nothing was pending, nothing was written";
    store->SetInt("money", 120);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(onDiskWhenHeard, 120);
    store->SetInt("money", 150);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(onDiskWhenHeard, 150);
}

TEST_F(SettingsStoreTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    auto store = Open();
    store->SetInt("int", 7);
    store->SetFloat("float", 7.0f);
    store->SetString("text", "7");
    // Changes its type before the flush, so the file may hold only the later text and no trace of
    // the number.
    store->SetInt("changed", 1);
    store->SetString("changed", "now text");
    ASSERT_TRUE(store->Flush());
    // The new store is opened before the old one is closed, since the right side is evaluated
    // first; the reads below then use values loaded from the file.
    store = Open();

    struct Expected {
        const char* key;
        std::optional<StoreValueType> type;
        const char* text;
    };
    for (const Expected& expected :
         {Expected{"int", StoreValueType::Int, ""}, Expected{"float", StoreValueType::Float, ""},
          Expected{"text", StoreValueType::Text, "7"}, Expected{"changed", StoreValueType::Text, "now text"},
          Expected{"missing", std::nullopt, ""}}) {
        SCOPED_TRACE(expected.key);
        EXPECT_EQ(store->TypeOf(expected.key), expected.type);
        // No conversion takes place: the text "7" and the float 7.0 both give -1 when read as an
        // int.
        EXPECT_EQ(store->GetInt(expected.key, -1), expected.type == StoreValueType::Int ? 7 : -1);
        EXPECT_EQ(store->GetFloat(expected.key, -1.5f),
                  expected.type == StoreValueType::Float ? 7.0f : -1.5f);
        EXPECT_EQ(store->GetString(expected.key, "default"),
                  expected.type == StoreValueType::Text ? expected.text : "default");
    }
}

TEST_F(SettingsStoreTest, DeletedKeysStayDeletedAfterAReopen) {
    {
        auto store = Open();
        store->SetInt("deleted", 1);
        store->SetInt("kept", 2);
        store->SetInt("deleted then set again", 3);
        ASSERT_TRUE(store->Flush());

        // The first flush has put these keys on disk, so deleting them has to remove rows and not
        // just forget pending changes.
        store->DeleteKey("deleted");
        store->DeleteKey("deleted then set again");
        store->SetInt("deleted then set again", 4);
        // This key never reached the file; set and deleted between two flushes, it must leave no
        // row behind.
        store->SetInt("set then deleted", 5);
        store->DeleteKey("set then deleted");
        EXPECT_FALSE(store->HasKey("deleted"));
        ASSERT_TRUE(store->Flush());
    }
    auto reopened = Open();
    EXPECT_FALSE(reopened->HasKey("deleted"));
    EXPECT_FALSE(reopened->HasKey("set then deleted"));
    EXPECT_EQ(reopened->GetInt("kept"), 2);
    EXPECT_EQ(reopened->GetInt("deleted then set again"), 4);
    EXPECT_EQ(reopened->All().size(), 2u);
}

TEST_F(SettingsStoreTest, ANaNIsRefusedWithALogLineAndTheOldValueStays) {
    auto store = SettingsStore::InMemory(log);
    store->SetFloat("speed", 2.0f);
    // A NaN is turned away by the setter, so the 2.0 set before it remains.
    store->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->GetFloat("speed"), 2.0f);
    EXPECT_TRUE(log.Contains("\"speed\""));
    // A store made in memory on purpose answers true here although it is not persistent, unlike
    // one whose file could not be opened.
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->IsPersistent());
}

TEST_F(SettingsStoreTest, UnreadableRowsAreSkippedWithALogLineAndLeftInTheFile) {
    {
        auto store = Open();
        store->SetInt("good", 1);
        ASSERT_TRUE(store->Flush());
    }
    // Each row has one fault in its type or value. For the ranges, 1099511627776 is 2 to the power
    // of 40, beyond a 32-bit int, and 1e300 is beyond a float.
    const std::vector<std::string> badRows = {
        "('unknown type', 'banana', 1, NULL, NULL)",
        "('int without a number', 'int', NULL, NULL, NULL)",
        "('int holding text', 'int', 'many', NULL, NULL)",
        "('int too large', 'int', 1099511627776, NULL, NULL)",
        "('float without a number', 'float', NULL, NULL, NULL)",
        "('float too large', 'float', NULL, 1e300, NULL)",
        "('text holding bytes', 'text', NULL, NULL, x'00ff')",
        "('type as a number', 2, NULL, NULL, 'x')",
    };
    {
        RawConnection raw(StoreFile());
        for (const std::string& row : badRows) {
            raw.Execute("INSERT INTO settings(key, type, int_value, real_value, text_value) VALUES " + row);
        }
        // A key stored as bytes cannot be quoted in the log as the others are, so it is inserted
        // apart and has a message of its own.
        raw.Execute("INSERT INTO settings(key, type, int_value) VALUES (x'01', 'int', 5)");
    }

    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->All().size(), 1u);
    EXPECT_EQ(store->GetInt("good"), 1);
    for (const std::string& row : badRows) {
        // Cuts the key out of the SQL text: it starts at position 2, after the bracket and the
        // quote, and runs to the next quote.
        const std::string key = row.substr(2, row.find('\'', 2) - 2);
        EXPECT_TRUE(log.Contains("\"" + key + "\"")) << key;
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
    EXPECT_TRUE(log.Contains("no text key"));
    EXPECT_TRUE(MovedAsideFiles().empty());

    store->SetInt("another", 2);
    ASSERT_TRUE(store->Flush());
    store.reset();
    RawConnection raw(StoreFile());
    // Eight bad rows, the one with a byte key, "good" and "another" make 11: a flush touches only
    // changed keys and leaves rows it could not read.
    EXPECT_EQ(raw.Count("SELECT COUNT(*) FROM settings"), static_cast<int>(badRows.size()) + 3);
}

struct BadFileCase {
    const char* name;
    // Leaves an unusable store at the path.
    void (*make)(const fs::path& file);
};

// gtest finds this overload through the type's namespace and prints the name instead of the
// struct's bytes.
void PrintTo(const BadFileCase& badFile, std::ostream* stream) {
    *stream << badFile.name;
}

// A fixed formula and not random numbers, so each run meets the same 3000 bytes. The first is 0,
// where a SQLite file starts with the letter S.
void MakeGarbage(const fs::path& file) {
    std::string bytes;
    for (int index = 0; index < 3000; ++index) {
        bytes += static_cast<char>((index * 7919) % 251);
    }
    WriteBytes(file, bytes);
}

// Stores 400 texts of 200 characters, closes the store and cuts the file a little past its middle.
// The start of the file survives, so the damage lies further in than the header.
void MakeTruncatedDatabase(const fs::path& file) {
    Log scratchLog;
    {
        auto store = SettingsStore::Open(file.parent_path(), scratchLog);
        for (int index = 0; index < 400; ++index) {
            store->SetString(fmt::format("key {}", index),
                             std::string(200, static_cast<char>('a' + index % 26)));
        }
        ASSERT_TRUE(store->Flush());
    }
    const auto size = fs::file_size(file);
    // Makes sure that the closed store has its data in the main file; cutting a small one would
    // not damage the stored rows.
    ASSERT_GT(size, 40000u);
    fs::resize_file(file, size / 2 + 100);
}

// A sound SQLite file whose table has the right name but other columns, so that only a look at the
// table itself can tell that it is not the store's.
void MakeForeignDatabase(const fs::path& file) {
    RawConnection raw(file);
    raw.Execute("CREATE TABLE settings(name TEXT); INSERT INTO settings VALUES ('not ours')");
}

// Puts a folder where the file belongs; the folder inside it lets the test see that the content
// moved along.
void MakeDirectory(const fs::path& file) {
    fs::create_directories(file / "inside");
}

class SettingsStoreBadFileTest : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SettingsStoreBadFileTest, IsMovedAsideWithALogLineNamingItAndTheStoreStartsFresh) {
    fs::create_directories(DataDirectory());
    GetParam().make(StoreFile());
    // A failed ASSERT inside a maker leaves only the maker, so the test has to check here and
    // stop.
    ASSERT_FALSE(HasFailure());
    const bool wasDirectory = fs::is_directory(StoreFile());
    // Taken before the store opens, to compare with the moved file; a folder has no bytes to read
    // and is checked by its content instead.
    const std::string original = wasDirectory ? "" : ReadBytes(StoreFile());

    auto store = Open();
    ASSERT_TRUE(store->IsPersistent()) << log.LinesSince(0).back().text;
    EXPECT_TRUE(store->All().empty());

    const std::vector<fs::path> moved = MovedAsideFiles();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(log.Contains(moved.front().string())) << log.LinesSince(0).back().text;
    EXPECT_TRUE(log.Contains(StoreFile().string()));
    if (wasDirectory) {
        EXPECT_TRUE(fs::exists(moved.front() / "inside"));
    } else {
        // Compared inside EXPECT_TRUE so that a failure does not print the binary content of both
        // files.
        EXPECT_TRUE(ReadBytes(moved.front()) == original) << "the moved file was changed";
    }

    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Flush());
    store = Open();
    EXPECT_EQ(store->GetInt("fresh"), 1);
    // Still one: the fresh store was accepted when reopened and was not moved aside in its turn.
    EXPECT_EQ(MovedAsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, SettingsStoreBadFileTest,
                         ::testing::Values(BadFileCase{"Garbage", MakeGarbage},
                                           BadFileCase{"TruncatedDatabase", MakeTruncatedDatabase},
                                           BadFileCase{"ForeignTable", MakeForeignDatabase},
                                           BadFileCase{"Directory", MakeDirectory}),
                         [](const ::testing::TestParamInfo<BadFileCase>& param) { return param.param.name; });

TEST_F(SettingsStoreTest, MovingAsideAgainNeverOverwritesAnEarlierMovedFile) {
    fs::create_directories(DataDirectory());
    for (const char* contents : {"first broken file", "second broken file", "third broken file"}) {
        WriteBytes(StoreFile(), std::string(contents) + std::string(2000, '!'));
        // The store is a temporary and closes at the end of the statement, so the next round can
        // put another broken file in its place.
        ASSERT_TRUE(Open()->IsPersistent());
    }
    const std::vector<fs::path> moved = MovedAsideFiles();
    ASSERT_EQ(moved.size(), 3u);
    std::vector<std::string> contents;
    for (const fs::path& file : moved) {
        // Six characters tell the three files apart; they are sorted because the order of the
        // moved names need not be that of the moves.
        contents.push_back(ReadBytes(file).substr(0, 6));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first ", "second", "third "}));
}

TEST_F(SettingsStoreTest, AStaleLogMovesAsideWithItsFile) {
    fs::create_directories(DataDirectory());
    MakeGarbage(StoreFile());
    // SQLite looks for a log under the database's name with "-wal" added. Left behind, this one
    // would lie beside the fresh store, so it has to move under the name of its own file.
    fs::path staleLog = StoreFile();
    staleLog += "-wal";
    WriteBytes(staleLog, "stale log");

    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    const std::vector<fs::path> moved = MovedAsideFiles();
    ASSERT_EQ(moved.size(), 1u);
    fs::path movedLog = moved.front();
    movedLog += "-wal";
    EXPECT_EQ(ReadBytes(movedLog), "stale log");
}

// With its file gone from under the running game, a flush once answered "saved" and a restart
// had none of it: each way of losing the file refuses the flush, with one log line.
TEST_F(SettingsStoreTest, AFlushIntoAFileThatIsGoneFailsAndSaysChangesWillNotPersist) {
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> losses = {
        {"deleted", [](const fs::path& file) { fs::remove(file); }},
        {"folder renamed",
         [](const fs::path& file) {
             fs::rename(file.parent_path(), file.parent_path().string() + "-moved");
         }},
        {"header overwritten",
         [](const fs::path& file) {
             // Opened for reading and writing so that the file is not cut: the 20 bytes replace
             // the start, where the header is, and the rest stays.
             std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
             stream.write("not a store any more", 20);
         }},
    };
    for (const auto& [what, lose] : losses) {
        // Each case leaves different remains, in the folder or in its renamed copy, so both are
        // cleared before the next one.
        fs::remove_all(DataDirectory());
        fs::remove_all(DataDirectory().string() + "-moved");
        auto store = Open();
        store->SetInt("money", 1);
        ASSERT_TRUE(store->Flush()) << what;
        lose(StoreFile());
        // From here on two flushes fail but one line is expected: the loss is announced once, and
        // the second failure adds nothing.
        const std::uint64_t before = log.NextIndex();
        store->SetInt("money", 2);
        EXPECT_FALSE(store->Flush()) << what;
        store->SetInt("money", 3);
        EXPECT_FALSE(store->Flush()) << what;
        EXPECT_TRUE(store->KeepsChangesInMemoryOnly()) << what;
        const auto lines = log.LinesSince(before);
        ASSERT_EQ(lines.size(), 1u) << what;
        EXPECT_NE(lines[0].text.find("will not persist"), std::string::npos) << what << ": " << lines[0].text;
        EXPECT_EQ(store->GetInt("money"), 3) << what << ": the game goes on with its values";
    }
}

TEST_F(SettingsStoreTest, AnUnusableDataDirectoryKeepsTheGameRunningInMemory) {
    // Used as if it were a folder below, so that the data directory cannot be created by any user,
    // root included.
    const fs::path regularFile = DataDirectory().parent_path() / "a file";
    WriteBytes(regularFile, "in the way");
    auto store = SettingsStore::Open(regularFile / "data", log);

    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(log.Contains("progress will not be kept"));
    EXPECT_TRUE(log.Contains((regularFile / "data").string()));

    store->SetInt("money", 10);
    EXPECT_EQ(store->GetInt("money"), 10);
    const std::uint64_t linesBefore = log.NextIndex();
    // The loss was already announced when the store opened, so failing flushes return false
    // without a further line.
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(log.NextIndex(), linesBefore);
    EXPECT_EQ(ReadBytes(regularFile), "in the way");
}

// A data directory whose settings file is there but not as the store left it. Each case says
// whether the saved money is read, whether changes can still reach the file, and what the log
// must say; nothing is ever dropped or overwritten without a line.
struct OddStoreFile {
    const char* what;
    // Receives the folder and not the file, as some cases also place a log beside the store.
    std::function<void(const fs::path& directory)> prepare;
    int money;            // read back; 0 when nothing could be read
    bool memoryOnly;      // changes cannot reach any file
    const char* logLine;  // a part of the line the log must hold; empty: no line at all
};

void PrintTo(const OddStoreFile& odd, std::ostream* out) {
    *out << odd.what;
}

class SettingsStoreOddFileTest : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<OddStoreFile> {};

// A store with money 77, flushed and closed cleanly, and then `log` as its write-ahead log.
void SaveMoneyWithLog(const fs::path& directory, const std::string& log) {
    // A log of its own, so that the preparation adds no lines to the one the test examines.
    Log quiet;
    {
        auto store = SettingsStore::Open(directory, quiet);
        store->SetInt("money", 77);
        ASSERT_TRUE(store->Flush());
    }
    // Written after the store has closed. The last close moves a write-ahead log into the main
    // file, so 77 is already there and does not depend on what these bytes hold.
    WriteBytes(directory / "settings.db-wal", log);
}

std::string WalHeader(std::uint32_t magic, bool damageChecksum) {
    // A header as SQLite writes it, big-endian words, with the checksum of the first 24 bytes.
    std::uint32_t words[8] = {magic, 3007000u, 4096u, 0u, 0x12345678u, 0x9abcdef0u, 0u, 0u};
    // The magic number selects the byte order in which the checksum reads the words. They are held
    // as numbers here, so big-endian takes them as they are and the other order swaps their bytes
    // first.
    const bool bigEndian = magic == 0x377f0683u;
    auto native = [&](std::uint32_t word) { return bigEndian ? word : __builtin_bswap32(word); };
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    // Goes over words 0 to 5 in pairs, the first 24 bytes. Each sum feeds the other, and unsigned
    // overflow simply wraps, as the checksum expects.
    for (int i = 0; i < 6; i += 2) {
        first += native(words[i]) + second;
        second += native(words[i + 1]) + first;
    }
    // One too many is enough for the check to fail while the rest of the header stays correct.
    words[6] = first + (damageChecksum ? 1u : 0u);
    words[7] = second;
    std::string bytes;
    for (std::uint32_t word : words) {
        // The highest byte goes first whatever the machine's own order; eight words give the 32
        // bytes of the header.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((word >> shift) & 0xffu);
        }
    }
    return bytes;
}

TEST_P(SettingsStoreOddFileTest, IsReadWhereItCanBeAndEveryFaultIsLogged) {
    const OddStoreFile& odd = GetParam();
    fs::create_directories(DataDirectory());
    odd.prepare(DataDirectory());
    const std::uint64_t linesBefore = log.NextIndex();
    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("money", 0), odd.money) << odd.what;
    EXPECT_EQ(store->KeepsChangesInMemoryOnly(), odd.memoryOnly) << odd.what;
    // Joined into one text, so the expected part may stand in any line and an empty text means
    // that nothing was logged.
    std::string lines;
    for (const Log::Line& line : log.LinesSince(linesBefore)) {
        lines += line.text + "\n";
    }
    if (std::string_view(odd.logLine).empty()) {
        EXPECT_EQ(lines, "") << odd.what;
    } else {
        EXPECT_NE(lines.find(odd.logLine), std::string::npos) << odd.what << ": " << lines;
    }
    // A change must reach the file exactly in those cases that do not claim to be memory only.
    store->SetInt("money", 5);
    EXPECT_EQ(store->Flush(), !odd.memoryOnly) << odd.what;
}

// The cases fall into three groups. A pipe or a dangling link gives no value and no way to write;
// an empty file gives no value but can be written; with an odd log beside a sound store, 77 is
// read and writing works.
INSTANTIATE_TEST_SUITE_P(
    EachKind, SettingsStoreOddFileTest,
    ::testing::Values(
        OddStoreFile{"pipe in its place",
                     [](const fs::path& d) { mkfifo((d / "settings.db").c_str(), 0600); }, 0, true,
                     "is not a regular file"},
        OddStoreFile{"dangling link in its place",
                     [](const fs::path& d) { fs::create_symlink(d / "nowhere" / "x.db", d / "settings.db"); },
                     0, true, "cannot be opened for writing"},
        OddStoreFile{"empty file", [](const fs::path& d) { WriteBytes(d / "settings.db", ""); }, 0, false,
                     "is empty"},
        OddStoreFile{"garbage log", [](const fs::path& d) { SaveMoneyWithLog(d, std::string(5000, '\x5a')); },
                     77, false, "does not start as a write-ahead log"},
        OddStoreFile{"log with a damaged header",
                     [](const fs::path& d) {
                         // The wrong checksum is the only fault in the header, and the 100 bytes
                         // after it make sure that the log is not refused for being too short.
                         SaveMoneyWithLog(d, WalHeader(0x377f0682u, true) + std::string(100, '\0'));
                     },
                     77, false, "its header is damaged"},
        OddStoreFile{
            "log cut inside its header",
            [](const fs::path& d) { SaveMoneyWithLog(d, WalHeader(0x377f0683u, false).substr(0, 20)); }, 77,
            false, "less than a log's header"},
        OddStoreFile{"sound log with no frames",
                     [](const fs::path& d) { SaveMoneyWithLog(d, WalHeader(0x377f0683u, false)); }, 77, false,
                     ""}),
    [](const auto& caseInfo) { return Testing::TestNameOf(caseInfo.param.what); });

TEST_F(SettingsStoreTest, ABadLogIsKeptAsideWithItsBytes) {
    fs::create_directories(DataDirectory());
    // The value is not flushed and does not matter: this line only has a valid store created and
    // closed again.
    Open()->SetInt("money", 1);
    const std::string garbage(3000, '\x7f');
    WriteBytes(DataDirectory() / "settings.db-wal", garbage);
    Open();
    std::vector<fs::path> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(DataDirectory())) {
        // This prefix marks a log set aside alone while its store stays in place; a store moved
        // aside is named "settings.db.corrupt-" instead.
        if (entry.path().filename().string().starts_with("settings.db-wal.corrupt-")) {
            kept.push_back(entry.path());
        }
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), garbage);
    EXPECT_TRUE(log.Contains(kept[0].string()));
}

// A read-only data directory (a backup mounted read-only, a sandbox): the saved progress is read
// and shown, and the store says that changes will not persist. Root may write anywhere, so as
// root the opening runs in a child that has given up root.
TEST_F(SettingsStoreTest, AReadOnlyDataDirectoryIsReadAndSaysChangesWillNotPersist) {
    fs::create_directories(DataDirectory());
    {
        auto store = Open();
        store->SetInt("money", 77);
        store->SetString("name", "Ada");
        ASSERT_TRUE(store->Flush());
    }
    // The outer folder has to stay readable and passable for others, or the child could no longer
    // reach the data folder once it has given up root.
    fs::permissions(RootDirectory(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(DataDirectory(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    fs::permissions(StoreFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, because after setuid the process would no longer have the
        // right to do it.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            _exit(10);
        }
        Log childLog;
        auto store = SettingsStore::Open(DataDirectory(), childLog);
        // Each failed check adds a bit of its own: a wrong money value together with a missing
        // memory-only answer would give 1 + 4 = 5.
        int code = 0;
        code |= store->GetInt("money", 0) == 77 ? 0 : 1;
        code |= store->GetString("name", "") == "Ada" ? 0 : 2;
        code |= store->KeepsChangesInMemoryOnly() ? 0 : 4;
        code |= childLog.Contains("changes are kept in memory only and will not persist") ? 0 : 8;
        store->SetInt("money", 5);
        code |= store->Flush() ? 16 : 0;
        // Skips the destructors and the gtest teardown of the forked copy, which would otherwise
        // remove the folder that the parent still uses.
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Given back before the checks below, which may end the test, so that the folder can be
    // written again and cleaned up.
    fs::permissions(DataDirectory(), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: money, 2: text, 4: memory only, 8: log line, 16: flush, 10: setuid";
    EXPECT_EQ(Open()->GetInt("money", 0), 77) << "the file is as it was";
}

// Another copy of the game holds the file for a moment; the store must wait, not move it aside.
// The holder really holds its lock for a while, since the subject is SQLite's file locking.
class SettingsStoreBusyTest : public SettingsStoreTest {
protected:
    // Long enough for the other side to run into the lock, and it has to stay below the time the
    // store is willing to wait.
    static constexpr auto kHoldFor = std::chrono::milliseconds(400);

    // Runs after each test of this fixture: a file that is merely locked must not be taken for a
    // damaged one.
    void TearDown() override {
        EXPECT_TRUE(MovedAsideFiles().empty());
        EXPECT_FALSE(log.Contains("moved"));
    }
};

TEST_F(SettingsStoreBusyTest, AFlushWaitsForAnotherWriteTransaction) {
    {
        auto first = Open();
        first->SetInt("first", 1);
        ASSERT_TRUE(first->Flush());
    }
    auto store = Open();
    // Lets the main thread go on only when the lock is held; otherwise the store might flush first
    // and the test would pass without having waited.
    std::latch locked(1);
    std::thread holder([&] {
        RawConnection raw(StoreFile());
        // Takes the write lock at once, where a plain BEGIN would take it only with the first
        // write.
        raw.Execute("BEGIN IMMEDIATE");
        raw.Execute("INSERT INTO settings(key, type, int_value) VALUES ('other copy', 'int', 7)");
        locked.count_down();
        std::this_thread::sleep_for(kHoldFor);
        raw.Execute("COMMIT");
    });
    locked.wait();
    // Reading goes on beside a writer; only the flush has to wait.
    auto reader = Open();
    EXPECT_TRUE(reader->IsPersistent());
    store->SetInt("mine", 2);
    EXPECT_TRUE(store->Flush());
    holder.join();

    store = Open();
    EXPECT_EQ(store->GetInt("first"), 1);
    EXPECT_EQ(store->GetInt("mine"), 2);
    EXPECT_EQ(store->GetInt("other copy"), 7);
}

TEST_F(SettingsStoreBusyTest, OpeningWaitsWhileAnotherCopyHoldsTheFileExclusively) {
    fs::create_directories(DataDirectory());
    std::latch locked(1);
    std::thread holder([&] {
        RawConnection raw(StoreFile());
        // In exclusive locking mode the lock taken by the first write is kept until the close, so
        // even readers are shut out.
        raw.Execute("PRAGMA locking_mode=EXCLUSIVE");
        // The holder is the first to use the file, so it has to build the table that the store
        // will then accept as its own.
        raw.Execute(
            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, int_value INTEGER, "
            "real_value, text_value TEXT)");
        raw.Execute("INSERT INTO settings(key, type, int_value) VALUES ('other copy', 'int', 7)");
        locked.count_down();
        // There is no explicit release: the connection closes when the thread's function ends, and
        // the lock goes with it.
        std::this_thread::sleep_for(kHoldFor);
    });
    locked.wait();
    auto store = Open();
    // Joined before the assertion that can leave the test, since destroying a thread that is still
    // joinable ends the program.
    holder.join();

    ASSERT_TRUE(store->IsPersistent()) << log.LinesSince(0).back().text;
    EXPECT_EQ(store->GetInt("other copy"), 7);
}

// After a kill, acknowledged flushes live only in the log. One flipped bit in its first frame
// once dropped all of them at the next start without a word, and the log was deleted: the
// damage is now named, and the log is kept beside the store as it was found.
TEST_F(SettingsStoreTest, ALogWithADamagedFrameIsNamedAndKeptAsideWithTheChangesItHolds) {
    // The undamaged round is the control: it shows that all 40 flushes come back from the log and
    // that a sound one is neither named nor set aside.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "whole");
        fs::remove_all(DataDirectory());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log childLog;
            auto store = SettingsStore::Open(DataDirectory(), childLog);
            for (int flush = 1; flush <= 40; ++flush) {
                store->SetInt("flushes", flush);
                if (!store->Flush()) {
                    _exit(2);
                }
            }
            _exit(0);  // as a kill would: no close, no checkpoint
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const fs::path writeAheadLog = StoreFile().string() + "-wal";
        std::string bytes = ReadBytes(writeAheadLog);
        // A log header of 32 bytes, a frame header of 24 and a page of at least 512 must be there,
        // or the byte changed below might not lie in a frame.
        ASSERT_GT(bytes.size(), 32u + 24u + 512u) << "the flushes are not in the log";
        if (damaged) {
            // Offset 156 is 100 bytes into the page of the first frame. The XOR flips a single
            // bit, which the frame's checksum has to catch.
            bytes[32 + 24 + 100] = static_cast<char>(bytes[32 + 24 + 100] ^ 0x10);
            WriteBytes(writeAheadLog, bytes);
        }
        const std::uint64_t before = log.NextIndex();
        const auto store = Open();
        bool named = false;
        for (const Log::Line& line : log.LinesSince(before)) {
            named = named || line.text.find("is damaged: frame 1 is damaged") != std::string::npos;
        }
        EXPECT_EQ(named, damaged);
        std::vector<fs::path> copies;
        for (const fs::directory_entry& entry : fs::directory_iterator(DataDirectory())) {
            if (entry.path().filename().string().starts_with("settings.db-wal.corrupt-")) {
                copies.push_back(entry.path());
            }
        }
        if (!damaged) {
            EXPECT_EQ(store->GetInt("flushes"), 40);
            EXPECT_TRUE(copies.empty());
            continue;
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0]), bytes) << "the kept log is not the one found";
    }
}

// A child process flushes in a loop and is killed at an arbitrary moment, several times over.
// Every flush sets all keys to one number, so a store holding a mix would be a torn write. The
// kill comes a different while after the child's first flush each round, so that it lands at
// different points of a flush; this waits on the real clock because the subject is a real kill.
TEST_F(SettingsStoreTest, AWriterKilledDuringFlushesLeavesOneCompleteFlushedState) {
    constexpr int kKeys = 40;
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        // Rounds count from 1000000, 2000000 and so on, so a value left by an earlier round cannot
        // pass for one of this round.
        const int firstValue = (round + 1) * 1000000;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            Log childLog;
            auto store = SettingsStore::Open(DataDirectory(), childLog);
            // Has no end of its own: the child leaves by the kill, or by _exit(2) when a flush or
            // a report fails.
            for (int value = firstValue;; ++value) {
                for (int key = 0; key < kKeys; ++key) {
                    store->SetInt(fmt::format("key {}", key), value);
                }
                // The report follows the flush, so a number in the pipe stands for a flush that
                // was acknowledged. So small a write enters a pipe whole, and the parent never
                // reads half a number.
                if (!store->Flush() || write(channel[1], &value, sizeof value) != sizeof value) {
                    _exit(2);
                }
            }
        }
        // While the parent held this end open, the reading loop below would never meet the end of
        // the pipe and would wait forever.
        close(channel[1]);

        pollfd waitFor{channel[0], POLLIN, 0};
        // Waits for the first report, so at least one flush is complete before the kill; the limit
        // keeps a stuck child from hanging the test.
        ASSERT_EQ(poll(&waitFor, 1, 20000), 1) << "the writer reported nothing for 20 seconds";
        // From 300 microseconds in round 0 to 300 + 2300 * 9 = 21000 in the last round.
        std::this_thread::sleep_for(std::chrono::microseconds(300 + 2300 * round));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed by itself";
        int lastReported = 0;
        // Empties the pipe, which keeps the reports of the dead child, and so ends with the last
        // one it managed to send.
        for (int value = 0; read(channel[0], &value, sizeof value) == sizeof value;) {
            lastReported = value;
        }
        close(channel[0]);
        ASSERT_GE(lastReported, firstValue);

        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        // The first key sets the number that the other 39 have to match; -1 stands for a missing
        // key.
        const int value = store->GetInt("key 0", -1);
        for (int key = 1; key < kKeys; ++key) {
            ASSERT_EQ(store->GetInt(fmt::format("key {}", key), -1), value) << "key " << key;
        }
        // The last reported flush, or the one after it whose report the kill cut off.
        EXPECT_TRUE(value == lastReported || value == lastReported + 1) << value << " after " << lastReported;
    }
    EXPECT_TRUE(MovedAsideFiles().empty());
    // A flush cut short by the kill was never answered: its torn frames are no damaged log.
    EXPECT_FALSE(log.Contains("is damaged")) << "a kill was taken for a damaged log";
}

}  // namespace
}  // namespace Tollmere::Platform
