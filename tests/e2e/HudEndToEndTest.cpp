#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverCommands.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

// The interface played through the driver as a player would: Play pressed on the main screen,
// a level won by a drawn route, the win panel read, Next pressed. The content is the shipped
// game.json with one fixture level as the first designed level.
class HudEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteOneLevelContent(contentDirectory.Path(), "straight.json");
        driver = std::make_unique<DriverProcess>(std::vector<std::string>{
            "driver", "--data-dir", dataDirectory.Path().string(), "--content", contentDirectory.Path().string()});
        ASSERT_TRUE(IsReady(*driver));
    }

    Json Send(const std::string& line) { return SendExpecting(*driver, line); }
    Json State() { return Send(R"({"cmd":"state"})"); }
    bool Click(const std::string& name) {
        return Send(Json{{"cmd", "click"}, {"name", name}}.dump())["clicked"].get<bool>();
    }
    // The first interface object of that name in the state's list.
    static Json Find(const Json& state, const std::string& name) {
        for (const Json& entry : state["ui"]) {
            if (entry["name"] == name) {
                return entry;
            }
        }
        ADD_FAILURE() << "no interface object named " << name;
        return Json::object();
    }
    // A finger's drag up the straight board, a point every quarter unit.
    void DrawStraightRoute() {
        Json path = Json::array();
        for (int i = 1; i <= 28; ++i) {
            path.push_back({0.0, -3.0 + 0.25 * i});
        }
        Send(Json{{"cmd", "draw"}, {"train", 1}, {"path", path}}.dump());
    }

    TemporaryDirectory dataDirectory;
    TemporaryDirectory contentDirectory;
    std::unique_ptr<DriverProcess> driver;
};

TEST_F(HudEndToEndTest, PlayWinThenNextOpensTheFollowingLevel) {
    Send(R"({"cmd":"step","frames":3})");
    Json state = State();
    ASSERT_EQ(state["scene"], 1);
    EXPECT_EQ(Find(state, "levelTexts[0]")["text"], "LEVEL 1");
    EXPECT_EQ(Find(state, "outOfLivesPanel")["active"], false);

    EXPECT_TRUE(Click("PlayButton"));
    Send(R"({"cmd":"wait","seconds":1})");
    state = State();
    ASSERT_EQ(state["scene"], 2);
    EXPECT_EQ(state["game"]["currentLevel"], 0);
    EXPECT_EQ(Find(state, "gamePanel")["active"], true);
    EXPECT_EQ(Find(state, "winPanel")["active"], false);
    EXPECT_EQ(Find(state, "levelTexts[0]")["text"], "LEVEL 1");

    DrawStraightRoute();
    // The run, the referee's 1.2 s, the earned count and the stars.
    Send(R"({"cmd":"wait","seconds":6})");
    state = State();
    EXPECT_EQ(Find(state, "gamePanel")["active"], false);
    EXPECT_EQ(Find(state, "winPanel")["active"], true);
    EXPECT_EQ(Find(state, "earnedMoneyText")["text"], std::to_string(2 * 10 + 50));
    EXPECT_EQ(Find(state, "moneyTexts[0]")["active"], false) << "the HUD's label went with its panel";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Find(state, "levelWinStars[" + std::to_string(i) + "]")["active"], true) << i;
    }
    const Json haptics = Send(R"({"cmd":"haptics"})")["played"];
    ASSERT_FALSE(haptics.empty());
    EXPECT_EQ(haptics.back()["preset"], "success");

    EXPECT_TRUE(Click("NextButton"));
    Send(R"({"cmd":"wait","seconds":1})");
    state = State();
    EXPECT_EQ(state["scene"], 2);
    EXPECT_EQ(state["game"]["currentLevel"], 1);
    EXPECT_EQ(Find(state, "winPanel")["active"], false);
    EXPECT_EQ(Find(state, "levelTexts[0]")["text"], "LEVEL 2");
    EXPECT_EQ(state["level"]["attempts"], 3);
    // The new scene's label counts up from $0 between 0.5 and 1.5 s after its first frame.
    Send(R"({"cmd":"wait","seconds":1})");
    EXPECT_EQ(Find(State(), "moneyTexts[0]")["text"], "$70");
}

// What the page's browser test does with a finger: the screen rect of Play says where a press
// lands on it, and a press and release at its middle opens the level; one outside does not.
TEST_F(HudEndToEndTest, APressInsidePlaysScreenRectOpensTheLevelAndOneBelowItDoesNot) {
    Send(R"({"cmd":"step","frames":3})");
    const Json rect = Send(R"({"cmd":"screen_rect","name":"PlayButton"})")["rect"];
    ASSERT_EQ(rect.size(), 4u);
    const double left = rect[0], bottom = rect[1], right = rect[2], top = rect[3];
    EXPECT_LT(left, right);
    EXPECT_LT(bottom, top);
    const auto press = [&](double x, double y) {
        Send(Json{{"cmd", "pointer"}, {"x", x}, {"y", y}, {"down", true}}.dump());
        Send(R"({"cmd":"step","frames":2})");
        Send(Json{{"cmd", "pointer"}, {"x", x}, {"y", y}, {"down", false}}.dump());
        Send(R"({"cmd":"wait","seconds":1})");
    };
    press((left + right) / 2, bottom - 5);
    EXPECT_EQ(State()["scene"], 1) << "a press below the button is not on it";
    press((left + right) / 2, (bottom + top) / 2);
    EXPECT_EQ(State()["scene"], 2);
}

TEST_F(HudEndToEndTest, MenuFromTheLevelAsksAndLeavingReturnsToTheMainScreen) {
    Send(R"({"cmd":"step","frames":3})");
    EXPECT_TRUE(Click("PlayButton"));
    Send(R"({"cmd":"wait","seconds":1})");
    ASSERT_EQ(State()["scene"], 2);
    EXPECT_TRUE(Click("MenuButton"));
    Send(R"({"cmd":"wait","seconds":0.5})");
    Json state = State();
    ASSERT_EQ(state["scene"], 2) << "Menu asks before the level is left";
    EXPECT_EQ(Find(state, "LeaveLevelQuestion")["text"], "Leave the level? It costs a life.");
    EXPECT_TRUE(Click("LeaveButton"));
    Send(R"({"cmd":"wait","seconds":1})");
    state = State();
    EXPECT_EQ(state["scene"], 1);
    EXPECT_EQ(Find(state, "PlayButton")["active"], true);
}

}  // namespace
}  // namespace Tollmere::Testing
