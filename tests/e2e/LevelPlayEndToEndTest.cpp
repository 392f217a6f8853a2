#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverCommands.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

// Levels played through the driver as a player would: routes drawn with the pointer, trains
// running on the built board. The content is the shipped game.json with one fixture level as
// the first designed level.
class LevelPlayEndToEndTest : public ::testing::Test {
protected:
    void Open(const std::string& fixture) {
        WriteOneLevelContent(contentDirectory.Path(), fixture);
        driver = std::make_unique<DriverProcess>(std::vector<std::string>{
            "driver", "--data-dir", dataDirectory.Path().string(), "--content", contentDirectory.Path().string()});
        ASSERT_TRUE(IsReady(*driver));
        Send(R"({"cmd":"step","frames":3})");
        Send(R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":2})");
        Send(R"({"cmd":"wait","seconds":1})");
    }

    Json Send(const std::string& line, bool ok = true) { return SendExpecting(*driver, line, ok); }
    Json Level() { return Send(R"({"cmd":"state"})")["level"]; }
    Json Keys() { return Send(R"({"cmd":"store"})")["keys"]; }

    // A finger's drag from `from` to `to`, a point every quarter unit so that the route's
    // waypoints come out half a unit apart, as they do under a real finger.
    static Json Drag(Json path, float fromX, float fromZ, float toX, float toZ) {
        const float length = std::hypot(toX - fromX, toZ - fromZ);
        const int steps = static_cast<int>(std::ceil(length / 0.25f));
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            path.push_back({fromX + (toX - fromX) * t, fromZ + (toZ - fromZ) * t});
        }
        return path;
    }
    Json Draw(int train, const Json& path, bool ok = true) {
        return Send(Json{{"cmd", "draw"}, {"train", train}, {"path", path}}.dump(), ok);
    }

    TemporaryDirectory dataDirectory;
    TemporaryDirectory contentDirectory;
    std::unique_ptr<DriverProcess> driver;
};

TEST_F(LevelPlayEndToEndTest, ADrawnRouteBoardsThePassengersAndWinsTheLevel) {
    Open("straight.json");
    const Json before = Level();
    EXPECT_EQ(before["attempts"], 3);
    ASSERT_EQ(before["trains"].size(), 1u);
    EXPECT_EQ(before["trains"][0]["id"], 1);
    EXPECT_EQ(before["trains"][0]["position"], Json::array({0.0, 0.0, -3.0}));
    EXPECT_EQ(before["trains"][0]["hasRoute"], false);
    EXPECT_EQ(before["stops"][0]["waiting"], 2);
    EXPECT_EQ(before["stops"][0]["closed"], false);
    EXPECT_EQ(before["endStops"][0]["delivered"], 0);

    EXPECT_NE(Send(R"({"cmd":"draw","train":2,"path":[[0,0]]})", false)["error"].get<std::string>().find(
                  "no train 2"),
              std::string::npos);
    Send(R"({"cmd":"draw","train":1,"path":[]})", false);

    // Up the board into the end stop, past the stop on the right.
    const Json path = Drag(Json::array(), 0.0f, -3.0f, 0.0f, 4.0f);
    EXPECT_EQ(Draw(1, path)["frames"], path.size() + 2);
    EXPECT_EQ(Level()["trains"][0]["hasRoute"], true);
    Send(R"({"cmd":"wait","seconds":3})");

    const Json after = Level();
    EXPECT_EQ(after["trains"][0]["running"], false);
    EXPECT_EQ(after["trains"][0]["crashed"], false);
    EXPECT_EQ(after["trains"][0]["passengers"], 2);
    EXPECT_EQ(after["trains"][0]["position"], Json::array({0.0, 0.0, 4.0}));
    EXPECT_EQ(after["stops"][0]["waiting"], 0);
    EXPECT_EQ(after["stops"][0]["closed"], true);
    EXPECT_EQ(after["endStops"][0]["delivered"], 2);
    const Json keys = Keys();
    EXPECT_EQ(keys["money"]["value"], 2 * 10 + 50);
    EXPECT_EQ(keys["level0"]["value"], 3);
    EXPECT_EQ(keys["highestLevel"]["value"], 1);
}

TEST_F(LevelPlayEndToEndTest, TrainsThatCrashReloadTheLevelWithOneAttemptFewer) {
    Open("crossing.json");
    // Each train crosses to the far end stop; the routes meet in the middle at the same time.
    Draw(1, Drag(Json::array(), -2.5f, -3.0f, 2.5f, 4.0f));
    const Json waiting = Level();
    EXPECT_EQ(waiting["trains"][0]["hasRoute"], true);
    EXPECT_EQ(waiting["trains"][0]["running"], false) << "a train waits until every train has its route";
    Draw(2, Drag(Json::array(), 2.5f, -3.0f, -2.5f, 4.0f));

    bool crashed = false;
    for (int frame = 0; frame < 120 && !crashed; ++frame) {
        Send(R"({"cmd":"step","frames":1})");
        const Json trains = Level()["trains"];
        crashed = trains.size() == 2 && trains[0]["crashed"] == true && trains[1]["crashed"] == true;
    }
    ASSERT_TRUE(crashed) << "the two locomotives never met";
    EXPECT_EQ(Keys()["currentLives"]["value"], 2);

    Send(R"({"cmd":"wait","seconds":1})");
    const Json reloaded = Send(R"({"cmd":"state"})");
    EXPECT_EQ(reloaded["scene"], 2);
    EXPECT_EQ(reloaded["level"]["attempts"], 2);
    for (const Json& train : reloaded["level"]["trains"]) {
        EXPECT_EQ(train["crashed"], false);
        EXPECT_EQ(train["hasRoute"], false);
    }
}

// A route drawn into a level that is on its way out must not drag the pointer over the main
// screen, nor answer as if the route had been drawn.
TEST_F(LevelPlayEndToEndTest, ADrawWhileTheLevelUnloadsIsAnErrorAnswer) {
    Open("straight.json");
    Send(R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":1})");
    const Json answer = Draw(1, Drag(Json::array(), 0.0f, -2.75f, 0.0f, 3.5f), false);
    EXPECT_NE(answer.value("error", "").find("The level ended while the route was being drawn"),
              std::string::npos)
        << answer.dump();
    EXPECT_EQ(Send(R"({"cmd":"state"})")["scene"], 1);
}

}  // namespace
}  // namespace Tollmere::Testing
