#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "App/Soak/LevelSnapshot.h"
#include "Content/ContentFolder.h"
#include "DriverProcess.h"
#include "Platform/Services/Random.h"

namespace Tollmere::Testing {
namespace {

// The number just before `label` in the first line that holds the label, as in
// "... 38 won, 2 lost ...".
std::uint64_t NumberBefore(const std::string& output, const std::string& label) {
    const std::size_t at = output.find(label);
    if (at == std::string::npos || at == 0) {
        ADD_FAILURE() << "no \"" << label << "\" in:\n" << output;
        return 0;
    }
    std::size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(output[start - 1]))) {
        --start;
    }
    if (start == at) {
        ADD_FAILURE() << "no number before \"" << label << "\" in:\n" << output;
        return 0;
    }
    return std::stoull(output.substr(start, at - start));
}

// Everything the program printed, line by line, and its exit code.
std::string OutputOf(DriverProcess& process, int& exitCode) {
    std::string output;
    while (const std::optional<std::string> line = process.ReadLine()) {
        if (line->empty()) {
            break;
        }
        output += *line + "\n";
    }
    exitCode = process.Wait();
    return output;
}

// A short soak on a small board set: in one process the player wins, fails attempts, loses
// levels and buys upgrades through the main screen, and the levels it plays again in fresh
// processes come out the same.
TEST(Soak, OneSessionWinsFailsLosesAndBuysAndFreshProcessesAgreeWithIt) {
    const ContentFolder content({"straight.json", "obstacle.json"}, "crossing.json");
    DriverProcess soak(
        {"soak", "--levels", "45", "--check-fresh", "3", "--content", content.Path().string()});
    int exitCode = -1;
    const std::string output = OutputOf(soak, exitCode);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_EQ(NumberBefore(output, " levels played"), 45u);
    // The summary, after any line that names a level's own outcome.
    const std::string summary = output.substr(std::min(output.find(" levels played"), output.size()));
    const std::uint64_t won = NumberBefore(summary, " won, ");
    const std::uint64_t lost = NumberBefore(summary, " lost, ");
    const std::uint64_t failed = NumberBefore(summary, " failed attempts;");
    EXPECT_GT(won, 0u);
    EXPECT_GT(lost, 0u);
    // Each lost level fails three attempts; more than that means won levels failed some too.
    EXPECT_GT(failed, 3 * lost);
    EXPECT_GT(NumberBefore(output, " upgrades bought"), 0u);
    EXPECT_GT(NumberBefore(output, " showed a fake layout"), 0u);
    EXPECT_NE(output.find("the bot's winning routes won as in the bot's fresh sessions"), std::string::npos)
        << output;
    EXPECT_NE(output.find("fresh check: 3 of 3 levels"), std::string::npos) << output;
    EXPECT_NE(output.find("soak: passed"), std::string::npos) << output;
}

// What the fresh check compares depends on the snapshot alone: one file gives the same line in
// two processes, and a saved value more gives another state hash and nothing else.
TEST(Soak, AFreshLevelDependsOnItsSnapshotAlone) {
    const ContentFolder content({"straight.json"}, "crossing.json");
    TemporaryDirectory folder;
    App::LevelSnapshot snapshot;
    snapshot.seed = 3;
    snapshot.number = 7;
    snapshot.clock = 1'767'268'800.0;
    snapshot.randomState = Platform::Random(3).State();
    std::string error;
    const std::filesystem::path plain = folder.Path() / "plain.json";
    ASSERT_TRUE(App::WriteLevelSnapshot(plain, snapshot, error)) << error;
    snapshot.store["money"] = {Platform::StoreValueType::Int, 500, 0.0f, ""};
    const std::filesystem::path richer = folder.Path() / "richer.json";
    ASSERT_TRUE(App::WriteLevelSnapshot(richer, snapshot, error)) << error;
    const auto play = [&](const std::filesystem::path& file) {
        DriverProcess fresh({"soak", "--fresh-level", file.string(), "--content", content.Path().string()});
        int exitCode = -1;
        const std::string output = OutputOf(fresh, exitCode);
        EXPECT_EQ(exitCode, 0) << output;
        return output;
    };
    const std::string first = play(plain);
    EXPECT_EQ(first.rfind("level 7 (index 0, levels/001.json): ", 0), 0u) << first;
    EXPECT_EQ(play(plain), first);
    const std::string rich = play(richer);
    EXPECT_NE(rich, first);
    EXPECT_EQ(rich.substr(0, rich.rfind(" state ")), first.substr(0, first.rfind(" state ")))
        << rich << first;
}

}  // namespace
}  // namespace Tollmere::Testing
