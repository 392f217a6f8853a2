#include "Platform/Services/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Support/TemporaryFolder.h"

namespace Tollmere::Platform {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file holds this run's lines only, and it ends with a word of why once it is full.
TEST(LogTest, TheFileStartsEmptyTakesEveryLineAndStopsWhenFull) {
    const Testing::TemporaryFolder folder;
    const fs::path file = folder.Path() / "run.log";
    { std::ofstream(file) << "a line of an earlier run\n"; }
    Log log;
    ASSERT_TRUE(log.WriteToFile(file));
    log.Write("Scene 0 loaded.");
    log.Warn("No audio device is available");
    EXPECT_EQ(FileText(file), "Scene 0 loaded.\nwarning: No audio device is available\n");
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

TEST(LogTest, AFileThatCannotBeWrittenLeavesTheLogInMemory) {
    const Testing::TemporaryFolder folder;
    Log log;
    EXPECT_FALSE(log.WriteToFile(folder.Path() / "no-such-folder" / "run.log"));
    log.Write("kept");
    EXPECT_TRUE(log.Contains("kept"));
}

// Each call keeps its level with the line, and the file marks all but info lines, so the
// driver and a reader of the file both see which lines were warnings and errors.
TEST(LogTest, EachCallKeepsItsLevelAndTheFileMarksWarningsAndErrors) {
    const Testing::TemporaryFolder folder;
    const fs::path file = folder.Path() / "run.log";
    {
        Log log;
        ASSERT_TRUE(log.WriteToFile(file));
        log.SetFrame(7);
        log.Write("Scene 0 loaded.");
        log.Warn("No audio device is available; the game runs silent.");
        log.Error("The settings could not be saved.");

        const auto lines = log.LinesSince(0);
        ASSERT_EQ(lines.size(), 3u);
        const LogLevel expected[] = {LogLevel::Info, LogLevel::Warning, LogLevel::Error};
        for (std::size_t index = 0; index < lines.size(); ++index) {
            EXPECT_EQ(lines[index].level, expected[index]) << lines[index].text;
            EXPECT_EQ(lines[index].frame, 7u);
        }
        EXPECT_EQ(lines[2].text, "The settings could not be saved.") << "the level is not part of the text";
    }
    EXPECT_EQ(FileText(file),
              "Scene 0 loaded.\n"
              "warning: No audio device is available; the game runs silent.\n"
              "error: The settings could not be saved.\n");
}

}  // namespace
}  // namespace Tollmere::Platform
