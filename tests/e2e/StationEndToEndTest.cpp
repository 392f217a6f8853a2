/*
 * Runs the game as a separate driver process, sends it one JSON command per line and checks the
 * station figures in its replies. The fixture holds the process and a temporary data directory;
 * replacing the process while keeping the directory is how a test plays a restart. Commands change
 * the game, and a fresh state query reads the result, so a Json held from before a command is out
 * of date. The steps in a test build on each other: waits, purchases and restarts count from the
 * state the earlier ones left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverCommands.h"

namespace Tollmere::Testing {

namespace {

using Json = nlohmann::json;

// The shipped station on the main screen, driven as the automation sees it: its figures in
// the state, a cycle that pays, a wagon step with its show, collecting the income, and the
// saved station on the next start.
class StationEndToEndTest : public ::testing::Test {
protected:
    void Start() {
        // The new process is created before the assignment destroys the old DriverProcess, so a
        // test sends quit or calls Kill before it starts again on the same directory.
        driver = std::make_unique<DriverProcess>(
            std::vector<std::string>{"driver", "--data-dir", dataDirectory.Path().string()});
        ASSERT_TRUE(IsReady(*driver));
        Send(R"({"cmd":"step","frames":3})");
    }
    Json Send(const std::string& line) { return SendExpecting(*driver, line); }
    Json Station() { return Send(R"({"cmd":"state"})")["station"]; }
    // Counts over all pools together: two pools of two shown passengers give 4. Each passenger
    // must carry a boolean "shown", since get<bool> throws on another type.
    static std::size_t Shown(const Json& station) {
        std::size_t shown = 0;
        for (const Json& pool : station["pools"]) {
            for (const Json& passenger : pool) {
                shown += passenger["shown"].get<bool>() ? 1 : 0;
            }
        }
        return shown;
    }

    // Declared before the driver, so it is destroyed after it and the directory outlives the
    // process using it.
    TemporaryDirectory dataDirectory;
    std::unique_ptr<DriverProcess> driver;
};

TEST_F(StationEndToEndTest, ANewStationBoardsPaysShowsAWagonStepAndKeepsItsFiguresForTheNextStart) {
    Start();
    Json station = Station();
    ASSERT_TRUE(station.is_object()) << station.dump();
    EXPECT_EQ(station["trainLevel"], 0);
    EXPECT_EQ(station["passengerCount"], 2);
    EXPECT_EQ(station["passengerCapacity"], 22);
    EXPECT_EQ(station["tripPeriod"], 4.0);
    EXPECT_EQ(station["trainArrivalTime"], 2.0);
    EXPECT_EQ(station["incomePerMin"], 5.0);
    EXPECT_EQ(station["isMoving"], false);
    // An assertion that ends the test, because the next line indexes the first pool.
    ASSERT_EQ(station["pools"].size(), 2u);
    EXPECT_EQ(station["pools"][0].size(), 2u);
    EXPECT_EQ(Shown(station), 4u);

    Send(R"({"cmd":"wait","seconds":6})");  // boarded, and the trains have left
    station = Station();
    EXPECT_EQ(Shown(station), 0u);
    EXPECT_EQ(station["isMoving"], true);

    Send(R"({"cmd":"wait","seconds":8})");  // back, the passengers got off and paid
    station = Station();
    EXPECT_EQ(Shown(station), 4u);
    EXPECT_EQ(station["stationIncome"], 1);

    // The waits of 6 and 8 seconds put this purchase at a moment when the trains stand. Changing
    // either one can move it into a trip, where the expected time scale of 0 need not hold.
    Send(R"({"cmd":"raise","signal":"IdleSignals.OnAddWagon"})");
    station = Station();
    EXPECT_EQ(station["timeScale"], 0.0) << "bought while standing: the show starts at once";
    EXPECT_EQ(station["trainLevel"], 1);
    EXPECT_EQ(station["passengerCapacity"], 37);
    Send(R"({"cmd":"wait","seconds":1.4})");
    EXPECT_EQ(Station()["timeScale"], 1.0);

    Send(R"({"cmd":"raise","signal":"IdleSignals.OnAddCustomer"})");
    Send(R"({"cmd":"raise","signal":"IdleSignals.OnCollectIncome"})");
    Json state = Send(R"({"cmd":"state"})");
    // The 1 is exactly the station income collected; the two steps raised as signals took nothing
    // from it.
    EXPECT_EQ(state["game"]["money"], 1);
    EXPECT_EQ(state["station"]["stationIncome"], 0);
    EXPECT_EQ(state["station"]["passengerCount"], 4);
    EXPECT_EQ(state["station"]["customerLevel"], 1);
    Send(R"({"cmd":"quit"})");

    Start();
    station = Station();
    EXPECT_EQ(station["trainLevel"], 1);
    EXPECT_EQ(station["passengerCount"], 4);
    EXPECT_EQ(station["passengerCapacity"], 37);
    EXPECT_EQ(station["customerLevel"], 1);
    EXPECT_EQ(station["pools"][0].size(), 4u) << "each pool holds the whole figure from the next start";
}

// Steps bought with the buttons just before Play: the money paid is saved by Play, so the steps
// must be too, whether the game comes back from the level, is killed in it, or quits.
TEST_F(StationEndToEndTest, StepsBoughtJustBeforePlayAreKeptAcrossALevelAKillAndAQuit) {
    // Each call buys the given customer steps and one trip step, then enters the level, so two
    // calls take the trip period from 4.0 to 3.8 to 3.6.
    const auto buyAndPlay = [this](int customerSteps) {
        Send(R"({"cmd":"wait","seconds":1.5})");  // the money labels and buttons settled
        for (int i = 0; i < customerSteps; ++i) {
            EXPECT_TRUE(Send(R"({"cmd":"click","name":"customerButton"})")["clicked"].get<bool>());
        }
        EXPECT_TRUE(Send(R"({"cmd":"click","name":"tripButton"})")["clicked"].get<bool>());
        EXPECT_TRUE(Send(R"({"cmd":"click","name":"PlayButton"})")["clicked"].get<bool>());
        Send(R"({"cmd":"step","frames":5})");
        EXPECT_EQ(Send(R"({"cmd":"state"})")["scene"], 2);
    };
    // Start would step frames at once; here the money has to be in the store before the first ones
    // run.
    driver = std::make_unique<DriverProcess>(
        std::vector<std::string>{"driver", "--data-dir", dataDirectory.Path().string()});
    ASSERT_TRUE(IsReady(*driver));
    Send(R"({"cmd":"store_set","key":"money","type":"int","value":100000})");
    Send(R"({"cmd":"step","frames":3})");
    buyAndPlay(1);
    driver->Kill();

    Start();
    Json station = Station();
    EXPECT_EQ(station["customerLevel"], 1);
    EXPECT_EQ(station["passengerCount"], 4) << "killed in the level";
    EXPECT_FLOAT_EQ(station["tripPeriod"].get<float>(), 3.8f);
    // Taken before the second round of purchases, so the later comparison shows that those were
    // charged.
    const int moneyAfterKill = Send(R"({"cmd":"state"})")["game"]["money"].get<int>();

    buyAndPlay(1);
    Send(R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":1})");
    Send(R"({"cmd":"step","frames":5})");
    station = Station();
    EXPECT_EQ(station["customerLevel"], 2);
    EXPECT_EQ(station["passengerCount"], 6) << "back from the level";
    EXPECT_FLOAT_EQ(station["tripPeriod"].get<float>(), 3.6f);
    // Three times the 5.0 of a new station, as 6 passengers are three times 2; the shorter trip
    // period does not alter the figure.
    EXPECT_EQ(station["incomePerMin"], 15.0);
    EXPECT_LT(Send(R"({"cmd":"state"})")["game"]["money"].get<int>(), moneyAfterKill);
    Send(R"({"cmd":"quit"})");

    Start();
    station = Station();
    EXPECT_EQ(station["passengerCount"], 6) << "after a quit";
    EXPECT_EQ(station["pools"][0].size(), 6u);
    EXPECT_FLOAT_EQ(station["tripPeriod"].get<float>(), 3.6f);
}

}  // namespace
}  // namespace Tollmere::Testing
