#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Content/ContentFolder.h"
#include "DriverProcess.h"

namespace Tollmere::Testing {
namespace {

std::uint64_t Count(const std::string& output, const std::string& pattern) {
    std::smatch match;
    if (!std::regex_search(output, match, std::regex(pattern))) {
        ADD_FAILURE() << "no \"" << pattern << "\" in:\n" << output;
        return 0;
    }
    return std::stoull(match[1].str());
}

// A short soak on a small board set: in one process the player wins, fails attempts, loses
// levels and buys upgrades through the main screen, and the levels it plays again in fresh
// processes come out the same.
TEST(Soak, OneSessionWinsFailsLosesAndBuysAndFreshProcessesAgreeWithIt) {
    const ContentFolder content({"straight.json", "obstacle.json"}, "crossing.json");
    DriverProcess soak(
        {"soak", "--levels", "45", "--check-fresh", "3", "--content", content.Path().string()});
    std::string output;
    while (const std::optional<std::string> line = soak.ReadLine()) {
        if (line->empty()) {
            break;
        }
        output += *line + "\n";
    }
    EXPECT_EQ(soak.Wait(), 0) << output;
    EXPECT_EQ(Count(output, R"(soak: (\d+) levels played)"), 45u);
    const std::uint64_t won = Count(output, R"((\d+) won, \d+ lost)");
    const std::uint64_t lost = Count(output, R"(\d+ won, (\d+) lost)");
    const std::uint64_t failed = Count(output, R"((\d+) failed attempts;)");
    EXPECT_GT(won, 0u);
    EXPECT_GT(lost, 0u);
    // Each lost level fails three attempts; more than that means won levels failed some too.
    EXPECT_GT(failed, 3 * lost);
    EXPECT_GT(Count(output, R"((\d+) upgrades bought)"), 0u);
    EXPECT_GT(Count(output, R"((\d+) showed a fake layout)"), 0u);
    EXPECT_NE(output.find("the bot's winning routes won as in the bot's fresh sessions"), std::string::npos)
        << output;
    EXPECT_NE(output.find("fresh check: 3 of 3 levels"), std::string::npos) << output;
    EXPECT_NE(output.find("soak: passed"), std::string::npos) << output;
}

}  // namespace
}  // namespace Tollmere::Testing
