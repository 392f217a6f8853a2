#include "App/Daily/DailyLevel.h"

#include <fmt/format.h>

#include <array>

#include "App/Generator/CandidateRandom.h"
#include "App/Generator/LevelFamilies.h"
#include "Platform/Services/CalendarDay.h"

namespace Tollmere::App {

namespace {

// Monday to Sunday, in the order the generated levels of these families score on level-stats.
// Each keeps most of its candidates; families whose proof takes seconds (three or four trains)
// or that keep few (discs) are left to the designed levels.
constexpr std::array<DailyPlan, 7> kWeek{{
    {"stops-and-seats", 1},
    {"rocks", 2},
    {"fixed-traffic", 3},
    {"crossing-wait", 4},
    {"stop-order", 5},
    {"gates", 6},
    {"long-trains", 7},
}};

// Keeps the daily seeds apart from any a designer gives generate-levels.
constexpr std::uint64_t kDailySalt = 0x6461696C79ull;  // "daily"

}  // namespace

DailyPlan PlanOfDay(int day) {
    return kWeek[static_cast<std::size_t>(Platform::WeekdayOf(day))];
}

std::optional<DailyLevel> MakeDailyLevel(const SessionOptions& base, int day, std::string& error,
                                         const CandidateProof& prove) {
    const DailyPlan plan = PlanOfDay(day);
    const LevelFamily* family = FindLevelFamily(plan.family);
    if (!family) {
        error = fmt::format("the daily family \"{}\" is not a level family", plan.family);
        return std::nullopt;
    }
    JudgeOptions judge;
    judge.teaching = family->teaching;
    const CandidateProof proof =
        prove ? prove : [&](const nlohmann::json& document, const std::string& file) {
            // Not compared with the shipped levels: the day's level hangs on the date and the
            // generator alone, not on the content a build ships.
            return JudgeCandidate(base, document, file, {}, judge);
        };
    const std::string date = Platform::FormatCalendarDay(day);
    DailyLevel level;
    level.day = day;
    level.plan = plan;
    for (std::size_t attempt = 0; attempt < kMostDailyCandidates; ++attempt) {
        const std::uint64_t seed =
            CandidateRandom::SeedOf(static_cast<std::uint64_t>(day) ^ kDailySalt, family->name, attempt);
        CandidateRandom random(seed);
        nlohmann::json document = family->draw(random, 1);
        document["name"] = "Daily " + date;
        ++level.candidates;
        CandidateVerdict verdict = proof(document, fmt::format("daily-{}.json", date));
        if (verdict.rejection != Rejection::None) {
            level.skipped +=
                fmt::format("candidate {}: {}{}{}\n", attempt + 1, DescribeRejection(verdict.rejection),
                            verdict.detail.empty() ? "" : ": ", verdict.detail);
            continue;
        }
        level.seed = seed;
        level.document = std::move(document);
        level.layout = std::move(verdict.layout);
        level.solution = std::move(verdict.solution);
        // The bot's proof is the level's solution, so the in-level hint has routes to show.
        level.layout.solution = Content::ShippedSolution(level.solution);
        level.botPlays = verdict.botPlays;
        return level;
    }
    error = fmt::format("none of the {} candidates of {} ({}) was proven by the bot", kMostDailyCandidates,
                        date, plan.family);
    return std::nullopt;
}

std::string DailyLevelText(const DailyLevel& level) {
    return level.document.dump(2) + "\n";
}

}  // namespace Tollmere::App
