/*
 * Checks two publisher SDK implementations, one that keeps its calls in memory and one that
 * appends them to a file as JSON lines. The recorder tests compare call names, frames and levels.
 * The file tests write into a temporary folder under a clock moved by hand, then read the lines
 * back, so the expected times do not depend on when the tests run. A log that stays empty shows
 * that the writing raised no complaint.
 */
#include "Platform/Services/PublisherSdk.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Services/Clock.h"
#include "Platform/Services/DateText.h"
#include "Platform/Services/FilePublisherSdk.h"
#include "Platform/Services/RecordLimit.h"
#include "Support/TemporaryFolder.h"

namespace Tollmere::Platform {
namespace {

namespace fs = std::filesystem;

TEST(RecordingPublisherSdkTest, RecordsEachCallWithItsFrameAndLevel) {
    RecordingPublisherSdk sdk;
    sdk.SetFrame(1);
    sdk.Initialise();
    sdk.SetFrame(40);
    sdk.LevelStarted(0);
    sdk.LevelFailed(0);
    sdk.SetFrame(41);
    sdk.LevelCompleted(99);

    using Call = RecordingPublisherSdk::Call;
    // A call without a level holds nullopt, which is not the same as level 0 in the entries below
    // it.
    EXPECT_EQ(sdk.Calls(), (std::vector<Call>{{1, "initialise", std::nullopt},
                                              {40, "levelStarted", 0},
                                              {40, "levelFailed", 0},
                                              {41, "levelCompleted", 99}}));
}

TEST(RecordingPublisherSdkTest, KeepsOnlyTheNewestCallsAsTheLogDoes) {
    RecordingPublisherSdk sdk;
    // This call and the kKeptRecords level starts are one more than fit, so exactly the oldest
    // entry, this one, is dropped.
    sdk.Initialise();
    const auto total = static_cast<std::int64_t>(kKeptRecords);
    for (std::int64_t level = 0; level < total; ++level) {
        sdk.SetFrame(static_cast<std::uint64_t>(level));
        sdk.LevelStarted(level);
    }
    using Call = RecordingPublisherSdk::Call;
    ASSERT_EQ(sdk.Calls().size(), kKeptRecords);
    EXPECT_EQ(sdk.Calls().front(), (Call{0, "levelStarted", 0})) << "the initialise call went";
    EXPECT_EQ(sdk.Calls().back(), (Call{static_cast<std::uint64_t>(total - 1), "levelStarted", total - 1}));
}

class FilePublisherSdkTest : public ::testing::Test {
protected:
    const fs::path& Directory() const { return _folder.Path(); }

    // A file that cannot be opened gives an empty list, which the callers' checks then catch.
    static std::vector<std::string> Lines(const fs::path& file) {
        std::ifstream stream(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(stream, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    Log log;
    ManualClock clock{1719835200};

private:
    Testing::TemporaryFolder _folder{"tollmere-sdk"};
};

TEST_F(FilePublisherSdkTest, AppendsOneJsonLinePerCallAcrossRuns) {
    // Nothing has created this folder yet, so the SDK has to make it.
    const fs::path data = Directory() / "data";
    {
        // The scope ends the first SDK before the second one opens the same file, as two runs of
        // the game would.
        FilePublisherSdk sdk(data, clock, log);
        sdk.Initialise();
        sdk.LevelStarted(3);
    }
    // Moves the time from 1719835200 to 1719835261.5, which tells the lines of the second run from
    // those of the first.
    clock.Advance(61.5);
    {
        FilePublisherSdk sdk(data, clock, log);
        sdk.LevelCompleted(3);
        sdk.LevelFailed(-1);
    }

    const std::vector<std::string> lines = Lines(data / FilePublisherSdk::kFileName);
    ASSERT_EQ(lines.size(), 4u);
    struct Expected {
        const char* call;
        std::optional<std::int64_t> level;
        double time;
    };
    const Expected expected[] = {{"initialise", std::nullopt, 1719835200},
                                 {"levelStarted", 3, 1719835200},
                                 {"levelCompleted", 3, 1719835261.5},
                                 {"levelFailed", -1, 1719835261.5}};
    for (std::size_t index = 0; index < lines.size(); ++index) {
        SCOPED_TRACE(lines[index]);
        const nlohmann::json line = nlohmann::json::parse(lines[index]);
        EXPECT_EQ(line.at("call"), expected[index].call);
        // Without a level the field is left out altogether, so its presence is checked before its
        // value is read.
        EXPECT_EQ(line.contains("level"), expected[index].level.has_value());
        if (expected[index].level) {
            EXPECT_EQ(line.at("level").get<std::int64_t>(), *expected[index].level);
        }
        // The expected text comes from the formatter itself, so this checks which moment was
        // stamped and not how it is written.
        EXPECT_EQ(line.at("time"), FormatDateTime(expected[index].time));
    }
    EXPECT_EQ(log.NextIndex(), 0u);
}

TEST_F(FilePublisherSdkTest, AFullFileBecomesThePreviousOneAndOnlyOnePreviousIsKept) {
    const fs::path data = Directory() / "data";
    const fs::path current = data / FilePublisherSdk::kFileName;
    const fs::path previous = data / FilePublisherSdk::kPreviousFileName;
    // Each line is about 60 bytes: the file is full after its second line.
    FilePublisherSdk sdk(data, clock, log, 100);
    for (std::int64_t level = 0; level < 5; ++level) {
        sdk.LevelStarted(level);
    }
    // Reads the levels back in file order, which shows both what each file holds and that its
    // lines kept their order.
    const auto levels = [](const fs::path& file) {
        std::vector<std::int64_t> found;
        for (const std::string& line : Lines(file)) {
            found.push_back(nlohmann::json::parse(line).at("level").get<std::int64_t>());
        }
        return found;
    };
    // With two lines to a file, levels 0 and 1 fill the first, 2 and 3 the second, and 4 starts
    // the third; each full file replaces the previous one.
    EXPECT_EQ(levels(previous), (std::vector<std::int64_t>{2, 3}))
        << "levels 0 and 1 went with the first rotation";
    EXPECT_EQ(levels(current), (std::vector<std::int64_t>{4}));
    EXPECT_FALSE(fs::exists(data / "analytics.2.jsonl"));
    EXPECT_EQ(log.NextIndex(), 0u);
}

TEST_F(FilePublisherSdkTest, AnUnwritableFileCostsOneLogLineAndTheGameGoesOn) {
    // A regular file stands where a folder is needed, so creating the data folder fails even for
    // root, which a permission bit would not ensure.
    const fs::path regularFile = Directory() / "a file";
    std::ofstream(regularFile) << "in the way";
    FilePublisherSdk sdk(regularFile / "data", clock, log);
    sdk.Initialise();
    sdk.LevelStarted(1);
    sdk.LevelCompleted(1);

    // Three calls fail but only the first is reported, so a lasting fault cannot flood the log.
    ASSERT_EQ(log.NextIndex(), 1u);
    EXPECT_TRUE(log.Contains((regularFile / "data" / FilePublisherSdk::kFileName).string()));
}

}  // namespace
}  // namespace Tollmere::Platform
