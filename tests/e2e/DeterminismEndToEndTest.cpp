#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverProcess.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

// A whole level with four trains, drawn and run to its win, twice on the same seed: every
// answer, the signal log and the saved store must match to the byte. Physics, routines and
// tweens all take part, so any hidden wall-clock read or unordered iteration shows here.
std::vector<std::string> PlayRushHour(const std::filesystem::path& dataDirectory) {
    std::ifstream file(std::filesystem::path(TOLLMERE_SOURCE_CONTENT_DIR) / "solutions/levels/021.json");
    const Json solution = Json::parse(file, nullptr, false);
    EXPECT_FALSE(solution.is_discarded());

    DriverProcess driver({"driver", "--data-dir", dataDirectory.string(), "--seed", "7"});
    std::vector<std::string> transcript;
    transcript.push_back(driver.ReadLine().value_or("<no ready line>"));
    const auto send = [&](const std::string& line) {
        transcript.push_back(driver.Send(line).value_or("<none>"));
    };
    send(R"({"cmd":"step","frames":3})");
    send(R"({"cmd":"store_set","key":"currentLevel","type":"int","value":20})");
    send(R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":2})");
    send(R"({"cmd":"step","frames":5})");
    for (const Json& route : solution["routes"]) {
        send(Json{{"cmd", "draw"}, {"train", route["train"]}, {"path", route["path"]}}.dump());
    }
    send(R"({"cmd":"wait","seconds":12})");
    send(R"({"cmd":"state"})");
    send(R"({"cmd":"signals","since":0})");
    send(R"({"cmd":"store"})");
    send(R"({"cmd":"haptics"})");
    send(R"({"cmd":"quit"})");
    return transcript;
}

TEST(DeterminismEndToEndTest, TheSameSeedAndInputPlayALevelIdentically) {
    TemporaryDirectory first;
    TemporaryDirectory second;
    const std::vector<std::string> a = PlayRushHour(first.Path());
    const std::vector<std::string> b = PlayRushHour(second.Path());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], b[i]) << "answer " << i;
    }
    // The run is worth comparing only if it really played the level out.
    const Json store = Json::parse(a[a.size() - 3]);
    EXPECT_EQ(store["keys"]["level20"]["value"], 3) << a[a.size() - 3];
}

}  // namespace
}  // namespace Tollmere::Testing
