/*
 * Checks the game content loader against the station section of the shipped game.json, from both
 * sides. One test loads the shipped folder unchanged and checks that its counts fit together. The
 * parameterised test parses the same file again, breaks one thing in the JSON tree, writes the
 * result to a folder of its own and expects the loader to report that fault. The broken cases
 * start from shipped values, so the numbers in their messages follow from that file and change
 * with it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "Content/GameContent.h"
#include "ContentFolder.h"
#include "Support/CaseNames.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Content {
namespace {

using nlohmann::json;
using Testing::ContentFolder;
using Testing::Describe;

// Parses the file anew on each call, so a case edits its own tree and leaves the next one
// unaffected. A file that can't be opened or parsed makes json::parse throw.
json ShippedGame() {
    std::ifstream file(std::filesystem::path(Testing::SourceContentDir()) / "game.json");
    return json::parse(file);
}

TEST(StationLoader, TheShippedStationOffersEveryStepItsBodiesWaitingPlacesAndPuffsAllow) {
    GameContent content;
    const ContentErrors errors = LoadGameContent(Testing::SourceContentDir(), content);
    ASSERT_TRUE(errors.empty()) << Describe(errors);
    const StationDefinition& station = content.station;
    ASSERT_EQ(station.trains.size(), 2u);
    // Has to be an ASSERT: the size is unsigned, so with no bodies the size() - 1 below would wrap
    // round to a huge number.
    ASSERT_GE(station.bodies.size(), 6u);
    for (std::size_t level = 0; level < station.bodies.size(); ++level) {
        EXPECT_EQ(station.bodies[level], static_cast<int>(level) + 1) << "one more wagon a level";
    }
    // A price buys the step from one body to the next, so six bodies take five prices.
    EXPECT_EQ(station.addWagonPrices.size(), station.bodies.size() - 1);
    EXPECT_GE(station.waitingPlaceCount, station.LargestPassengerFigure() + 1);
    EXPECT_GE(station.addTripPrices.size(), 19u) << "enough steps to reach the 0.2 s floor";
    EXPECT_EQ(station.tunnels.size(), 2u);
}

// One way to break the station. The edit changes the station object in place; the pointer must
// match the reported one exactly, while the message needs only to occur within it.
struct BrokenStation {
    const char* what;
    std::function<void(json&)> edit;
    const char* pointer;
    const char* message;  // a part of the message
};

// GoogleTest finds this by argument lookup and prints the case by its label instead of dumping the
// struct's bytes.
void PrintTo(const BrokenStation& c, std::ostream* out) {
    *out << c.what;
}

class StationErrors : public ::testing::TestWithParam<BrokenStation> {};

TEST_P(StationErrors, NameTheFileThePointerAndTheFault) {
    const BrokenStation& broken = GetParam();
    ContentFolder folder;
    json game = ShippedGame();
    // The edit gets a reference into the tree, so even replacing the whole station with null
    // reaches the file written next.
    broken.edit(game["station"]);
    folder.Write("game.json", game.dump());
    GameContent content;
    const ContentErrors errors = folder.Load(content);
    // One edit may raise several errors, so a single match on file, pointer and message is enough
    // and the others are tolerated.
    bool found = false;
    for (const ContentError& error : errors) {
        found = found || (error.file == folder.Path() / "game.json" && error.pointer == broken.pointer &&
                          error.message.find(broken.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << broken.what << ": expected " << broken.pointer << ": ..." << broken.message
                       << "..., got:" << Describe(errors);
}

// The labels also become the test names, which GoogleTest requires to be unique within the suite.
// The two waiting place cases belong together: the minimum is 19 with the shipped customer steps
// and 21 after one more, so a step takes two places.
INSTANTIATE_TEST_SUITE_P(
    EachRule, StationErrors,
    ::testing::Values(
        BrokenStation{"no station", [](json& s) { s = nullptr; }, "/station", "must be an object"},
        BrokenStation{"one train", [](json& s) { s["trains"].erase(1); }, "/station/trains",
                      "exactly the two"},
        BrokenStation{"facing sideways", [](json& s) { s["trains"][0]["facing"] = 0; },
                      "/station/trains/0/facing", "must be 1"},
        BrokenStation{"no body", [](json& s) { s["bodies"] = json::array(); }, "/station/bodies",
                      "at least the body of train level 0"},
        BrokenStation{"a body without wagons", [](json& s) { s["bodies"][2] = 0; }, "/station/bodies/2",
                      "between 1 and 20"},
        BrokenStation{"a free step", [](json& s) { s["addCustomerPrices"][1] = 0; },
                      "/station/addCustomerPrices/1", "between 1 and"},
        BrokenStation{"a price that is text", [](json& s) { s["addTripPrices"][0] = "cheap"; },
                      "/station/addTripPrices/0", "whole number"},
        BrokenStation{"more wagon steps than bodies", [](json& s) { s["addWagonPrices"].push_back(9000); },
                      "/station/addWagonPrices", "allow at most 5"},
        BrokenStation{"too few waiting places", [](json& s) { s["waitingPlaceCount"] = 18; },
                      "/station/waitingPlaceCount", "must be at least 19"},
        BrokenStation{"a customer step past the places",
                      [](json& s) { s["addCustomerPrices"].push_back(2000); }, "/station/waitingPlaceCount",
                      "must be at least 21"},
        BrokenStation{"too few puffs", [](json& s) { s["passengerPuffPoolSize"] = 10; },
                      "/station/passengerPuffPoolSize", "at least 18"},
        BrokenStation{"no arrival time", [](json& s) { s["trainArrivalTime"] = 0; },
                      "/station/trainArrivalTime", "between"},
        BrokenStation{"a tunnel too short for the longest train",
                      [](json& s) {
                          s["tunnels"][0]["size"] = {8, 2.2, 7.6};
                      },
                      "/station/tunnels", "must hold the whole of train"},
        BrokenStation{"a tunnel that leaves the locomotive out",
                      [](json& s) {
                          // With the center as the middle and the size as the full extent, this
                          // tunnel runs along x from 15.5 - 4.5 = 11 to 15.5 + 4.5 = 20.
                          s["tunnels"][0]["center"] = {15.5, 1.1, 0};
                          s["tunnels"][0]["size"] = {9, 2.2, 7.6};
                      },
                      "/station/tunnels", "the locomotive stays outside"},
        BrokenStation{"a train standing in a tunnel",
                      [](json& s) {
                          // Only the train moves here and the tunnels keep their shipped places,
                          // so the error is expected at the train and not at the tunnels.
                          s["trains"][0]["basePoint"] = {14, 0, -2.6};
                      },
                      "/station/trains/0", "inside a tunnel at the platform"},
        BrokenStation{"a missing appearing point", [](json& s) { s.erase("firstTrainPassengerPos"); },
                      "/station/firstTrainPassengerPos", "missing"},
        BrokenStation{"waiting places without a start",
                      [](json& s) { s["secondTrainWaitingPos"].erase("start"); },
                      "/station/secondTrainWaitingPos/start", "missing"}),
    [](const auto& caseInfo) { return Testing::TestNameOf(caseInfo.param.what); });

}  // namespace
}  // namespace Tollmere::Content
