#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

// A whole level with four trains, drawn and run to its win, twice on the same seed: every
// answer, the signal log and the saved store must match to the byte. Physics, routines and
// tweens all take part, so any hidden wall-clock read or unordered iteration shows here.
std::vector<std::string> PlayRushHour(const std::filesystem::path& dataDirectory) {
    std::ifstream file(std::filesystem::path(SourceContentDir()) / "solutions/levels/021.json");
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

// One level played through the driver from the main screen on a store cleared to the same few
// keys, so that whatever ran before in the process can leave no trace in it. The answers are
// kept with frames counted from the start of the level and without the signal log's running
// indices; everything else must come out the same wherever in the process the level is played.
class LevelPlay {
public:
    explicit LevelPlay(DriverProcess& driver) : _driver(driver) {}

    // The normalised answers of playing design level `number` (1-based) with its solution.
    std::string Play(int number) { return Play(number, Solution(number)["routes"], 12); }

    // The same with the given routes, for `seconds` after the drawing.
    std::string Play(int number, const Json& routes, int seconds) {

        Send(R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":1})");
        Send(R"({"cmd":"step","frames":5})");
        const Json stored = Send(R"({"cmd":"store"})");
        for (const auto& [key, value] : stored["keys"].items()) {
            Send(Json{{"cmd", "store_delete"}, {"key", key}}.dump());
        }
        Send(Json{{"cmd", "store_set"}, {"key", "currentLevel"}, {"type", "int"}, {"value", number - 1}}.dump());
        const std::uint64_t firstEvent = Send(R"({"cmd":"signals","since":0})")["next"];
        _baseFrame = Send(R"({"cmd":"step","frames":0})")["frame"];

        std::string played;
        const auto keep = [&](const std::string& line) { played += Normalised(Send(line)).dump() + "\n"; };
        keep(R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":2})");
        keep(R"({"cmd":"step","frames":5})");
        for (const Json& route : routes) {
            keep(Json{{"cmd", "draw"}, {"train", route["train"]}, {"path", route["path"]}}.dump());
        }
        keep(Json{{"cmd", "wait"}, {"seconds", seconds}}.dump());
        keep(R"({"cmd":"state"})");
        keep(Json{{"cmd", "signals"}, {"since", firstEvent}}.dump());
        keep(R"({"cmd":"store"})");
        lastStore = Send(R"({"cmd":"store"})");
        return played;
    }

    static Json Solution(int number) {
        std::ifstream file(std::filesystem::path(SourceContentDir()) /
                           fmt::format("solutions/levels/{:03}.json", number));
        const Json solution = Json::parse(file, nullptr, false);
        EXPECT_FALSE(solution.is_discarded()) << number;
        return solution;
    }

    Json lastStore;

private:
    Json Send(const std::string& line) {
        const std::optional<std::string> answer = _driver.Send(line);
        EXPECT_TRUE(answer.has_value()) << line;
        const Json parsed = Json::parse(answer.value_or("{}"), nullptr, false);
        EXPECT_EQ(parsed.value("ok", false), true) << line << " -> " << answer.value_or("");
        return parsed;
    }

    // The interface's layout is left out of the state: it is no part of how the level plays,
    // and the kept hash should not move with every change to a panel.
    Json Normalised(Json answer) const {
        answer.erase("ui");
        if (answer.contains("frame")) {
            answer["frame"] = answer["frame"].get<std::uint64_t>() - _baseFrame;
            answer.erase("time");
        }
        if (answer.contains("events")) {
            for (Json& event : answer["events"]) {
                event.erase("index");
                event["frame"] = event["frame"].get<std::uint64_t>() - _baseFrame;
            }
            answer.erase("next");
        }
        return answer;
    }

    DriverProcess& _driver;
    std::uint64_t _baseFrame = 0;
};

std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// Level 21 with its two middle trains drawn head-on into each other at the same moment, the
// outer two on their winning routes: which train's crash is handled first is decided by the
// order of the contact events of one step, the order that must not depend on the process.
Json HeadOnRoutes() {
    Json routes = Json::array();
    const Json solution = LevelPlay::Solution(21);
    for (const Json& route : solution["routes"]) {
        if (route["train"] == 1 || route["train"] == 4) {
            routes.push_back(route);
        }
    }
    for (const int side : {-1, 1}) {
        Json path = Json::array();
        const float startX = 1.414f * static_cast<float>(side);
        for (int i = 0; i <= 20; ++i) {  // to the middle of the board, then straight up it
            const float t = static_cast<float>(i) / 20.0f;
            path.push_back({startX * (1.0f - t), -5.786f + 4.786f * t});
        }
        for (int i = 1; i <= 16; ++i) {
            path.push_back({0.0f, -1.0f + 0.26f * static_cast<float>(i)});
        }
        routes.push_back(Json{{"train", side < 0 ? 2 : 3}, {"path", path}});
    }
    return routes;
}

// The hash of level 21 won and crashed as above. A change that alters how a level plays out changes it
// on purpose: check that the new play is right, then put the value the failure prints here.
constexpr std::uint64_t kRushHourGolden = 0x5965a6b42d187692ull;

TEST(DeterminismEndToEndTest, ALevelPlaysTheSameInAFreshProcessAndAfterOtherLevels) {
    TemporaryDirectory freshData;
    TemporaryDirectory laterData;
    std::string fresh;
    std::string freshCrash;
    {
        DriverProcess driver({"driver", "--data-dir", freshData.Path().string(), "--seed", "7"});
        ASSERT_TRUE(driver.ReadLine().has_value());
        LevelPlay play(driver);
        fresh = play.Play(21);
        // Worth comparing only if the level really was played out and won.
        EXPECT_EQ(play.lastStore["keys"]["level20"]["value"], 3) << play.lastStore;
        freshCrash = play.Play(21, HeadOnRoutes(), 3);
        EXPECT_NE(freshCrash.find("LevelSignals.OnFailedMove"), std::string::npos) << "the trains did not crash";
    }
    std::string later;
    std::string laterCrash;
    {
        DriverProcess driver({"driver", "--data-dir", laterData.Path().string(), "--seed", "7"});
        ASSERT_TRUE(driver.ReadLine().has_value());
        LevelPlay play(driver);
        for (const int before : {1, 2, 5}) {
            play.Play(before);
            EXPECT_EQ(play.lastStore["keys"][fmt::format("level{}", before - 1)]["value"], 3) << before;
        }
        later = play.Play(21);
        laterCrash = play.Play(21, HeadOnRoutes(), 3);
    }
    EXPECT_EQ(fresh, later);
    EXPECT_EQ(freshCrash, laterCrash);
    EXPECT_EQ(Fnv1a(fresh + freshCrash), kRushHourGolden)
        << fmt::format("the plays now hash to 0x{:016x}", Fnv1a(fresh + freshCrash));
}

}  // namespace
}  // namespace Tollmere::Testing
