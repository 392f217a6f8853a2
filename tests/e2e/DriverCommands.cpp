/*
 * Turns raw line exchanges with a driver process into parsed JSON and gtest results, and lays out
 * a small content folder. SendExpecting builds on AnswerTo, which builds on the process's own
 * Send. IsReady has to run first, because the ready line would otherwise be read as the answer to
 * the first command.
 */
#include "DriverCommands.h"

#include <optional>

#include "Support/SourcePaths.h"

namespace Tollmere::Testing {

namespace fs = std::filesystem;

::testing::AssertionResult IsReady(DriverProcess& driver) {
    const std::optional<std::string> line = driver.ReadLine();
    if (line == R"({"ok":true,"ready":true})") {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the driver started with " << line.value_or("no line at all");
}

nlohmann::json AnswerTo(DriverProcess& driver, const std::string& line) {
    const std::optional<std::string> answer = driver.Send(line);
    if (!answer) {
        ADD_FAILURE() << "no answer to " << line.substr(0, 200);
        return nlohmann::json();
    }
    return nlohmann::json::parse(*answer);
}

nlohmann::json SendExpecting(DriverProcess& driver, const std::string& line, bool ok) {
    nlohmann::json answer = AnswerTo(driver, line);
    // AnswerTo has already reported a null answer, and indexing it here would turn it into an
    // object, hiding from the caller that nothing came.
    if (!answer.is_null()) {
        EXPECT_EQ(answer["ok"], ok) << line.substr(0, 200) << " -> " << answer.dump();
    }
    return answer;
}

void WriteOneLevelContent(const fs::path& content, const std::string& fixture) {
    fs::create_directories(content / "levels");
    fs::create_directories(content / "fake");
    const fs::path fixtures = fs::path(TestFixturesDir()) / "levels";
    // copy_file throws when its target exists, so `content` must not hold these files yet.
    fs::copy_file(fs::path(SourceContentDir()) / "game.json", content / "game.json");
    fs::copy_file(fixtures / fixture, content / "levels" / "001.json");
    fs::copy_file(fixtures / "straight.json", content / "fake" / "001.json");
}

}  // namespace Tollmere::Testing
