#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "App/Bot/LevelSolution.h"
#include "App/GameSession.h"
#include "App/LevelStats/LevelMeasures.h"
#include "Content/GameContent.h"

namespace Tollmere::App {

// Why a candidate level is not kept, in the order the rules are tried.
enum class Rejection {
    None,
    NotALevel,      // the game's level reader or checks refuse the file
    CopyOfAnother,  // a copy or left-right mirror of a shipped level or one kept before
    NaivePlayWins,  // each train's shortest way through its stops in listed order wins
    BotCannotWin,   // the bot finds no 3-star win
    NarrowTiming,   // the win does not survive the timing shifts asked for
};
constexpr std::size_t kRejectionKinds = 6;

// "fails the level reader or checks", ...
const char* DescribeRejection(Rejection rejection);

struct JudgeOptions {
    bool teaching = false;        // a teaching level need not resist the naive play nor be forgiving
    int leastTimingWindow = 4;    // waypoints, both ways
    std::size_t mostPlays = 300;  // the bot's budget
};

struct CandidateVerdict {
    Rejection rejection = Rejection::None;
    std::string detail;  // the reader's first fault, the level copied, the bot's problem
    Content::LevelLayout layout;
    LevelSolution solution;  // the winning routes, when the bot found them
    std::size_t botPlays = 0;
    std::size_t plays = 0;  // every play the verdict took, the bot's included
};

// Judges one candidate level file against the generator's rules, in order: it is read and
// checked by the game's own reader (as `file`), compared with `others`, played naively, won by
// the bot with routes a person can draw, and its win shifted in time. When the win is not
// forgiving enough, the drawn trains in turn wait a little longer by a loop to find one that is,
// and that one is kept.
CandidateVerdict JudgeCandidate(const SessionOptions& base, const nlohmann::json& document,
                                const std::filesystem::path& file,
                                const std::vector<const Content::LevelDefinition*>& others,
                                const JudgeOptions& judge);

// The options with the candidate as the only designed level, index 0, for playing it.
SessionOptions WithOnlyLevel(const SessionOptions& base, const Content::LevelLayout& layout);

}  // namespace Tollmere::App
