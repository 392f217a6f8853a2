/*
 * Plays the game as separate driver processes that share one data directory, and checks what a
 * later run makes of what an earlier run stored. A test opens a driver at a chosen clock time,
 * steps it to the main screen, acts through JSON command lines and then ends the process in the
 * way under test. The next run reads the same store, and its log, state and keys show what was
 * kept and how much time away was credited. Store values and clock changes meant for that
 * crediting have to be sent before the step to the main screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverCommands.h"
#include "Platform/Services/DateText.h"
#include "Platform/Services/ZonedDateText.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

// A run opened without its own clock starts at this time again, not where the previous run ended.
constexpr const char* kClock = "2026-06-01 12:00:00";
// From start-up, the main screen's first frame is frame 3; one more leaves it settled.
constexpr const char* kToMainScreen = R"({"cmd":"step","frames":4})";

// Lives, the refill timer and the time away, across real runs of the game on one data directory:
// quitting, being killed, and opening again later.
class LivesEndToEndTest : public ::testing::Test {
protected:
    // The readiness check is an EXPECT because an ASSERT can't be used in a function that returns
    // a value; a driver that isn't ready is reported and still returned.
    std::unique_ptr<DriverProcess> Open(const std::string& clock = kClock,
                                        const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {"driver", "--data-dir", dataDirectory.Path().string(),
                                              "--clock", clock};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto driver = std::make_unique<DriverProcess>(arguments);
        EXPECT_TRUE(IsReady(*driver));
        return driver;
    }

    static Json Send(DriverProcess& driver, const std::string& line) { return SendExpecting(driver, line); }
    // The argument goes into the line as raw JSON, so "100" arrives as a number and a text would
    // need its own quotes. An empty argument leaves out the "arg" key altogether.
    static void Raise(DriverProcess& driver, const std::string& signal, const std::string& argument = "") {
        Send(driver, R"({"cmd":"raise","signal":")" + signal + "\"" +
                         (argument.empty() ? "" : R"(,"arg":)" + argument) + "}");
    }
    static Json Lives(DriverProcess& driver) { return Send(driver, R"({"cmd":"state"})")["lives"]; }
    static std::vector<std::string> LogLines(DriverProcess& driver) {
        std::vector<std::string> lines;
        const Json answer = Send(driver, R"({"cmd":"log","since":0})");
        for (const Json& line : answer["lines"]) {
            lines.push_back(line["text"].get<std::string>());
        }
        return lines;
    }
    // The number that follows the last log line starting with `prefix`; -1e9 when there is none.
    static double LastLogged(DriverProcess& driver, const std::string& prefix) {
        double value = -1e9;
        for (const std::string& line : LogLines(driver)) {
            if (line.rfind(prefix, 0) == 0) {
                // Later matches overwrite earlier ones, so the last one wins. stod reads the
                // number at the front of the rest, ignores what follows it and throws if there is
                // no number.
                value = std::stod(line.substr(prefix.size()));
            }
        }
        return value;
    }
    // A key the store doesn't hold comes back as null, and get throws on it, so a missing value
    // ends the test instead of reading as 0.
    static int StoreInt(DriverProcess& driver, const std::string& key) {
        return Send(driver, R"({"cmd":"store"})")["keys"][key]["value"].get<int>();
    }
    static std::string StoreText(DriverProcess& driver, const std::string& key) {
        return Send(driver, R"({"cmd":"store"})")["keys"][key]["value"].get<std::string>();
    }
    static void StoreSet(DriverProcess& driver, const std::string& key, const std::string& type,
                         const Json& value) {
        Send(driver, Json{{"cmd", "store_set"}, {"key", key}, {"type", type}, {"value", value}}.dump());
    }
    // A local clock text `seconds` after the given one.
    static std::string Later(const std::string& clock, double seconds) {
        // The clock text must be one that ParseDateTime accepts, because its result is used
        // without a check.
        return Platform::FormatDateTime(*Platform::ParseDateTime(clock) + seconds);
    }

    // Belongs to the fixture and not to a run, so the store outlives each driver opened within a
    // test.
    TemporaryDirectory dataDirectory;
};

TEST_F(LivesEndToEndTest, MoneyTradedSinceTheLastSaveIsKeptByEveryWayOfQuitting) {
    const std::vector<std::pair<const char*, std::function<void(DriverProcess&)>>> ways = {
        {"quit",
         [](DriverProcess& driver) { EXPECT_EQ(driver.Send(R"({"cmd":"quit"})"), R"({"ok":true})"); }},
        {"end of input", [](DriverProcess& driver) { driver.CloseInput(); }},
        {"SIGTERM", [](DriverProcess& driver) { driver.Terminate(); }},
        {"SIGINT", [](DriverProcess& driver) { driver.Interrupt(); }},
    };
    // All four ways use the same directory, so the sum grows to 100, 200, 300 and 400, and money
    // lost by one way also shows in the runs after it.
    int expected = 0;
    for (const auto& [way, quit] : ways) {
        SCOPED_TRACE(way);
        auto driver = Open();
        Send(*driver, kToMainScreen);
        Raise(*driver, "CoreGameSignals.OnTrade", "100");
        expected += 100;
        quit(*driver);
        // Waiting for the exit comes before the reopening, so that two processes never use the
        // directory at once. The signals have to end with 0 just as the quit command does.
        EXPECT_EQ(driver->Wait(), 0);

        auto reopened = Open();
        Send(*reopened, kToMainScreen);
        EXPECT_EQ(Send(*reopened, R"({"cmd":"state"})")["game"]["money"], expected);
        EXPECT_EQ(reopened->Send(R"({"cmd":"quit"})"), R"({"ok":true})");
        EXPECT_EQ(reopened->Wait(), 0);
    }
}

TEST_F(LivesEndToEndTest, ALostLevelCostsALifeAndSeventySecondsAfterQuittingItIsBack) {
    {
        auto driver = Open();
        Send(*driver, kToMainScreen);
        EXPECT_EQ(Lives(*driver)["currentLiveCount"], 5);
        EXPECT_EQ(Send(*driver, R"({"cmd":"click","name":"PlayButton"})")["clicked"], true);
        Send(*driver, R"({"cmd":"wait","seconds":1})");
        ASSERT_EQ(Send(*driver, R"({"cmd":"state"})")["scene"], 2);
        // A level has three attempts, so the third failed move loses it. The wait lets the level
        // reload before the next signal is raised.
        for (int attempt = 0; attempt < 3; ++attempt) {
            Raise(*driver, "LevelSignals.OnFailedMove");
            Send(*driver, R"({"cmd":"wait","seconds":1.2})");
        }
        EXPECT_EQ(Send(*driver, R"({"cmd":"click","name":"MenuButton"})")["clicked"], true);
        Send(*driver, R"({"cmd":"wait","seconds":0.5})");
        ASSERT_EQ(Send(*driver, R"({"cmd":"state"})")["scene"], 1);
        const Json lives = Lives(*driver);
        EXPECT_EQ(lives["currentLiveCount"], 4);
        EXPECT_EQ(lives["isTimerOn"], true);
        // The seconds spent in the level count as time away, so the countdown is a little on.
        EXPECT_GT(lives["liveTimer"].get<double>(), 60.0);
        EXPECT_LT(lives["liveTimer"].get<double>(), 70.0);
        // The waits since Play add up to 1 + 3 * 1.2 + 0.5 = 5.1 s, which leaves about 65 of the
        // 70 s, shown as 01:05 or close to it.
        EXPECT_EQ(lives["timerText"].get<std::string>().substr(0, 4), "01:0");
        EXPECT_EQ(driver->Send(R"({"cmd":"quit"})"), R"({"ok":true})");
        EXPECT_EQ(driver->Wait(), 0);
    }
    // Read before the main screen opens, the store shows when the game was left.
    auto driver = Open();
    const std::string loggedOut = StoreText(*driver, "logOutTime");
    const std::optional<double> quitAt = Platform::ParseZonedDateTime(loggedOut);
    ASSERT_TRUE(quitAt.has_value()) << loggedOut;
    // The press of Play comes right after start-up, while the quit comes at least 5.1 s of waiting
    // later, so a margin of 4 s tells the two apart.
    EXPECT_GT(*quitAt, *Platform::ParseDateTime(kClock) + 4.0)
        << "the quit, not the press of Play, is recorded";
    // Set before the main screen opens, since the time away is credited there. About 65 s were
    // left on the countdown, so 70 s bring back exactly one life, which makes five and stops the
    // timer.
    Send(*driver, Json{{"cmd", "clock"}, {"set", Platform::FormatDateTime(*quitAt + 70.0)}}.dump());
    Send(*driver, kToMainScreen);
    EXPECT_EQ(LastLogged(*driver, "earned Lives "), 1);
    EXPECT_EQ(Lives(*driver)["currentLiveCount"], 5);
    EXPECT_EQ(Lives(*driver)["isTimerOn"], false);
}

TEST_F(LivesEndToEndTest, AGameKilledWithoutQuittingCreditsOnlyTheTimeSinceItsLastSave) {
    // A cool-down longer than the time away, so that the timer shows what was credited.
    TemporaryDirectory content;
    // The change to the cool-down is made in a copy, so the source content stays as it is for
    // other tests.
    std::filesystem::copy(SourceContentDir(), content.Path(), std::filesystem::copy_options::recursive);
    Json game = Json::parse(std::ifstream(content.Path() / "game.json"));
    game["liveCoolDown"] = 600;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // driver reads it.
    std::ofstream(content.Path() / "game.json") << game.dump(2);
    const std::vector<std::string> withContent = {"--content", content.Path().string()};

    // These two carry the first run's last readings out of its scope, to be compared with the
    // second run.
    std::string killedAt;
    float timerWhenKilled = 0.0f;
    {
        auto driver = Open(kClock, withContent);
        StoreSet(*driver, "currentLiveCount", "int", 1);
        StoreSet(*driver, "liveTimer", "float", 0.0);
        StoreSet(*driver, "logOutTime", "text",
                 Platform::FormatZonedDateTime(*Platform::ParseDateTime(kClock) - 1000.0));
        Send(*driver, kToMainScreen);
        EXPECT_EQ(LastLogged(*driver, "Offline Seconds: "), 1000);
        const Json lives = Lives(*driver);
        // One whole cool-down of 600 s fits into the 1000 s away, so the single life becomes two.
        EXPECT_EQ(lives["currentLiveCount"], 2);
        EXPECT_NEAR(lives["liveTimer"].get<double>(), 400.0, 0.1);
        // 1000 s are 83 whole station cycles of 12 s, one coin each; collected at once.
        EXPECT_EQ(StoreInt(*driver, "stationIncome"), 83);
        Raise(*driver, "IdleSignals.OnCollectIncome");
        Send(*driver, R"({"cmd":"wait","seconds":1})");
        EXPECT_EQ(StoreInt(*driver, "money"), 83);
        timerWhenKilled = Lives(*driver)["liveTimer"].get<float>();
        // Advancing by 0 leaves the clock where it is and only returns the time, read as the last
        // thing before the kill.
        killedAt = Send(*driver, R"({"cmd":"clock","advance":0})")["now"].get<std::string>();
        // There is no quit here, so the next run finds only what was saved while the game was
        // running.
        driver->Kill();
    }
    auto driver = Open(Later(killedAt, 10.0), withContent);
    Send(*driver, kToMainScreen);
    const double offline = LastLogged(*driver, "Offline Seconds: ");
    EXPECT_GE(offline, 10.0);
    // If the log-out time were still the one set above, 1000 s before the clock's start, this
    // would be over 1000.
    EXPECT_LE(offline, 12.0) << "only the time since the last save counts";
    const Json lives = Lives(*driver);
    EXPECT_EQ(lives["currentLiveCount"], 2);
    EXPECT_NEAR(lives["liveTimer"].get<double>(), timerWhenKilled - 10.0, 2.0);
    EXPECT_EQ(StoreInt(*driver, "money"), 83);
    // At most 12 s are credited, which is one station cycle at the most and so one coin; the 83
    // collected before must not come back.
    EXPECT_LE(StoreInt(*driver, "stationIncome"), 1) << "the collected income is not earned again";
}

}  // namespace
}  // namespace Tollmere::Testing
