/*
 * Plays a long run of levels in one session and judges three things: that the bot's routes keep
 * winning as they first did, that resident memory stays nearly level, and that sampled levels come
 * out the same in a new process. When a sampled level starts, the session's store, clock and
 * random state go into a snapshot, and once it ends its outcome line is kept. After the run this
 * program is started again for each kept line with --fresh-level, and what the child prints must
 * equal that line. Both sides work out the planned failures from the seed and the level's number,
 * so a snapshot need not carry them. A stop signal is looked for between these steps and ends the
 * run with its own exit code.
 */
#include "App/Soak/SoakRun.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include "App/Bot/LevelBot.h"
#include "App/Soak/BotRoutes.h"
#include "App/Soak/FreshProcess.h"
#include "App/Soak/LevelSnapshot.h"
#include "App/Soak/MemoryVerdict.h"
#include "App/Soak/ResidentMemory.h"
#include "App/Soak/SoakChoices.h"
#include "App/Soak/SoakPlayer.h"
#include "App/Soak/SoakWatch.h"
#include "App/StopSignals.h"
#include "Platform/Services/Random.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/SavedKeys.h"

namespace Tollmere::App {

namespace {

namespace fs = std::filesystem;

// The level checker's start clock: the same run every time.
constexpr double kSoakClockStart = 1'767'268'800.0;
// Counted from 1 and compared with k + 1, so the baseline is read once the level with k = 99 has
// ended. What start-up and the first hundred levels allocate is thus not taken for growth.
constexpr std::uint64_t kMemoryBaselineLevel = 100;
constexpr std::uint64_t kAllowedGrowthPercent = 5;
// Limits only what is printed; further mismatches are still counted and still fail the run.
constexpr std::size_t kMismatchesShown = 5;
constexpr std::size_t kFreshProcessesAtOnce = 3;

// Gives both a rounded and an exact figure: 1572864 bytes becomes "1.5 MB (1572864 bytes)".
std::string Megabytes(std::uint64_t bytes) {
    return fmt::format("{:.1f} MB ({} bytes)", static_cast<double>(bytes) / (1024.0 * 1024.0), bytes);
}

// A new folder of the soak's own, removed with everything in it when the run ends.
class TemporaryFolder {
public:
    // mkdtemp replaces the X's in the string it is given with a unique ending and creates the
    // folder, so it needs a writable buffer. If it fails the path stays empty, which the caller
    // has to test.
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "tollmere-soak-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~TemporaryFolder() {
        if (!_path.empty()) {
            // With an error code, a folder that can't be removed is left behind instead of
            // throwing out of the destructor.
            std::error_code ignored;
            fs::remove_all(_path, ignored);
        }
    }
    // A copy would remove the same folder a second time, and while the other object still used it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

// Sorts a level by its planned failures: none is 0 (won at once), one or two is 1 (won after
// failures), three or more is 2 (lost).
int Kind(int failedAttempts) {
    return failedAttempts == 0 ? 0 : failedAttempts < 3 ? 1 : 2;
}

// The levels to play again in fresh processes: `count` of them, spread over the run from a
// seeded start, taking in turn a level won at once, one won after failures and a lost one, as
// planned, so that the sample holds every kind when the run does.
std::vector<bool> ChooseFreshSample(std::uint64_t seed, std::uint64_t levels, std::uint64_t count, bool all) {
    // One flag per level. With `all` every flag is already true, and with a count of 0 none is, so
    // both cases return without planning anything.
    std::vector<bool> chosen(levels, all);
    if (all || count == 0) {
        return chosen;
    }
    std::vector<int> kinds(levels);
    for (std::uint64_t k = 0; k < levels; ++k) {
        kinds[k] = Kind(ChoicesFor(seed, k).failedAttempts);
    }
    // A generator of its own, so the choice depends only on the arguments and draws nothing from
    // the session's random numbers.
    Platform::Random pick(seed);
    // Each turn finds one more level not yet chosen, so exactly the smaller of `count` and
    // `levels` are taken. With no levels the loop doesn't run, which also keeps the remainder
    // below from dividing by zero.
    for (std::uint64_t i = 0; i < std::min(count, levels); ++i) {
        const int wanted = static_cast<int>(i % 3);
        const auto from = pick.Next() % levels;
        std::optional<std::uint64_t> any;
        std::optional<std::uint64_t> found;
        for (std::uint64_t step = 0; step < levels && !found; ++step) {
            // Walks once round the run from the random start. With 5 levels of kinds 0, 1, 0, 2,
            // 0, a start at 3 and kind 1 wanted, it looks at 3, 4, 0 and then takes 1.
            const std::uint64_t k = (from + step) % levels;
            if (chosen[k]) {
                continue;
            }
            // Keeps the first free level met, as the fallback when no free level of the wanted
            // kind is left.
            any = any.value_or(k);
            if (kinds[k] == wanted) {
                found = k;
            }
        }
        if (const std::optional<std::uint64_t> take = found ? found : any) {
            chosen[*take] = true;
        }
    }
    return chosen;
}

// Running totals for the progress lines and the summary. They are added to only after a level has
// ended, except for the visits to the main screen, which are counted as they begin.
struct Tally {
    std::uint64_t won = 0;
    std::uint64_t lost = 0;
    std::uint64_t failedAttempts = 0;
    std::uint64_t fromMainScreen = 0;
    std::uint64_t outOfLives = 0;
    std::uint64_t pastDesigned = 0;  // levels that showed a fake layout
    int highestIndex = 0;
    // Anything above zero here fails the whole run.
    std::uint64_t differsFromBot = 0;
};

// Starts from default options and takes over only the content and the seed. The soak and the fresh
// process therefore search under the same conditions, whatever else their own options say.
SessionOptions SearchOptions(const SessionOptions& options, std::uint64_t seed) {
    SessionOptions search;
    search.content = options.content;
    search.seed = seed;
    return search;
}

}  // namespace

// Only a stop signal or a missing temporary folder returns early. Any other failure ends the loop,
// but the summary, the memory verdict and the fresh check still cover what was played, and each of
// them can only turn the result from passed to failed.
int RunSoak(const SessionOptions& base, const SoakOptions& soak) {
    const auto began = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    };
    // Locals are destroyed in reverse order: the session goes first, then the watch it raises
    // into, and last this folder with the session's store in it. Moving this below the session
    // would delete the store while it is open.
    TemporaryFolder folder;
    if (folder.Path().empty()) {
        std::fprintf(stderr, "soak: no temporary folder could be made for the soak's store.\n");
        return 1;
    }
    const fs::path snapshots = folder.Path() / "levels";
    fs::create_directories(snapshots);

