#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "App/Bot/LevelSolution.h"
#include "App/GameSession.h"
#include "App/Generator/CandidateJudge.h"
#include "Content/LevelDefinition.h"

namespace Tollmere::App {

// What the weekday asks of its daily level: Monday's is the easiest, Sunday's the hardest.
struct DailyPlan {
    const char* family;  // a generator family
    int difficulty;      // 1 (Monday) to 7 (Sunday)
};

// The plan of a calendar day (days since 1970-01-01).
DailyPlan PlanOfDay(int day);

// Proves one candidate level file, as the generator's judge does; a test hands in its own.
using CandidateProof =
    std::function<CandidateVerdict(const nlohmann::json& document, const std::string& file)>;

struct DailyLevel {
    int day = 0;
    DailyPlan plan{};
    std::uint64_t seed = 0;       // the proven candidate's own seed
    std::size_t candidates = 0;   // drawn, the proven one included
    nlohmann::json document;      // the level file
    Content::LevelLayout layout;  // read by the game's reader
    LevelSolution solution;       // the bot's routes that prove it
    std::size_t botPlays = 0;
    std::string skipped;  // why the candidates before it were not proven, one a line
};

// How many candidates a day draws before it gives up, as the generator allows per level: the
// week's families keep seven in ten, so a day without a level means a broken family.
inline constexpr std::size_t kMostDailyCandidates = 30;

// Today's level of `day`: candidates of the weekday's family drawn from seeds made from the date
// alone, each proven by the bot, the first proven one kept. Every device draws and proves the
// same candidates, so the same date gives the same level everywhere. Empty, with a sentence in
// `error`, when none of the candidates is proven.
std::optional<DailyLevel> MakeDailyLevel(const SessionOptions& base, int day, std::string& error,
                                         const CandidateProof& prove = {});

// The level file as written: the bytes every device must agree on.
std::string DailyLevelText(const DailyLevel& level);

}  // namespace Tollmere::App
