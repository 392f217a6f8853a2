/*
 * Writes level snapshots to JSON files in the test temp directory and reads them back, checking
 * both the exact round trip and the refusal of damaged ones. Both tests start from Sample, whose
 * values are chosen to expose any loss of precision. The second test edits the JSON between
 * writing and reading, so each case differs from a good snapshot in one field.
 */
#include "App/Soak/LevelSnapshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Platform/Services/Random.h"

namespace Tollmere::Testing {
namespace {

namespace fs = std::filesystem;

fs::path FileFor(const std::string& name) {
    return fs::path(::testing::TempDir()) / ("snapshot-" + name + ".json");
}

App::LevelSnapshot Sample() {
    App::LevelSnapshot snapshot;
    // 2^64 - 1 fits neither a signed 64-bit integer nor a double exactly, so a path through either
    // would change it.
    snapshot.seed = 18'446'744'073'709'551'615ull;
    snapshot.number = 4321;
    // A third has no finite binary form, so the clock uses the double's last bits and a shortened
    // decimal text would read back unequal.
    snapshot.clock = 1'767'268'800.0 + 1.0 / 3.0;
    Platform::Random random(5);
    // One draw moves the generator on, so the saved state is not simply the freshly seeded one.
    random.Next();
    snapshot.randomState = random.State();
    snapshot.store["money"] = {Platform::StoreValueType::Int, 1234, 0.0f, ""};
    snapshot.store["liveTimer"] = {Platform::StoreValueType::Float, 0, 0.1f, ""};
    snapshot.store["logOutTime"] = {Platform::StoreValueType::Text, 0, 0.0f, "2026-01-01 12:00:05"};
    return snapshot;
}

// What the fresh process reads is bit for bit what the soak saw: the largest seed, a clock
// with a fraction, a float, and where the random generator stood.
TEST(LevelSnapshot, WhatIsWrittenIsReadBackExactly) {
    const fs::path file = FileFor("round-trip");
    const App::LevelSnapshot written = Sample();
    std::string error;
    ASSERT_TRUE(App::WriteLevelSnapshot(file, written, error)) << error;
    const std::optional<App::LevelSnapshot> read = App::ReadLevelSnapshot(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, written.seed);
    EXPECT_EQ(read->number, written.number);
    EXPECT_EQ(read->clock, written.clock);
    EXPECT_EQ(read->randomState, written.randomState);
    ASSERT_EQ(read->store.size(), 3u);
    EXPECT_EQ(read->store.at("money").intValue, 1234);
    EXPECT_EQ(read->store.at("liveTimer").floatValue, 0.1f);
    EXPECT_EQ(read->store.at("logOutTime").textValue, "2026-01-01 12:00:05");
    fs::remove(file);
}

// A snapshot is outside input to the fresh process: each fault is a sentence naming the file
// and the field.
TEST(LevelSnapshot, ABrokenSnapshotIsRefusedWithTheFieldItGetsWrong) {
    struct Case {
        const char* field;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"soakLevel", -1},
        {"random", "1 2 3"},
        {"store", nlohmann::json::object()},
        {"seed", 5},
    };
    const fs::path file = FileFor("broken");
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(App::WriteLevelSnapshot(file, Sample(), error)) << error;
        std::ifstream in(file);
        nlohmann::json document = nlohmann::json::parse(in);
        document[c.field] = c.value;
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before it is read.
        std::ofstream(file, std::ios::trunc) << document.dump();
        EXPECT_FALSE(App::ReadLevelSnapshot(file, error)) << c.field;
        EXPECT_NE(error.find(std::string("/") + c.field), std::string::npos) << c.field << ": " << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.field << ": " << error;
    }
    fs::remove(file);
}

}  // namespace
}  // namespace Tollmere::Testing
