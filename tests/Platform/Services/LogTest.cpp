#include "Platform/Services/Log.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Tollmere::Platform {
namespace {

namespace fs = std::filesystem;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tollmere-log-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _directory = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_directory, ignored);
    }
    const fs::path& Directory() const { return _directory; }

    static std::string FileText(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    fs::path _directory;
};

// The file holds this run's lines only, and it ends with a word of why once it is full.
TEST_F(LogTest, TheFileStartsEmptyTakesEveryLineAndStopsWhenFull) {
    const fs::path file = Directory() / "run.log";
    { std::ofstream(file) << "a line of an earlier run\n"; }
    Log log;
    ASSERT_TRUE(log.WriteToFile(file));
    log.Write("Scene 0 loaded.");
    log.Warn("No audio device is available");
    EXPECT_EQ(FileText(file), "Scene 0 loaded.\nNo audio device is available\n");
    EXPECT_TRUE(log.Contains("No audio device"));

    for (std::uint64_t line = 2; line < Log::kMostFileLines + 10; ++line) {
        log.Write("x");
    }
    const std::string text = FileText(file);
    EXPECT_EQ(static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n')),
              Log::kMostFileLines + 1);
    EXPECT_NE(text.find("The log file ends here, after 100000 lines"), std::string::npos);
    EXPECT_EQ(log.NextIndex(), Log::kMostFileLines + 10);
}

TEST_F(LogTest, AFileThatCannotBeWrittenLeavesTheLogInMemory) {
    Log log;
    EXPECT_FALSE(log.WriteToFile(Directory() / "no-such-folder" / "run.log"));
    log.Write("kept");
    EXPECT_TRUE(log.Contains("kept"));
}

}  // namespace
}  // namespace Tollmere::Platform