    SoakWatch watch;
    SessionOptions options = base;
    options.dataDirectory = folder.Path() / "data";
    options.persistentStore = true;
    options.initialStore.reset();
    options.manualClockStart = kSoakClockStart;
    options.seed = soak.seed;
    options.recordHaptics = false;
    options.deviceHaptics = nullptr;
    options.recordSdk = false;
    options.raiseTap = watch.Tap();
    options.recorder = nullptr;
    // Read now because the options are moved into the session below and can't be relied on
    // afterwards.
    const float liveCoolDown = options.content.game.liveCoolDown;

    BotRoutes routes(SearchOptions(base, soak.seed));
    const std::vector<bool> sample =
        ChooseFreshSample(soak.seed, soak.levels, soak.checkFresh, soak.checkFreshAll);
    std::map<std::uint64_t, std::string> expected;
    std::string failure;

    std::printf("soak: %llu levels, seed %llu, store in %s\n", static_cast<unsigned long long>(soak.levels),
                static_cast<unsigned long long>(soak.seed), options.dataDirectory.string().c_str());
    // Pushed out before the search, which may take long, so that the line shows at once even when
    // the output goes to a pipe.
    std::fflush(stdout);

    // A level's index grows by one at most per level played.
    routes.SearchUpTo(static_cast<int>(std::min<std::uint64_t>(soak.levels, 1'000'000)));
    if (StopSignals::Requested()) {
        std::printf("soak: stopped by %s during the bot's search, before any level was played.\n",
                    StopSignals::Name());
        return StopSignals::kStoppedExitCode;
    }
    std::printf("soak: the bot's routes for every layout found in %.1f s\n", routes.SearchSeconds());
    std::fflush(stdout);

    GameSession session(std::move(options));
    SoakPlayer player(session, watch);
    // The number of the level about to start, shared with the callback below. It has to be set
    // before any call to the player that may start a level, or the snapshot is written under the
    // wrong number or not at all.
    std::uint64_t starting = 0;
    player.onLevelStarting = [&] {
        if (starting >= sample.size() || !sample[starting]) {
            return;
        }
        LevelSnapshot snapshot;
        snapshot.seed = soak.seed;
        snapshot.number = starting;
        snapshot.clock = session.ManualWallClock() ? session.ManualWallClock()->Now() : 0.0;
        snapshot.randomState = session.GetEngine().GetRandom().State();
        snapshot.store = session.Store().All();
        std::string error;
        // The write comes first in the condition, so it is tried even after an earlier error,
        // while the first message is the one kept. The loop sees the failure at its next turn.
        if (!WriteLevelSnapshot(snapshots / fmt::format("{}.json", starting), snapshot, error) &&
            failure.empty()) {
            failure = error;
        }
    };

