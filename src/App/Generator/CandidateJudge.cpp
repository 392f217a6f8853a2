/*
 * Decides whether a generated level is worth keeping by reading it, comparing it and then playing
 * it. The checks that need no play come first, so a bad candidate is dropped before the costly
 * plays. One verdict is carried through the steps and gathers the layout, the play counts and the
 * winning routes, and the first rule broken ends the judging. The plays run on options that hold
 * the candidate as level 0.
 */
#include "App/Generator/CandidateJudge.h"

#include <fmt/format.h>

#include "App/Bot/LevelBot.h"
#include "App/Bot/LevelChecker.h"
#include "App/Bot/RoutePlanner.h"
#include "App/Generator/LevelLikeness.h"
#include "App/LevelStats/NaivePlay.h"
#include "App/LevelStats/TimingWindow.h"

namespace Tollmere::App {

namespace {

// The longer waits, in waypoints, a train is given by a loop when the bot's win is too tight.
constexpr int kWideningWaits[] = {RoutePlanner::kLeastWait, RoutePlanner::kLeastWait + 2,
                                  RoutePlanner::kLeastWait + 4};

// The verdict comes in by value with what was gathered so far, so a rejected candidate still
// reports its layout and its plays.
CandidateVerdict Rejected(CandidateVerdict verdict, Rejection rejection, std::string detail) {
    verdict.rejection = rejection;
    verdict.detail = std::move(detail);
    return verdict;
}

}  // namespace

const char* DescribeRejection(Rejection rejection) {
    switch (rejection) {
        case Rejection::None:
            return "kept";
        case Rejection::NotALevel:
            return "fails the level reader or checks";
        case Rejection::CopyOfAnother:
            return "copies or mirrors another level";
        case Rejection::NaivePlayWins:
            return "a naive play wins";
        case Rejection::BotCannotWin:
            return "the bot finds no 3-star win";
        case Rejection::NarrowTiming:
            return "the timing window is too narrow";
    }
    // Reached just by a value outside the enum; the switch has no default, so a compiler can warn
    // about a kind left out.
    return "?";
}

SessionOptions WithOnlyLevel(const SessionOptions& base, const Content::LevelLayout& layout) {
    SessionOptions options = base;
    options.content.levels = {layout};
    return options;
}

CandidateVerdict JudgeCandidate(const SessionOptions& base, const nlohmann::json& document,
                                const std::filesystem::path& file,
                                const std::vector<const Content::LevelDefinition*>& others,
                                const JudgeOptions& judge) {
    CandidateVerdict verdict;
    Content::ContentErrors errors;
    // The document is turned back into text so that it passes through the same reader as a level
    // file. Noted errors reject it even if the reader returns true; a refusal without any is
    // reported as "not JSON".
    if (!Content::ReadLevelLayout(document.dump(), file, base.content.game, verdict.layout, errors) ||
        !errors.empty()) {
        return Rejected(std::move(verdict), Rejection::NotALevel,
                        errors.empty() ? "not JSON" : errors.front().ToString());
    }
    for (const Content::LevelDefinition* other : others) {
        if (IsCopyOrMirror(verdict.layout.definition, *other)) {
            return Rejected(std::move(verdict), Rejection::CopyOfAnother, other->name);
        }
    }
    const SessionOptions options = WithOnlyLevel(base, verdict.layout);
    const Content::LevelSceneValues& values = base.content.game.levelScene;
    if (!judge.teaching) {
        ++verdict.plays;
        if (PlayLevel(options, 0, NaiveSolution(verdict.layout.definition, values)).WonWithThreeStars()) {
            return Rejected(std::move(verdict), Rejection::NaivePlayWins, "");
        }
    }
    LevelBotOptions bot;
    bot.mostPlays = judge.mostPlays;
    LevelBotResult solved = SolveLevel(options, 0, bot);
    // The bot's plays are added before its result is looked at, so a candidate it cannot win
    // counts them too.
    verdict.botPlays = solved.plays;
    verdict.plays += solved.plays;
    if (!solved.check.WonWithThreeStars()) {
        return Rejected(std::move(verdict), Rejection::BotCannotWin, solved.check.problem);
    }
    verdict.solution = std::move(solved.solution);
    const float spacing = values.spaceBetweenWayPoints;
    const auto wins = [&](const LevelSolution& solution) {
        ++verdict.plays;
        return PlayLevel(options, 0, solution).WonWithThreeStars();
    };
    // A teaching level stops here, with the solution already stored but its timing not measured.
    if (judge.teaching) {
        return verdict;
    }
    const int least = judge.leastTimingWindow;
    if (MeasureTimingWindow(options, 0, verdict.solution, least, verdict.plays) >= least) {
        return verdict;
    }
    // The bot stops at its first win, often one that only just clears another train: the same
    // ways with one train a little later may clear it by more.
    for (const LevelSolution::Route& route : verdict.solution.routes) {
        // The planner is made for one train, and that train gets up to three waits. With two
        // routes, at most six variants are tried.
        const RoutePlanner planner(verdict.layout.definition, values, route.train);
        for (const int wait : kWideningWaits) {
            const std::vector<glm::vec2> looped = planner.WithWait(route.path, wait);
            // An empty path offers no loop to play for this wait, so the next one is tried.
            if (looped.empty()) {
                continue;
            }
            // Each variant starts from the bot's own win, so one train is delayed at a time and
            // the waits do not add up.
            LevelSolution later = verdict.solution;
            for (LevelSolution::Route& own : later.routes) {
                if (own.train == route.train) {
                    own.path = FingerPathOf(looped, spacing);
                }
            }
            // The single play comes first: if the delayed routes no longer win, the timing
            // measurement is skipped.
            if (wins(later) && MeasureTimingWindow(options, 0, later, least, verdict.plays) >= least) {
                // The outer loop walks the routes of verdict.solution, which this replaces. The
                // return must follow at once, or the loop would go on with invalid iterators.
                verdict.solution = std::move(later);
                return verdict;
            }
        }
    }
    // The solution in this verdict is still the bot's first win, since no variant replaced it.
    return Rejected(std::move(verdict), Rejection::NarrowTiming, "");
}

}  // namespace Tollmere::App
