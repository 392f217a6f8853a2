#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "Support/SourcePaths.h"

extern char** environ;

namespace Tollmere::Testing {
namespace {

namespace fs = std::filesystem;

struct Peak {
    int exitCode = -1;
    long kilobytes = 0;  // the child's largest resident size
};

Peak ReplayPeak(const fs::path& recording) {
    std::vector<std::string> words = {GameBinary(), "replay", recording.string(), "--content",
                                      SourceContentDir()};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    Peak peak;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "the game did not start";
        return peak;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    peak.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    peak.kilobytes = usage.ru_maxrss;
    return peak;
}

// A recording once took about twenty times its size to read (its whole text twice, then every
// input as JSON values): the inputs are now taken out as the text is parsed. A window recording
// of many pointer feeds, all before its one frame, is read and fed in a moment.
TEST(Replay, ReadingALargeRecordingCostsASmallMultipleOfItsSize) {
#if defined(__SANITIZE_ADDRESS__) || defined(TOLLMERE_SANITIZE_BUILD)
    GTEST_SKIP() << "the sanitizers' allocator keeps freed memory and pads every allocation";
#endif
    TemporaryDirectory folder;
    const auto write = [&](const std::string& name, int inputs) {
        const fs::path file = folder.Path() / name;
        std::ofstream out(file);
        out << R"({"recording":1,"mode":"window","seed":"1","clock":0,"store":[],"inputs":[)";
        for (int i = 0; i < inputs; ++i) {
            out << (i == 0 ? "" : ",") << R"({"frame":0,"pointer":[)" << (i % 540) << ".25," << (i % 960)
                << R"(.5],"down":)" << (i % 2 == 0 ? "true" : "false") << "}";
        }
        out << R"(],"frames":1,"hash":"0x0000000000000000"})";
        return file;
    };
    const fs::path small = write("small.json", 1);
    const fs::path large = write("large.json", 600'000);
    const Peak base = ReplayPeak(small);
    const Peak peak = ReplayPeak(large);
    // Both play (the made-up hash differs from the run's: exit 1).
    EXPECT_EQ(base.exitCode, 1);
    EXPECT_EQ(peak.exitCode, 1);
    const double fileKilobytes = static_cast<double>(fs::file_size(large)) / 1024.0;
    const double extra = static_cast<double>(peak.kilobytes - base.kilobytes);
    std::printf("reading %.0f KiB took %.0f KiB more\n", fileKilobytes, extra);
    EXPECT_LT(extra, 6.0 * fileKilobytes)
        << "reading " << fileKilobytes << " KiB took " << extra << " KiB more";
}

}  // namespace
}  // namespace Tollmere::Testing