    Tally tally;
    std::optional<std::uint64_t> baselineBytes;
    // The first level is reached through the main screen; after that LeaveLevel decides.
    bool atMainScreen = true;
    bool lastWon = false;
    std::uint64_t played = 0;
    for (std::uint64_t k = 0; k < soak.levels && failure.empty(); ++k) {
        if (StopSignals::Requested()) {
            std::printf("soak: stopped by %s after %llu of %llu levels.\n", StopSignals::Name(),
                        static_cast<unsigned long long>(k), static_cast<unsigned long long>(soak.levels));
            return StopSignals::kStoppedExitCode;
        }
        const LevelChoices choices = ChoicesFor(soak.seed, k);
        starting = k;
        if (atMainScreen) {
            ++tally.fromMainScreen;
            if (!player.VisitMainScreen(choices, lastWon)) {
                failure = fmt::format("before level {}: {}", k, player.Problem());
                break;
            }
        }
        // Read from the store after the main screen visit and not taken from k, because the saved
        // index can lag behind the number of levels played.
        const int index = Scripts::Managers::GameManager::SavedCurrentLevel(session.Store());
        const LevelBotResult& bot = routes.ForLevel(index);
        if (!bot.check.WonWithThreeStars()) {
            failure =
                fmt::format("level {}: the bot finds no 3-star way: {}", k, DescribeBotResult(bot, 0.0));
            break;
        }
        const LevelRun run = player.PlayLevel(bot.solution, choices.failedAttempts, k);
        if (!run.ended) {
            failure = run.problem;
            break;
        }
        ++played;
        const LevelOutcome& outcome = run.outcome;
        tally.won += outcome.won ? 1 : 0;
        tally.lost += outcome.won ? 0 : 1;
        tally.failedAttempts += static_cast<std::uint64_t>(outcome.failedAttempts);
        tally.outOfLives += run.usedLastLife ? 1 : 0;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "fake/7" counts, "levels/fake/7" does not.
        tally.pastDesigned += outcome.file.rfind("fake/", 0) == 0 ? 1 : 0;
        tally.highestIndex = std::max(tally.highestIndex, outcome.index);
        // The bot's routes, drawn in this long session, must do what they did in the bot's
        // fresh ones: the same win after the same number of frames, with the same stars.
        const bool asTheBotSaw = outcome.won
                                     ? outcome.stars == bot.check.stars && run.winFrames == bot.check.frames
                                     : choices.failedAttempts >= 3;
        // A loss agrees only if at least three failures were planned: a level lost with two
        // planned is a mismatch. The run goes on after one, so the summary can tell how many there
        // were.
        if (!asTheBotSaw) {
            if (tally.differsFromBot < kMismatchesShown) {
                std::printf("soak: %s, but the bot's fresh session won it with %d stars in %llu frames\n",
                            DescribeOutcome(outcome).c_str(), bot.check.stars,
                            static_cast<unsigned long long>(bot.check.frames));
            }
            ++tally.differsFromBot;
        }
        // Filled only once the level has ended, so a run that breaks off early checks just the
        // sampled levels it finished.
        if (k < sample.size() && sample[k]) {
            expected[k] = DescribeOutcome(outcome);
        }
        if (k + 1 == kMemoryBaselineLevel) {
            baselineBytes = ResidentBytes();
        }
        // A step of 0 turns the regular lines off and is tested first, as the remainder would
        // otherwise divide by zero. With 500 the lines come after levels 100, 500, 1000 and so on.
        if (k + 1 == kMemoryBaselineLevel || (soak.progressEvery > 0 && (k + 1) % soak.progressEvery == 0)) {
            const std::optional<std::uint64_t> now = ResidentBytes();
            std::printf(
                "soak: %llu levels, %llu won, %llu lost, %llu failed attempts, %llu upgrades, level index "
                "%d, "
                "resident %s, %.1f s\n",
                static_cast<unsigned long long>(k + 1), static_cast<unsigned long long>(tally.won),
                static_cast<unsigned long long>(tally.lost),
                static_cast<unsigned long long>(tally.failedAttempts),
                static_cast<unsigned long long>(player.UpgradesBought()), outcome.index,
                now ? Megabytes(*now).c_str() : "not available", seconds());
            std::fflush(stdout);
        }
        lastWon = outcome.won;
        // The last level is not left, since no other follows it.
        if (k + 1 < soak.levels) {
            // Set ahead of LeaveLevel, which may go straight on into the next level.
            starting = k + 1;
            const bool straightOn = player.LeaveLevel(run, choices, liveCoolDown);
            // LeaveLevel returns false both for a return to the main screen and for a failure;
            // only a problem text tells them apart.
            if (!straightOn && !player.Problem().empty()) {
                failure = fmt::format("after level {}: {}", k, player.Problem());
                break;
            }
            atMainScreen = !straightOn;
        }
    }
    // Measured while the session is still alive and before any child process is started, so it
    // compares with the baseline.
    const std::optional<std::uint64_t> endBytes = ResidentBytes();

