/*
 * Checks how a level is won or lost by raising the play signals directly, with no route drawn and
 * no train needing to arrive. SetUp loads the level and counts its trains and passengers from the
 * signals they send while starting. The tests then raise arrivals, collections or failed moves to
 * match, wait in game time, and read the outcome from the signal log, the store and the recorded
 * publisher calls. A mark taken before an action limits the log to the signals that follow it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverCommands.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

// The level referee played through the QA console: the driver raises the signals that track
// play would raise, and the outcome shows in the signal log, the store and the publisher calls.
class RefereeEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<DriverProcess>(
            std::vector<std::string>{"driver", "--data-dir", dataDirectory.Path().string()});
        ASSERT_TRUE(IsReady(*driver));
        Send(R"({"cmd":"step","frames":3})");
        // Taken before the load, so the counts below cover just the signals raised from the load
        // on.
        const int mark = NextSignalIndex();
        Send(R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":2})");
        // Long enough for every train and stop of the level to report in.
        Send(R"({"cmd":"wait","seconds":1})");
        ASSERT_EQ(Send(R"({"cmd":"state"})")["scene"], 2);
        const std::vector<std::string> reported = SignalsSince(mark);
        // The test passes no content directory and so doesn't fix the level's size; counting the
        // reports keeps the tests right for any number of trains and passengers.
        trains = static_cast<int>(
            std::count(reported.begin(), reported.end(), "LevelSignals.OnVehicleInitialized"));
        passengers = static_cast<int>(
            std::count(reported.begin(), reported.end(), "LevelSignals.OnPassengerInitialized"));
    }

    Json Send(const std::string& line) { return SendExpecting(*driver, line); }
    void Raise(const std::string& signal) { Send(R"({"cmd":"raise","signal":")" + signal + R"("})"); }

    // The names keep the order of the log, which the win test relies on to compare positions.
    std::vector<std::string> SignalsSince(int since) {
        std::vector<std::string> names;
        // Kept in a local: a range over a member of a temporary would dangle.
        const Json answer = Send(R"({"cmd":"signals","since":)" + std::to_string(since) + "}");
        for (const Json& event : answer["events"]) {
            names.push_back(event["signal"].get<std::string>());
        }
        return names;
    }
    // The events themselves are dropped; "next" serves as the "since" of a later call.
    int NextSignalIndex() { return Send(R"({"cmd":"signals","since":0})")["next"].get<int>(); }
    Json Store() { return Send(R"({"cmd":"store"})")["keys"]; }
    // Lists the calls from the first one on, so back() is the latest.
    std::vector<std::string> SdkCalls() {
        std::vector<std::string> calls;
        const Json answer = Send(R"({"cmd":"sdk"})");
        for (const Json& call : answer["calls"]) {
            calls.push_back(call["call"].get<std::string>());
        }
        return calls;
    }

    // Declared before the driver, so it is destroyed after it and the directory outlasts the
    // process object.
    TemporaryDirectory dataDirectory;
    std::unique_ptr<DriverProcess> driver;
    int trains = 0;
    int passengers = 0;
};

TEST_F(RefereeEndToEndTest, AWinPaysMoneyStarsAndTheNextLevel) {
    EXPECT_EQ(Send(R"({"cmd":"state"})")["level"]["attempts"], 3);
    // A level without trains would leave the loop below with no arrival to raise, so one train is
    // reported by hand.
    if (trains == 0) {
        Raise("LevelSignals.OnVehicleInitialized");
        trains = 1;
    }
    const int mark = NextSignalIndex();
    // Every train comes home, the first with every passenger of the level.
    for (int i = 0; i < trains; ++i) {
        Raise("LevelSignals.OnVehicleArrive");
        // With 2 trains and 5 passengers this raises one arrival, five collections and then the
        // second arrival.
        for (int p = 0; p < (i == 0 ? passengers : 0); ++p) {
            Raise("LevelSignals.OnPassengerCollect");
        }
    }
    Send(R"({"cmd":"wait","seconds":1.3})");

    const std::vector<std::string> names = SignalsSince(mark);
    // Gives the first place of a name. A name that isn't in the log gets names.size(), which fails
    // as the left side of a less-than check.
    const auto position = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_LT(position("LevelSignals.OnAllVehiclesStopped"), position("LevelSignals.OnEarnedMoney"));
    EXPECT_LT(position("LevelSignals.OnEarnedMoney"), position("LevelSignals.OnCollectedStars"));
    EXPECT_LT(position("LevelSignals.OnCollectedStars"), position("CoreGameSignals.OnLevelWin"));
    EXPECT_LT(position("CoreGameSignals.OnLevelWin"), position("UISignals.OnShowStars"));

    const Json keys = Store();
    // Each passenger pays 10 and the win 50, so four passengers would make 90.
    EXPECT_EQ(keys["money"]["value"], passengers * 10 + 50);
    EXPECT_EQ(keys["level0"]["value"], 3);
    EXPECT_EQ(keys["highestLevel"]["value"], 1);
    EXPECT_FALSE(keys.contains("currentLives"));
    EXPECT_EQ(SdkCalls().back(), "levelCompleted");
    // The running game has to agree with the store, so both are read.
    const Json game = Send(R"({"cmd":"state"})")["game"];
    EXPECT_EQ(game["money"], passengers * 10 + 50);
    EXPECT_EQ(game["highestLevel"], 1);
}

TEST_F(RefereeEndToEndTest, ThreeFailedAttemptsLoseTheLevelAndCountALostLife) {
    // The first two failures take the attempts from 3 to 2 and then to 1, and the store must hold
    // the lower number each time. The third is handled apart because it loses the level.
    for (int attempts = 3; attempts >= 2; --attempts) {
        EXPECT_EQ(Send(R"({"cmd":"state"})")["level"]["attempts"], attempts);
        Raise("LevelSignals.OnFailedMove");
        Send(R"({"cmd":"wait","seconds":0.6})");
        EXPECT_EQ(Store()["currentLives"]["value"], attempts - 1) << "saved before the reload";
    }
    EXPECT_EQ(Send(R"({"cmd":"state"})")["level"]["attempts"], 1);
    // Leaves out the two earlier failures, so that the single OnLevelFail counted below belongs to
    // the last one.
    const int mark = NextSignalIndex();
    Raise("LevelSignals.OnFailedMove");
    Send(R"({"cmd":"wait","seconds":1.1})");
    const std::vector<std::string> names = SignalsSince(mark);
    EXPECT_NE(std::find(names.begin(), names.end(), "UISignals.OnShowInGameLives"), names.end());
    EXPECT_EQ(std::count(names.begin(), names.end(), "CoreGameSignals.OnLevelFail"), 1);
    EXPECT_EQ(Store()["lostLiveCount"]["value"], 1);
    // The key held 2 and then 1 during the attempts; once the level is lost it must be gone.
    EXPECT_FALSE(Store().contains("currentLives"));
    EXPECT_EQ(SdkCalls().back(), "levelFailed");

    // Sent on the driver directly to compare the exact answer text; the process must then end with
    // status 0.
    EXPECT_EQ(driver->Send(R"({"cmd":"quit"})"), R"({"ok":true})");
    EXPECT_EQ(driver->Wait(), 0);
}

}  // namespace
}  // namespace Tollmere::Testing
