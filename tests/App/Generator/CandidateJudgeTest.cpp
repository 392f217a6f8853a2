#include "App/Generator/CandidateJudge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "App/Bot/LevelChecker.h"
#include "Support/ShippedContent.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

using Json = nlohmann::json;

const App::SessionOptions& Shipped() {
    return ShippedContentOptions();
}

// A level of the test fixtures, named as a candidate.
Json FixtureDocument(const char* file) {
    std::ifstream in(std::filesystem::path(TestFixturesDir()) / "levels" / file);
    Json document = Json::parse(in, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << file;
    document["name"] = "Candidate";
    return document;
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

// A stop at the end of a pocket one train wide: the train has to go in and come back out the
// way it came, which no one stroke can draw, so the bot has no win a person could draw.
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
        JudgeCase{"DeadEndTeaching", DeadEndLevel(), true, false, App::Rejection::BotCannotWin},
        // Three trains share a ring around a rock, a few waypoints apart (the ring as it was before
        // level 70 gave it stops); neither the bot's win nor one with a train waiting longer by a
        // loop is forgiving by 4.
        JudgeCase{"TightRing", FixtureDocument("roundabout.json"), false, false,
                  App::Rejection::NarrowTiming},
        JudgeCase{"StraightAheadTeaching", ShippedDocument(0), true, false, App::Rejection::None},
        JudgeCase{"StopsInTheWrongOrder", StopOrderLevel(), false, true, App::Rejection::None}),
    [](const ::testing::TestParamInfo<JudgeCase>& judged) { return std::string(judged.param.name); });

}  // namespace
}  // namespace Tollmere::Testing
