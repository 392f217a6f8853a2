/*
 * Runs the game's driver mode as a real process and checks its line protocol from outside: answers
 * to good and bad commands, the signal log, repeatability, saving, and how the process ends. Most
 * tests go through Start, which gets past the ready line so that the next line read is the answer
 * to the first command. The fixture's data directory outlives the drivers within one test, which
 * lets a second driver find what the first one saved. Tests about failing starts or unusual data
 * paths build their DriverProcess directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverCommands.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

// A driver on a fresh data directory, already past its ready line.
class DriverEndToEndTest : public ::testing::Test {
protected:
    // Each call uses the same data directory, so calling it again within a test reopens the store
    // of the driver before it. The earlier driver should have ended by then, by quit and Wait or
    // by Kill.
    std::unique_ptr<DriverProcess> Start(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {"driver", "--data-dir", dataDirectory.Path().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        auto driver = std::make_unique<DriverProcess>(arguments);
        EXPECT_TRUE(IsReady(*driver));
        return driver;
    }

    static Json Send(DriverProcess& driver, const std::string& line) { return AnswerTo(driver, line); }

    TemporaryDirectory dataDirectory;
};

TEST_F(DriverEndToEndTest, FiveFramesReachTheMainScreenAndQuitEndsTheRun) {
    auto driver = Start();
    const Json stepped = Send(*driver, R"({"cmd":"step","frames":5})");
    EXPECT_EQ(stepped["ok"], true);
    EXPECT_EQ(stepped["frame"], 5);
    EXPECT_EQ(stepped["scene"], 1);
    // The clock moves by a sixtieth of a second per frame, whatever time the test itself takes:
    // five frames give 5/60, about 0.083 seconds.
    EXPECT_DOUBLE_EQ(stepped["time"].get<double>(), 5.0 / 60.0);
    const Json state = Send(*driver, R"({"cmd":"state"})");
    EXPECT_EQ(state["scene"], 1);
    EXPECT_TRUE(state["ui"].is_array());
    EXPECT_EQ(driver->Send(R"({"cmd":"quit"})"), R"({"ok":true})");
    EXPECT_EQ(driver->ReadLine(), std::nullopt) << "nothing follows the answer to quit";
    EXPECT_EQ(driver->Wait(), 0);
}

TEST_F(DriverEndToEndTest, ABadLineIsAnsweredWithAnErrorAndTheNextCommandStillWorks) {
    auto driver = Start();
    const std::vector<std::string> badLines = {
        R"({"cmd":"teleport"})",          // unknown command
        R"({"cmd":"step","frames":)",     // broken JSON
        R"({"cmd":"step"})",              // missing field
        R"({"cmd":"step","frames":-2})",  // negative frame count
        R"({"cmd":"click","name":"NoSuchButton"})",
        std::string(5 * 1024 * 1024, ' ') + "{}",  // longer than a line may be
    };
    // Counts the frames that the good steps have run. One frame follows each of the six bad lines,
    // so the answers must read 1 to 6; a refused command that still advanced the game would put
    // the count off.
    int frame = 0;
    for (const std::string& line : badLines) {
        const Json refused = Send(*driver, line);
        EXPECT_EQ(refused["ok"], false) << line.substr(0, 80);
        EXPECT_FALSE(refused.value("error", "").empty()) << line.substr(0, 80);
        const Json stepped = Send(*driver, R"({"cmd":"step","frames":1})");
        EXPECT_EQ(stepped["frame"], ++frame) << "after " << line.substr(0, 80);
    }
    // An answer to either blank line would be read in place of the one to the step below, whose
    // frame is still 6 because it runs no frames.
    driver->Write("\n\n");  // blank lines get no answer
    EXPECT_EQ(Send(*driver, R"({"cmd":"step","frames":0})")["frame"], frame);
}

TEST_F(DriverEndToEndTest, WhatStoreSetSavesAReopenedDriverStillSees) {
    {
        auto driver = Start();
        Send(*driver, R"({"cmd":"step","frames":3})");
        const Json keys = Send(*driver, R"({"cmd":"store"})")["keys"];
        EXPECT_EQ(keys["music_on"], Json::parse(R"({"type":"int","value":1})"));
        EXPECT_EQ(keys["sound_on"], Json::parse(R"({"type":"int","value":1})"));
        EXPECT_EQ(Send(*driver, R"({"cmd":"store_set","key":"music_on","type":"int","value":0})")["ok"],
                  true);
        EXPECT_EQ(Send(*driver, R"({"cmd":"quit"})")["ok"], true);
        // Waiting for the exit makes sure the first driver is done with the store before the next
        // one opens it.
        EXPECT_EQ(driver->Wait(), 0);
    }
    auto reopened = Start();
    Send(*reopened, R"({"cmd":"step","frames":3})");
    const Json keys = Send(*reopened, R"({"cmd":"store"})")["keys"];
    EXPECT_EQ(keys["music_on"]["value"], 0);
    EXPECT_EQ(keys["sound_on"]["value"], 1);
    // store_set writes the file at once: a driver killed without quitting keeps the change.
    Send(*reopened, R"({"cmd":"store_set","key":"nickname","type":"text","value":"Ada"})");
    // SIGKILL cannot be handled, so the nickname can survive only if it was written before the
    // answer to store_set came back.
    reopened->Kill();
    auto third = Start();
    EXPECT_EQ(Send(*third, R"({"cmd":"store"})")["keys"]["nickname"],
              Json::parse(R"({"type":"text","value":"Ada"})"));
    // The end of input quits as "quit" does.
    third->CloseInput();
    EXPECT_EQ(third->Wait(), 0);
}

TEST_F(DriverEndToEndTest, SignalsListEveryRaiseInOrderAndPageBySince) {
    auto driver = Start();
    Send(*driver, R"({"cmd":"step","frames":5})");
    // Starting up may raise signals of its own, so the test counts from here: "next" is the index
    // the following event will get.
    const std::uint64_t start = Send(*driver, R"({"cmd":"signals","since":0})")["next"];
    Send(*driver, R"({"cmd":"raise","signal":"CoreGameSignals.OnSave"})");
    Send(*driver, R"({"cmd":"raise","signal":"CoreGameSignals.OnTrade","arg":25})");
    Send(*driver, R"({"cmd":"step","frames":2})");
    Send(*driver, R"({"cmd":"raise","signal":"CoreGameSignals.OnSelectLevel","arg":4})");

    const Json all = Send(*driver, R"({"cmd":"signals","since":0})");
    ASSERT_EQ(all["events"].size(), start + 3);
    for (std::size_t i = 0; i < all["events"].size(); ++i) {
        EXPECT_EQ(all["events"][i]["index"], i);
    }
    // The last three events are the ones raised above. If start were 4 they would have indices 4,
    // 5 and 6; the first two share frame 5, and the third has frame 7 because two frames were
    // stepped in between.
    const Json tail(std::vector<Json>(all["events"].end() - 3, all["events"].end()));
    EXPECT_EQ(tail, Json::parse(R"([
        {"index":)" + std::to_string(start) +
                                R"(,"frame":5,"signal":"CoreGameSignals.OnSave","arg":null},
        {"index":)" + std::to_string(start + 1) +
                                R"(,"frame":5,"signal":"CoreGameSignals.OnTrade","arg":25},
        {"index":)" + std::to_string(start + 2) +
                                R"(,"frame":7,"signal":"CoreGameSignals.OnSelectLevel","arg":4}
    ])"));
    EXPECT_EQ(all["next"], start + 3);

    // "since" is inclusive: asking from start + 1 leaves out OnSave and returns OnTrade and
    // OnSelectLevel.
    const Json page = Send(*driver, R"({"cmd":"signals","since":)" + std::to_string(start + 1) + "}");
    ASSERT_EQ(page["events"].size(), 2u);
    EXPECT_EQ(page["events"][0]["signal"], "CoreGameSignals.OnTrade");
    // Asking from "next" itself is no error: it gives an empty page and the same "next", so a
    // reader can keep polling with the value it last got.
    const Json none = Send(*driver, R"({"cmd":"signals","since":)" + std::to_string(start + 3) + "}");
    EXPECT_EQ(none["events"], Json::array());
    EXPECT_EQ(none["next"], start + 3);
}

TEST_F(DriverEndToEndTest, TheSameSeedAndCommandsGiveTheSameAnswersByteForByte) {
    const std::vector<std::string> commands = {
        R"({"cmd":"step","frames":4})",
        R"({"cmd":"raise","signal":"CoreGameSignals.OnSpawnCoins","arg":3})",
        R"({"cmd":"wait","seconds":0.75})",
        R"({"cmd":"clock","advance":3600})",
        R"({"cmd":"state"})",
        R"({"cmd":"store"})",
        R"({"cmd":"signals","since":0})",
        R"({"cmd":"log","since":0})",
        R"({"cmd":"haptics"})",
        R"({"cmd":"sdk"})",
        R"({"cmd":"click","name":"PlayButton"})",
        R"({"cmd":"quit"})",
    };
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        // A new directory for each run keeps anything saved by the first from reaching the second,
        // so the runs share just the seed and the commands.
        TemporaryDirectory ownDirectory;
        DriverProcess driver({"driver", "--data-dir", ownDirectory.Path().string(), "--seed", "42"});
        std::vector<std::string> answers;
        for (const std::string& command : commands) {
            answers.push_back(driver.Send(command).value_or("<no answer>"));
        }
        EXPECT_EQ(driver.Wait(), 0);
        runs.push_back(std::move(answers));
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(DriverEndToEndTest, TerminationWhileWaitingForInputQuitsCleanly) {
    auto driver = Start();
    Send(*driver, R"({"cmd":"step","frames":2})");
    driver->Terminate();
    EXPECT_EQ(driver->ReadLine(), std::nullopt);
    // Wait gives -1 for a process killed by a signal, so 0 shows that the driver handled SIGTERM
    // and exited by itself.
    EXPECT_EQ(driver->Wait(), 0);
}

TEST_F(DriverEndToEndTest, AClockThatDoesNotParseStopsTheDriverWithExitCodeTwo) {
    // Built directly because Start expects a ready line, and here the output must end without one.
    DriverProcess driver({"driver", "--data-dir", dataDirectory.Path().string(), "--clock", "tomorrow noon"});
    EXPECT_EQ(driver.ReadLine(), std::nullopt);
    EXPECT_EQ(driver.Wait(), 2);
}

// A change that cannot reach the settings file is not answered as saved.
TEST_F(DriverEndToEndTest, StoreSetOnAStoreThatCannotBeWrittenSaysTheValueIsKeptInMemoryOnly) {
    // A plain file stands where the data directory should be, so nothing can be created beneath
    // it. The driver must still start and report ready.
    const std::filesystem::path blocker = dataDirectory.Path() / "a file";
    std::ofstream(blocker) << "in the way";
    DriverProcess driver({"driver", "--data-dir", blocker.string()});
    ASSERT_EQ(driver.ReadLine(), R"({"ok":true,"ready":true})");
    const Json answer = Send(driver, R"({"cmd":"store_set","key":"money","type":"int","value":5})");
    EXPECT_EQ(answer["ok"], false) << answer.dump();
    EXPECT_NE(answer.value("error", "").find("kept in memory only"), std::string::npos) << answer.dump();
    EXPECT_EQ(Send(driver, R"({"cmd":"store"})")["keys"]["money"]["value"], 5) << "the game still has it";
}

// With settings.db deleted under the running game, store_set and the game's own save were
// answered ok and a restart had none of it.
TEST_F(DriverEndToEndTest, StoreSetAndASaveIntoADeletedSettingsFileAnswerAnError) {
    DriverProcess driver({"driver", "--data-dir", dataDirectory.Path().string()});
    ASSERT_EQ(driver.ReadLine(), R"({"ok":true,"ready":true})");
    EXPECT_EQ(Send(driver, R"({"cmd":"store_set","key":"money","type":"int","value":5})")["ok"], true);
    // Linux lets a file be removed while a process has it open, and writes to it can go on
    // succeeding without any name leading to the data. Success of the write alone therefore does
    // not prove that the value was kept.
    std::filesystem::remove(dataDirectory.Path() / "settings.db");
    // Both ways of saving are tried: the driver's own command and the signal that makes the game
    // save.
    for (const char* line : {R"({"cmd":"store_set","key":"money","type":"int","value":6})",
                             R"({"cmd":"raise","signal":"CoreGameSignals.OnSave"})"}) {
        const Json answer = Send(driver, line);
        EXPECT_EQ(answer["ok"], false) << line << ": " << answer.dump();
        EXPECT_NE(answer.value("error", "").find("kept in memory only"), std::string::npos) << answer.dump();
    }
    const Json log = Send(driver, R"({"cmd":"log","since":0})");
    // Without this flag the loop would pass just as well on a log that never mentions the loss.
    bool found = false;
    for (const Json& line : log["lines"]) {
        if (line.value("text", "").find("will not persist") != std::string::npos) {
            found = true;
            EXPECT_EQ(line.value("level", ""), "error") << "progress lost is an error: " << line.dump();
        }
    }
    EXPECT_TRUE(found) << log.dump();
}

}  // namespace
}  // namespace Tollmere::Testing
