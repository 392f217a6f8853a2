#include "App/Generator/CandidateJudge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Bot/LevelChecker.h"
#include "App/Generator/CandidateParts.h"
#include "Support/ShippedContent.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

const App::SessionOptions& Shipped() {
    return ShippedContentOptions();
}

Json ShippedDocument(std::size_t level) {
    Json document = Shipped().content.levels.at(level).document;
    document["name"] = "Candidate";
    return document;
}

// The level mirrored left to right, as a copier would.
Json Mirrored(Json document) {
    const auto flip = [](Json& piece) {
        piece["position"][0] = -piece["position"][0].get<double>();
        for (const char* turn : {"heading", "rotation"}) {
            if (piece.contains(turn)) {
                piece[turn] = -piece[turn].get<double>();
            }
        }
    };
    for (const char* kind : {"trains", "stops", "endStops", "obstacles"}) {
        if (document.contains(kind)) {
            for (Json& piece : document[kind]) {
                flip(piece);
            }
        }
    }
    return document;
}

// One train with a 1-seat and a 2-seat wagon; the stops are listed 2 passengers first, so the
// listed order fills the front wagon with one of them and leaves the other behind.
Json StopOrderLevel() {
    return Json::parse(R"({
      "name": "Candidate",
      "board": {"clamp": {"x": 4.5, "z": 8}},
      "trains": [{"number": 1, "position": [0, -4.5], "heading": 0, "wagons": [{"seats": 1}, {"seats": 2}]}],
      "stops": [{"number": 1, "position": [2.5, 1.5], "passengers": 2},
                {"number": 1, "position": [-2.5, -1.5], "passengers": 1}],
      "endStops": [{"number": 1, "position": [0, 5], "places": 3}]
    })");
}

// Fixed traffic through a corridor one train wide: train 2 crosses early, so the drawn train
// has to wait for it, and train 3 comes by later and parks across the corridor. The drawn train
// wins only when it waits 6 to 10 waypoints: no drawing of it is forgiving by 4.
Json RouteThrough(const std::vector<glm::vec2>& corners) {
    Json route = Json::array();
    for (std::size_t i = 1; i < corners.size(); ++i) {
        for (const Json& point : App::StraightRoute(corners[i - 1], corners[i], 0.5f)) {
            route.push_back(point);
        }
    }
    return route;
}

Json NarrowGapLevel() {
    Json level = Json::parse(R"({
      "name": "Candidate",
      "board": {"clamp": {"x": 0.6, "z": 10}, "ground": {"size": [5, 22], "centre": [0, -1]}},
      "trains": [{"number": 1, "position": [0, -7], "heading": 0, "wagons": [{"seats": 1}]},
                 {"number": 2, "position": [1.9, -2], "heading": 0, "wagons": []},
                 {"number": 3, "position": [-1.9, 6.5], "heading": 180, "wagons": [{"seats": 1}]}],
      "stops": [{"number": 1, "position": [0, -4.5], "passengers": 1}],
      "endStops": [{"number": 1, "position": [0, 5.5], "places": 1},
                   {"number": 2, "position": [-1.5, -8.2], "places": 0},
                   {"number": 3, "position": [1.5, 0], "places": 1}]
    })");
    level["trains"][1]["route"] = RouteThrough(
        {{1.9f, -2.0f}, {1.9f, 0.0f}, {1.9f, -2.0f}, {-1.9f, -2.0f}, {-1.9f, -7.6f}, {-1.5f, -8.2f}});
    level["trains"][2]["route"] =
        RouteThrough({{-1.9f, 6.5f}, {-1.9f, 2.5f}, {-1.9f, 6.5f}, {-1.9f, 0.0f}, {1.5f, 0.0f}});
    return level;
}

