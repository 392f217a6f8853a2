#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverCommands.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

// The whole interface through the driver, as a player goes through it: the main screen's
// buttons from a first start, a won level and Next, a level lost in three attempts, Menu, the
// station's income collected and each upgrade bought, and the lives run out and bought back.
// The content is the shipped game.json with one straight fixture level, designed and fake.
class InterfaceEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteOneLevelContent(contentDirectory.Path(), "straight.json");
        driver = std::make_unique<DriverProcess>(
            std::vector<std::string>{"driver", "--data-dir", dataDirectory.Path().string(), "--content",
                                     contentDirectory.Path().string()});
        ASSERT_TRUE(IsReady(*driver));
    }

    Json Send(const Json& command) { return SendExpecting(*driver, command.dump()); }
    Json State() { return Send({{"cmd", "state"}}); }
    void Wait(double seconds) { Send({{"cmd", "wait"}, {"seconds", seconds}}); }
    bool Click(const std::string& name) {
        return Send({{"cmd", "click"}, {"name", name}})["clicked"].get<bool>();
    }
    void StoreSet(const std::string& key, int value) {
        Send({{"cmd", "store_set"}, {"key", key}, {"type", "int"}, {"value", value}});
    }
    static Json Find(const Json& state, const std::string& name) {
        for (const Json& entry : state["ui"]) {
            if (entry["name"] == name) {
                return entry;
            }
        }
        ADD_FAILURE() << "no interface object named " << name;
        return Json::object();
    }
    // A drag up the straight board from the train, `points` a quarter unit apart: 28 reach the
    // end stop, a few leave the train short of it.
    void DrawRoute(int points) {
        Json path = Json::array();
        for (int i = 1; i <= points; ++i) {
            path.push_back({0.0, -3.0 + 0.25 * i});
        }
        Send({{"cmd", "draw"}, {"train", 1}, {"path", path}});
    }

    TemporaryDirectory dataDirectory;
    TemporaryDirectory contentDirectory;
    std::unique_ptr<DriverProcess> driver;
};