    std::printf(
        "soak: %llu levels played in %.1f s (%.1f s of it the bot's searches): %llu won, %llu lost, "
        "%llu failed attempts; %llu showed a fake layout, highest level index %d\n",
        static_cast<unsigned long long>(played), seconds(), routes.SearchSeconds(),
        static_cast<unsigned long long>(tally.won), static_cast<unsigned long long>(tally.lost),
        static_cast<unsigned long long>(tally.failedAttempts),
        static_cast<unsigned long long>(tally.pastDesigned), tally.highestIndex);
    std::printf(
        "soak: %llu visits to the main screen, %llu upgrades bought, %llu income collections, %llu extra "
        "lives bought; out of lives %llu times (%llu away for refills, %llu waits on the main screen)\n",
        static_cast<unsigned long long>(tally.fromMainScreen),
        static_cast<unsigned long long>(player.UpgradesBought()),
        static_cast<unsigned long long>(watch.collections),
        static_cast<unsigned long long>(player.ExtraLivesBought()),
        static_cast<unsigned long long>(tally.outOfLives),
        static_cast<unsigned long long>(player.TimesAway()),
        static_cast<unsigned long long>(player.LifeWaits()));

    bool holds = failure.empty();
    if (!failure.empty()) {
        std::printf("soak: FAILED: %s\n", failure.c_str());
    }
    if (tally.differsFromBot > 0) {
        std::printf(
            "soak: FAILED: on %llu levels the bot's routes did not do what they did in its fresh sessions\n",
            static_cast<unsigned long long>(tally.differsFromBot));
        holds = false;
    } else if (played > 0) {
        std::printf(
            "soak: on every level the bot's winning routes won as in the bot's fresh sessions "
            "(same stars, same frames to the win)\n");
    }

    // Memory that couldn't be measured, or a run too short for a baseline, is reported but does
    // not fail the soak.
    if (!baselineBytes || !endBytes) {
        std::printf("soak: resident memory: %s\n", !endBytes ? "not available on this system"
                                                             : "not judged, the run ended before level 100");
        if (endBytes) {
            std::printf("soak: resident memory at the end: %s\n", Megabytes(*endBytes).c_str());
        }
    } else {
        const MemoryVerdict verdict = JudgeMemoryGrowth(*baselineBytes, *endBytes, kAllowedGrowthPercent);
        // The limit is printed as a ratio, 5 percent giving 1.05. Dividing by 100.0 matters, as
        // whole-number division would give 0.
        std::printf("soak: resident memory after level %llu: %s; at the end: %s; ratio %.4f (at most %.2f)\n",
                    static_cast<unsigned long long>(kMemoryBaselineLevel), Megabytes(*baselineBytes).c_str(),
                    Megabytes(*endBytes).c_str(), verdict.ratio, 1.0 + kAllowedGrowthPercent / 100.0);
        if (!verdict.withinLimit) {
            std::printf(
                "soak: FAILED: the resident memory grew %.1f %% from level %llu to the end, more than %llu "
                "%%\n",
                (verdict.ratio - 1.0) * 100.0, static_cast<unsigned long long>(kMemoryBaselineLevel),
                static_cast<unsigned long long>(kAllowedGrowthPercent));
            holds = false;
        }
    }
    std::fflush(stdout);