// A stop at the end of a pocket one train wide: the train has to go in and come back out the
// way it came, which no one stroke can draw.
Json DeadEndLevel() {
    return Json::parse(R"({
      "name": "Candidate",
      "board": {"clamp": {"x": 3, "z": 7}},
      "trains": [{"number": 1, "position": [0, -4], "heading": 0, "wagons": [{"seats": 1}]}],
      "stops": [{"number": 1, "position": [0, 3.2], "passengers": 1}],
      "endStops": [{"number": 1, "position": [2, -4], "places": 1}],
      "obstacles": [{"position": [-1, 2.5], "size": [0.4, 1, 5]}, {"position": [1, 2.5], "size": [0.4, 1, 5]},
                    {"position": [0, 5.2], "size": [2.4, 1, 0.4]}]
    })");
}

struct JudgeCase {
    const char* name;
    Json document;
    bool teaching;
    bool againstShipped;  // compared with the shipped levels, or with none
    App::Rejection expected;
};

void PrintTo(const JudgeCase& judged, std::ostream* out) {
    *out << judged.name;
}

class CandidateRule : public ::testing::TestWithParam<JudgeCase> {};

// Each rule in turn: a candidate that breaks it, and nothing before it, is rejected for it.
TEST_P(CandidateRule, RejectsTheCandidateThatBreaksItForThatReason) {
    const JudgeCase& judged = GetParam();
    std::vector<const Content::LevelDefinition*> others;
    if (judged.againstShipped) {
        for (const Content::LevelLayout& layout : Shipped().content.levels) {
            others.push_back(&layout.definition);
        }
    }
    App::JudgeOptions judge;
    judge.teaching = judged.teaching;
    const App::CandidateVerdict verdict =
        App::JudgeCandidate(Shipped(), judged.document, "candidate.json", others, judge);
    EXPECT_EQ(App::DescribeRejection(verdict.rejection), std::string(App::DescribeRejection(judged.expected)))
        << verdict.detail;
    if (judged.expected == App::Rejection::None) {
        // A kept candidate carries the win it was judged by.
        ASSERT_FALSE(verdict.solution.routes.empty());
        const App::LevelCheck replay =
            App::PlayLevel(App::WithOnlyLevel(Shipped(), verdict.layout), 0, verdict.solution);
        EXPECT_TRUE(replay.WonWithThreeStars()) << App::DescribeLevelCheck(replay);
    }
}

Json WithoutEndStops(Json document) {
    document.erase("endStops");
    return document;
}

Json WithMorePassengersThanSeats(Json document) {
    document["stops"][0]["passengers"] = 3;
    return document;
}

INSTANTIATE_TEST_SUITE_P(
    Generator, CandidateRule,
    ::testing::Values(
        // levels/005.json without its end stop: the level checks refuse a train with none.
        JudgeCase{"NotALevel", WithoutEndStops(ShippedDocument(4)), false, true, App::Rejection::NotALevel},
        JudgeCase{"MirrorOfAShippedLevel", Mirrored(ShippedDocument(3)), false, true,
                  App::Rejection::CopyOfAnother},
        JudgeCase{"CopyOfAShippedLevel", ShippedDocument(3), false, true, App::Rejection::CopyOfAnother},
        // levels/001.json: a straight line from the train through its stop wins.
        JudgeCase{"StraightAhead", ShippedDocument(0), false, false, App::Rejection::NaivePlayWins},
        // The same with 3 passengers for 2 seats: no play delivers them all.
        JudgeCase{"MorePassengersThanSeats", WithMorePassengersThanSeats(ShippedDocument(0)), false, false,
                  App::Rejection::BotCannotWin},
        JudgeCase{"DeadEndTeaching", DeadEndLevel(), true, false, App::Rejection::NotOneStroke},
        JudgeCase{"NarrowGapInFixedTraffic", NarrowGapLevel(), false, false, App::Rejection::NarrowTiming},
        JudgeCase{"StraightAheadTeaching", ShippedDocument(0), true, false, App::Rejection::None},
        JudgeCase{"StopsInTheWrongOrder", StopOrderLevel(), false, true, App::Rejection::None}),
    [](const ::testing::TestParamInfo<JudgeCase>& judged) { return std::string(judged.param.name); });

}  // namespace
}  // namespace Tollmere::Testing
