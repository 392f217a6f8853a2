#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DriverCommands.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

// The driver's level state tells whether a hint's ghost is on the board and whose: none at the
// start, the train's number once HINT is pressed, none again once that train is drawn.
TEST(HintEndToEndTest, TheLevelStateShowsTheHintAndItsTrainUntilTheTrainIsDrawn) {
    TemporaryDirectory data;
    DriverProcess driver({"driver", "--data-dir", data.Path().string(), "--content", SourceContentDir()});
    ASSERT_TRUE(IsReady(driver));
    SendExpecting(driver, R"({"cmd":"step","frames":3})");
    SendExpecting(driver, R"({"cmd":"store_set","key":"money","type":"int","value":300})");
    SendExpecting(driver, R"({"cmd":"raise","signal":"CoreGameSignals.OnLevelLoad","arg":2})");
    SendExpecting(driver, R"({"cmd":"wait","seconds":1})");
    const auto hint = [&driver] { return SendExpecting(driver, R"({"cmd":"state"})")["level"]["hint"]; };
    EXPECT_EQ(hint(), (Json{{"shown", false}, {"train", nullptr}}));

    SendExpecting(driver, R"({"cmd":"click","name":"HintButton"})");
    SendExpecting(driver, R"({"cmd":"step","frames":1})");
    EXPECT_EQ(hint(), (Json{{"shown", true}, {"train", 1}}));
    EXPECT_EQ(SendExpecting(driver, R"({"cmd":"store"})")["keys"]["money"]["value"], 200);

    std::ifstream file(SourceContentDir() + "/solutions/levels/001.json");
    const Json solution = Json::parse(file);
    SendExpecting(driver,
                  Json{{"cmd", "draw"}, {"train", 1}, {"path", solution["routes"][0]["path"]}}.dump());
    EXPECT_EQ(hint(), (Json{{"shown", false}, {"train", nullptr}}));
}

}  // namespace
}  // namespace Tollmere::Testing
