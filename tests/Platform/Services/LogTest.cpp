#include "Platform/Services/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Tollmere::Platform {
namespace {

// Each call keeps its level with the line, and the file marks all but info lines, so the
// driver and a reader of the file both see which lines were warnings and errors.
TEST(LogTest, EachCallKeepsItsLevelAndTheFileMarksWarningsAndErrors) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tollmere-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path file = std::filesystem::path(pattern) / "run.log";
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
    std::ifstream stream(file);
    const std::string written((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written,
              "Scene 0 loaded.\n"
              "warning: No audio device is available; the game runs silent.\n"
              "error: The settings could not be saved.\n");
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace Tollmere::Platform