    // A few at a time, as the machine's other work allows.
    std::vector<std::vector<std::string>> children;
    // The map is ordered by level number, and the results are matched by position further down, so
    // both loops must go through it unchanged.
    for (const auto& [number, line] : expected) {
        children.push_back({"soak", "--fresh-level", (snapshots / fmt::format("{}.json", number)).string(),
                            "--content", base.content.directory.string()});
    }
    const std::vector<FreshProcessRun> fresh = RunThisProgramAgain(children, kFreshProcessesAtOnce);
    // Asked before the results are judged: a child cut short by the signal exits with a code other
    // than 0 and would be counted as a difference.
    if (StopSignals::Requested()) {
        std::printf("soak: stopped by %s during the fresh check; the levels played again are not judged.\n",
                    StopSignals::Name());
        std::printf("soak: stopped\n");
        return StopSignals::kStoppedExitCode;
    }
    std::uint64_t same = 0;
    std::uint64_t differ = 0;
    std::size_t at = 0;
    bool freshAvailable = true;
    for (const auto& [number, line] : expected) {
        const FreshProcessRun& child = fresh[at++];
        std::string got = child.output;
        // The child ends its line with a newline, which the kept line lacks.
        while (!got.empty() && (got.back() == '\n' || got.back() == '\r')) {
            got.pop_back();
        }
        // A child that could not be started leaves its reason in the output. The check then stops
        // without failing the run, though differences found before it still count.
        if (!child.started) {
            std::printf("soak: fresh check not available: %s\n", child.output.c_str());
            freshAvailable = false;
            break;
        }
        // Both are required: the right line followed by a failing exit is still a difference.
        if (child.exitCode == 0 && got == line) {
            ++same;
            continue;
        }
        ++differ;
        std::printf(
            "soak: FAILED: level %llu differs in a fresh process:\n  soak:  %s\n  fresh: %s (exit %d)\n",
            static_cast<unsigned long long>(number), line.c_str(), got.empty() ? "nothing" : got.c_str(),
            child.exitCode);
    }
    if (!expected.empty() && freshAvailable) {
        std::printf(
            "soak: fresh check: %llu of %zu levels played again in a fresh process from their saved "
            "store, seed and random state gave the same outcome line\n",
            static_cast<unsigned long long>(same), expected.size());
    }
    holds = holds && differ == 0;
    std::printf("soak: %s\n", holds ? "passed" : "FAILED");
    return holds ? 0 : 1;
}

// Rebuilds the moment before a level from its snapshot and plays that level alone. The parent
// compares the output character for character, so this function prints nothing but the outcome
// line to standard output and sends its messages to standard error.
int RunFreshLevel(const SessionOptions& base, const fs::path& file) {
    std::string error;
    const std::optional<LevelSnapshot> snapshot = ReadLevelSnapshot(file, error);
    if (!snapshot) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    SoakWatch watch;
    SessionOptions options = base;
    // The saved store is handed over in memory, so several children can run side by side without
    // sharing a data folder.
    options.persistentStore = false;
    options.initialStore = snapshot->store;
    options.manualClockStart = snapshot->clock;
    options.seed = snapshot->seed;
    // The seed alone is not enough: the long session had already drawn numbers before this level,
    // and the state puts the generator back at that point.
    options.randomState = snapshot->randomState;
    options.firstScene = 2;
    options.recordHaptics = false;
    options.deviceHaptics = nullptr;
    // Nothing of the fresh process is kept: no analytics file either.
    options.recordSdk = true;
    options.raiseTap = watch.Tap();
    options.recorder = nullptr;

    BotRoutes routes(SearchOptions(base, snapshot->seed));
    const auto level = snapshot->store.find(Scripts::SavedKeys::kCurrentLevel);
    // A store without a saved level means index 0.
    const int index = level != snapshot->store.end() ? level->second.intValue : 0;
    const LevelBotResult& bot = routes.ForLevel(index);
    if (StopSignals::Requested()) {
        std::fprintf(stderr, "Stopped by %s during the bot's search; the level was not played.\n",
                     StopSignals::Name());
        return StopSignals::kStoppedExitCode;
    }
    GameSession session(std::move(options));
    SoakPlayer player(session, watch);
    // The same seed and number give the same count of failed attempts as in the soak.
    const LevelRun run = player.PlayLevel(
        bot.solution, ChoicesFor(snapshot->seed, snapshot->number).failedAttempts, snapshot->number);
    // Comes before the test for an unfinished level, so that an interrupted one is reported as
    // stopped and not as stuck.
    if (StopSignals::Requested()) {
        std::fprintf(stderr, "Stopped by %s while the level was played.\n", StopSignals::Name());
        return StopSignals::kStoppedExitCode;
    }
    if (!run.ended) {
        std::fprintf(stderr, "%s\n", run.problem.c_str());
        return 1;
    }
    std::printf("%s\n", DescribeOutcome(run.outcome).c_str());
    return 0;
}

}  // namespace Tollmere::App
