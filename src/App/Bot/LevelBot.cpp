#include "App/Bot/LevelBot.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <queue>
#include <set>

#include "App/Bot/CrashForecast.h"
#include "App/Bot/RoutePlanner.h"
#include "App/Bot/RouteShape.h"
#include "App/StopSignals.h"

namespace Tollmere::App {

namespace {

// A wait grows by this many waypoints at a time; a way further down a train's list costs as
// much as this many waypoints of waiting, so short waits are tried before long detours.
constexpr int kWaitStep = 3;
constexpr int kMostWait = 90;
constexpr int kWayCost = 12;
// Choices the crash forecast may turn down per play the search may run: a forecast costs a small
// fraction of a play, and most choices after a crash are turned down by it.
constexpr std::size_t kForecastsPerPlay = 20;

// One choice per drawn train: which of its ways, and how long it waits (in loops) first.
struct Choice {
    std::vector<std::size_t> way;
    std::vector<int> wait;
    int changes = 0;  // steps away from the first choice; not part of what the choice is

    int Cost() const {
        int cost = 0;
        for (std::size_t t = 0; t < way.size(); ++t) {
            cost += wait[t] + kWayCost * static_cast<int>(way[t]);
        }
        return cost;
    }
    auto Key() const { return std::tie(way, wait); }
    bool operator<(const Choice& other) const { return Key() < other.Key(); }
};

struct CheaperFirst {
    bool operator()(const Choice& a, const Choice& b) const {
        // Fewest changes first: a crash is usually mended by one train letting another pass, so
        // a choice two such steps away is tried before one train's many small waits.
        if (a.changes != b.changes) {
            return a.changes > b.changes;
        }
        const int costA = a.Cost();
        const int costB = b.Cost();
        if (costA != costB) {
            return costA > costB;
        }
        return b < a;
    }
};

// Better plays first: a win by its stars, then any other play.
bool Better(const LevelCheck& a, const LevelCheck& b) {
    if (a.won != b.won) {
        return a.won;
    }
    return a.won && a.stars > b.stars;
}

// A win a person could have drawn: no route the game laid doubles back.
bool DrawnAsAPersonWould(const LevelCheck& check) {
    return std::none_of(check.drawnRoutes.begin(), check.drawnRoutes.end(),
                        [](const LevelSolution::Route& route) { return DoublesBack(route.path); });
}

// A longer wait: no wait is drawn shorter than the least loop.
int LongerWait(int wait, int more) {
    return std::max(wait + more, RoutePlanner::kLeastWait);
}

// The drawn trains (by their place in `drawn`) in the first crash the forecast sees for the
// solution's routes; empty when it sees none.
std::optional<std::vector<std::size_t>> ForecastCrashedTrains(const Content::LevelDefinition& level,
                                                              const Content::LevelSceneValues& values,
                                                              const LaidWaypoints& laying,
                                                              const std::vector<int>& drawn,
                                                              const LevelSolution& solution) {
    std::vector<std::pair<int, std::vector<glm::vec2>>> laid;
    for (const LevelSolution::Route& route : solution.routes) {
        laid.emplace_back(route.train, laying.Along(route.path, route.train));
    }
    const std::optional<ForecastCrash> crash = ForecastFirstCrash(ForecastTrainsOf(level, laid), values);
    if (!crash) {
        return std::nullopt;
    }
    std::vector<std::size_t> crashed;
    for (std::size_t t = 0; t < drawn.size(); ++t) {
        if (std::find(crash->trains.begin(), crash->trains.end(), drawn[t]) != crash->trains.end()) {
            crashed.push_back(t);
        }
    }
    return crashed;
}

}  // namespace

LevelBotResult SolveLevel(const SessionOptions& options, int index, const LevelBotOptions& bot) {
    LevelBotResult result;
    result.check.index = index;
    const Content::LevelLayout* layout = LayoutAt(options.content, index);
    if (!layout) {
        result.check.problem = "there is no such level";
        return result;
    }
    result.check.file = LayoutFileName(*layout);
    const Content::LevelDefinition& level = layout->definition;
    const Content::LevelSceneValues& values = options.content.game.levelScene;
    const float spacing = values.spaceBetweenWayPoints;

    std::vector<int> drawn;
    std::vector<std::unique_ptr<RoutePlanner>> planners;
    std::vector<std::vector<std::vector<glm::vec2>>> ways;
    bool hasFixedRoute = false;
    for (const Content::TrainDefinition& train : level.trains) {
        if (train.HasStaticRoute()) {
            hasFixedRoute = true;
            continue;
        }
        auto planner = std::make_unique<RoutePlanner>(level, values, train.number);
        if (planner->Ways().empty()) {
            result.check.problem =
                fmt::format("train {} has no way to its end stop on the board", train.number);
            return result;
        }
        drawn.push_back(train.number);
        ways.push_back(planner->Ways());
        planners.push_back(std::move(planner));
    }

    // Cheapest choice first. A crash points at the trains to change: each of them, in turn,
    // waits a little longer or takes its next way. A play without a crash that still falls short
    // (a passenger left behind, a train that stopped short) changes the ways only.
    std::vector<std::vector<glm::vec2>> avoid(drawn.size());
    // Whether the train's detours are among its ways yet: they come after all its direct ways.
    std::vector<bool> detoured(drawn.size(), false);
    // Waypoints a train takes to clear a point: its locomotive, its wagons (each three waypoints
    // behind the one before, the first four) and a margin.
    std::size_t mostWagons = 0;
    for (const Content::TrainDefinition& train : level.trains) {
        mostWagons = std::max(mostWagons, train.wagons.size());
    }
    const int passWait = 8 + 3 * static_cast<int>(mostWagons);
    const LaidWaypoints laying(level, values);
    std::size_t forecasts = 0;
    // The cheapest choice the forecast turned down: played after all when nothing else is left, so
    // that a level the bot cannot win is reported with the game's own account of its failure.
    std::optional<LevelSolution> forecastOnly;
    std::priority_queue<Choice, std::vector<Choice>, CheaperFirst> open;
    std::set<Choice> seen;
    const Choice first{std::vector<std::size_t>(drawn.size(), 0), std::vector<int>(drawn.size(), 0)};
    open.push(first);
    seen.insert(first);
    bool haveBest = false;
    while (!open.empty() && result.plays < bot.mostPlays &&
           !(bot.stopRequested && bot.stopRequested->load())) {
        const Choice choice = open.top();
        open.pop();
        const auto offer = [&](Choice next) {
            next.changes = choice.changes + 1;
            // With every train drawn, all of them waiting the same is no wait at all: only the
            // differences between the waits count, as long as each is still one a loop can give.
            if (!hasFixedRoute && !next.wait.empty()) {
                const int least = *std::min_element(next.wait.begin(), next.wait.end());
                const bool drawable = std::all_of(next.wait.begin(), next.wait.end(), [&](int wait) {
                    return wait == least || wait - least >= RoutePlanner::kLeastWait;
                });
                for (int& wait : next.wait) {
                    wait -= drawable ? least : 0;
                }
            }
            if (seen.insert(next).second) {
                open.push(next);
            }
        };
        // The next ways, and longer waits, of the trains in `toChange`.
        const auto offerChanges = [&](const std::vector<std::size_t>& toChange, bool wait) {
            for (const std::size_t t : toChange) {
                // A short wait, and one as long as the train it crashed with takes to pass a point.
                for (const int more : {kWaitStep, passWait}) {
                    if (wait && LongerWait(choice.wait[t], more) <= kMostWait) {
                        Choice next = choice;
                        next.wait[t] = LongerWait(choice.wait[t], more);
                        offer(next);
                    }
                }
                if (choice.way[t] + 1 == ways[t].size() && !detoured[t]) {
                    const std::vector<std::vector<glm::vec2>> detours = planners[t]->Detours();
                    ways[t].insert(ways[t].end(), detours.begin(), detours.end());
                    detoured[t] = true;
                }
                if (choice.way[t] + 1 < ways[t].size()) {
                    Choice next = choice;
                    ++next.way[t];
                    offer(next);
                }
            }
        };

        LevelSolution solution;
        std::vector<std::size_t> undrawable;
        for (std::size_t t = 0; t < drawn.size(); ++t) {
            const std::vector<glm::vec2> way = planners[t]->WithWait(ways[t][choice.way[t]], choice.wait[t]);
            if (way.empty()) {
                undrawable.push_back(t);
            }
            solution.routes.push_back({drawn[t], FingerPathOf(way, spacing)});
        }
        if (!undrawable.empty()) {
            // No room for that loop: the train waits longer (more, smaller loops) or goes another way.
            offerChanges(undrawable, true);
            continue;
        }
        // A crash the routes alone show is mended as a crash in the game would be, without a play.
        if (forecasts < bot.mostPlays * kForecastsPerPlay) {
            ++forecasts;
            if (const std::optional<std::vector<std::size_t>> crashed =
                    ForecastCrashedTrains(level, values, laying, drawn, solution)) {
                offerChanges(*crashed, true);
                if (!forecastOnly) {
                    forecastOnly = std::move(solution);
                }
                continue;
            }
        }

        LevelCheck check = PlayLevel(options, index, solution, bot.check);
        ++result.plays;
        if (check.won && !DrawnAsAPersonWould(check)) {
            check.won = false;
            check.problem = "won, but a drawn route doubles back";
        }
        const bool threeStars = check.WonWithThreeStars();
        std::vector<std::size_t> toChange;
        for (std::size_t t = 0; t < drawn.size(); ++t) {
            if (check.crashed.empty() ||
                std::find(check.crashed.begin(), check.crashed.end(), drawn[t]) != check.crashed.end()) {
                toChange.push_back(t);
            }
        }
        const bool crashed = !check.crashed.empty();
        const std::vector<glm::vec2> crashPlaces = check.crashedAt;
        if (!haveBest || Better(check, result.check)) {
            result.check = std::move(check);
            result.solution = std::move(solution);
            haveBest = true;
        }
        if (threeStars) {
            break;
        }
        for (const std::size_t t : toChange) {
            // A way that keeps away from where this crash happened, learnt for the train.
            if (!crashed) {
                continue;
            }
            bool learnt = false;
            for (const glm::vec2 place : crashPlaces) {
                const bool known = std::any_of(avoid[t].begin(), avoid[t].end(), [&](glm::vec2 other) {
                    return glm::length(other - place) < spacing;
                });
                if (!known) {
                    avoid[t].push_back(place);
                    learnt = true;
                }
            }
            const std::vector<glm::vec2> around =
                learnt ? planners[t]->WayAvoiding(avoid[t]) : std::vector<glm::vec2>{};
            if (!around.empty() && std::find(ways[t].begin(), ways[t].end(), around) == ways[t].end()) {
                ways[t].push_back(around);
                Choice next = choice;
                next.way[t] = ways[t].size() - 1;
                offer(next);
            }
        }
        offerChanges(toChange, crashed);
    }
    if (!haveBest && forecastOnly && bot.mostPlays > 0) {
        result.check = PlayLevel(options, index, *forecastOnly, bot.check);
        result.solution = std::move(*forecastOnly);
        ++result.plays;
    }
    return result;
}

std::optional<LevelSolution> FindThreeStarRoutes(const SessionOptions& options, int index,
                                                 const LevelBotOptions& bot) {
    LevelBotResult result = SolveLevel(options, index, bot);
    if (!result.check.WonWithThreeStars()) {
        return std::nullopt;
    }
    return std::move(result.solution);
}

std::string DescribeBotResult(const LevelBotResult& result, double seconds) {
    const std::string level = fmt::format("level {} ({})", result.check.index, result.check.file);
    const std::string search =
        fmt::format("{} play{}, {:.3f} s", result.plays, result.plays == 1 ? "" : "s", seconds);
    if (!result.check.won) {
        return fmt::format("{}: cannot be won: {}; searched {}", level, result.check.problem, search);
    }
    return fmt::format("{}: won, {} star{}, {} frames; found in {}", level, result.check.stars,
                       result.check.stars == 1 ? "" : "s", result.check.frames, search);
}

int RunBotCheckLevels(const SessionOptions& options, const LevelBotOptions& bot,
                      const std::filesystem::path& routesOut) {
    const std::size_t count = options.content.levels.size() + options.content.fakeLevels.size();
    std::size_t shortOfThreeStars = 0;
    LevelBotOptions stoppable = bot;
    stoppable.stopRequested = &StopSignals::Flag();
    for (std::size_t index = 0; index < count; ++index) {
        if (StopSignals::Requested()) {
            std::printf("Stopped by %s after %zu of %zu levels.\n", StopSignals::Name(), index, count);
            return StopSignals::kStoppedExitCode;
        }
        // Wall time is what a level designer waits for; it plays no part in the search.
        const auto began = std::chrono::steady_clock::now();
        const LevelBotResult result = SolveLevel(options, static_cast<int>(index), stoppable);
        if (StopSignals::Requested()) {
            // The level's search was cut short: its best play so far says nothing.
            std::printf("Stopped by %s after %zu of %zu levels.\n", StopSignals::Name(), index, count);
            return StopSignals::kStoppedExitCode;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("%s\n", DescribeBotResult(result, seconds).c_str());
        std::fflush(stdout);
        shortOfThreeStars += result.check.WonWithThreeStars() ? 0 : 1;
        std::string error;
        if (!routesOut.empty() && result.check.WonWithThreeStars() &&
            !WriteLevelSolution(routesOut / result.check.file, result.solution, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    std::printf("%zu levels: %zu won with 3 stars by the bot, %zu not\n", count, count - shortOfThreeStars,
                shortOfThreeStars);
    return shortOfThreeStars == 0 ? 0 : 1;
}

}  // namespace Tollmere::App