TEST_F(InterfaceEndToEndTest, AFirstStartThroughWinLossStationAndLivesBoughtBack) {
    Send({{"cmd", "step"}, {"frames", 3}});
    Json state = State();
    ASSERT_EQ(state["scene"], 1);
    // A first start: nothing to collect, no money to spend, every life there.
    EXPECT_EQ(Find(state, "incomeText")["text"], "0");
    EXPECT_EQ(Find(state, "incomeButton")["interactable"], false);
    EXPECT_EQ(Find(state, "customerButton")["interactable"], false);
    EXPECT_EQ(Find(state, "customerLevelText")["text"], "Level 1");
    EXPECT_EQ(Find(state, "customerPriceText")["text"], "50");
    EXPECT_EQ(Find(state, "extraLiveButton")["interactable"], false);

    // Win level 1 with three stars, then Next.
    EXPECT_TRUE(Click("PlayButton"));
    Wait(1);
    ASSERT_EQ(State()["scene"], 2);
    DrawRoute(28);
    Wait(6);
    state = State();
    ASSERT_EQ(Find(state, "winPanel")["active"], true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Find(state, "levelWinStars[" + std::to_string(i) + "]")["active"], true) << i;
    }
    EXPECT_TRUE(Click("NextButton"));
    Wait(1);
    ASSERT_EQ(State()["game"]["currentLevel"], 1);

    // Lose it: three attempts that stop short, each reloading the level with one fewer.
    for (int attempt = 3; attempt >= 1; --attempt) {
        state = State();
        ASSERT_EQ(state["level"]["attempts"], attempt);
        DrawRoute(4);
        Wait(4);
    }
    state = State();
    ASSERT_EQ(Find(state, "losePanel")["active"], true);
    EXPECT_TRUE(Click("MenuButton"));
    Wait(1);
    state = State();
    ASSERT_EQ(state["scene"], 1);
    EXPECT_EQ(state["lives"]["currentLiveCount"], 4);
    // Level 2 is reached: its button opens the play popup, which closes again.
    EXPECT_TRUE(Click("LevelButton1"));
    state = State();
    EXPECT_EQ(Find(state, "PlayPopup")["active"], true);
    EXPECT_EQ(Find(state, "PlayPopupTitle")["text"], "Level 2");
    // Counted, so that a renamed button fails here instead of matching nothing.
    int lockedFacesSeen = 0;
    for (const Json& entry : state["ui"]) {
        if (entry["name"] == "LevelButton2" &&
            entry["path"].get<std::string>().ends_with("LevelButton2/LevelButton2")) {
            ++lockedFacesSeen;
            EXPECT_EQ(entry["active"], false) << "level 3 is still locked";
        }
    }
    EXPECT_EQ(lockedFacesSeen, 1) << "level 3's button face is in the interface state";
    EXPECT_TRUE(Click("PlayPopupCloseButton"));
    Wait(1);
    EXPECT_EQ(Find(State(), "PlayPopup")["active"], false);

    // The station pays while it runs; its income is collected and the coins fly.
    Wait(40);
    state = State();
    const int income = std::stoi(Find(state, "incomeText")["text"].get<std::string>());
    ASSERT_GT(income, 0);
    EXPECT_EQ(Find(state, "incomeButton")["interactable"], true);
    const int moneyBefore = state["game"]["money"];
    EXPECT_TRUE(Click("incomeButton"));
    Wait(2);
    state = State();
    EXPECT_EQ(state["game"]["money"], moneyBefore + income);
    EXPECT_EQ(Find(state, "incomeText")["text"], "0");
    EXPECT_EQ(Find(state, "moneyTexts[0]")["text"], "$" + std::to_string(moneyBefore + income));

    // Buy each upgrade once, at the price shown before the press.
    Send({{"cmd", "raise"}, {"signal", "CoreGameSignals.OnTrade"}, {"arg", 2000}});
    Send({{"cmd", "raise"}, {"signal", "UISignals.OnUpdateInterface"}});
    for (const char* track : {"customer", "wagon", "trip"}) {
        state = State();
        const int money = state["game"]["money"];
        const int price = std::stoi(Find(state, std::string(track) + "PriceText")["text"].get<std::string>());
        EXPECT_TRUE(Click(std::string(track) + "Button")) << track;
        Wait(2);  // the wagon step's show stops the game's time for a moment
        state = State();
        EXPECT_EQ(state["game"]["money"], money - price) << track;
        EXPECT_EQ(Find(state, std::string(track) + "LevelText")["text"], "Level 2") << track;
    }
    EXPECT_EQ(state["station"]["customerLevel"], 1);
    EXPECT_EQ(state["station"]["trainLevel"], 1);
    EXPECT_EQ(state["station"]["tripLevel"], 1);

    // Run out of lives: lose levels until the lost lives reach what Play allowed; the game goes
    // home by itself and the out-of-lives popup opens.
    EXPECT_TRUE(Click("PlayButton"));
    Wait(1);
    for (int level = 0; level < 5 && State()["scene"] == 2; ++level) {
        for (int attempt = 0; attempt < 3 && State()["scene"] == 2; ++attempt) {
            DrawRoute(4);
            Wait(4);
        }
        if (State()["scene"] == 2 && Find(State(), "losePanel")["active"] == true) {
            if (!Click("RestartButton")) {
                Wait(3);  // locked: out of lives, the scene loader is already heading home
            }
            Wait(1);
        }
    }
    Wait(3);
    state = State();
    ASSERT_EQ(state["scene"], 1);
    // The time spent losing has refilled a life at most (one every 70 s); the popup that opened
    // on coming home stays only while no life is there.
    EXPECT_LE(state["lives"]["currentLiveCount"], 1);
    EXPECT_EQ(Find(state, "outOfLivesPanel")["active"], state["lives"]["currentLiveCount"] == 0);
    const int money = state["game"]["money"];
    ASSERT_GE(money, 500);
    EXPECT_EQ(Find(state, "extraLiveButton")["interactable"], true);
    EXPECT_TRUE(Click("extraLiveButton"));
    Wait(1);
    state = State();
    EXPECT_EQ(state["lives"]["currentLiveCount"], 5);
    EXPECT_EQ(Find(state, "outOfLivesPanel")["active"], false);
    EXPECT_EQ(state["game"]["money"], money - 500);
    EXPECT_EQ(Find(state, "extraLiveButton")["interactable"], false);
}

}  // namespace
}  // namespace Tollmere::Testing
