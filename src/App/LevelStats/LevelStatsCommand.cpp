/*
 * Prints a table of level measures, one row per level, then a closing line. Each pass finds a
 * level's layout, reads the solution file kept for it and hands both to MeasureLevel, adding the
 * difficulty to a running total. The exit code is 0 when every level was measured, 1 when some
 * solution could not be read, and 3 when a stop signal ended the run early.
 */
#include "App/LevelStats/LevelStatsCommand.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <string>

#include "App/Bot/LevelChecker.h"
#include "App/Bot/LevelSolution.h"
#include "App/LevelStats/LevelMeasures.h"
#include "App/StopSignals.h"

namespace Tollmere::App {

int RunLevelStats(const SessionOptions& options) {
    const std::size_t count = options.content.levels.size() + options.content.fakeLevels.size();
    // Whitespace-separated columns without spaces inside, so scripts can split the rows.
    std::printf("%-5s %-14s %5s %5s %5s %10s %9s %9s %5s %6s %9s %12s %5s %10s\n", "level", "file", "drawn",
                "fixed", "stops", "passengers", "obstacles", "crossings", "naive", "window", "waypoints",
                "stroke", "plays", "difficulty");
    std::size_t unmeasured = 0;
    double total = 0.0;
    for (std::size_t index = 0; index < count; ++index) {
        // Looked at between levels only, so a level under way is finished and its row printed
        // first. A stopped run prints no mean.
        if (StopSignals::Requested()) {
            std::printf("Stopped by %s after %zu of %zu levels.\n", StopSignals::Name(), index, count);
            return 3;
        }
        const Content::LevelLayout& layout = *LayoutAt(options.content, static_cast<int>(index));
        const std::string file = LayoutFileName(layout);
        std::string error;
        const std::optional<LevelSolution> solution =
            ReadLevelSolution(SolutionFileOf(options.content.directory, layout.file), error);
        if (!solution) {
            std::printf("%-5zu %-14s not measured: %s\n", index, file.c_str(), error.c_str());
            ++unmeasured;
            continue;
        }
        const LevelMeasures m = MeasureLevel(options, static_cast<int>(index), *solution);
        total += m.difficulty;
        std::printf("%-5zu %-14s %5d %5d %5d %10d %9d %9d %5s %6d %9d %12s %5zu %10.1f%s\n", index,
                    file.c_str(), m.drawnTrains, m.fixedTrains, m.stops, m.passengers, m.obstacles,
                    m.crossings, m.naiveWins ? "wins" : "fails", m.timingWindow, m.solutionWaypoints,
                    m.oneStroke ? "one" : "doubles-back", m.botPlays, m.difficulty,
                    m.botWins ? "" : " (the bot did not win it)");
        // Measuring plays the level many times over; flushing shows each row as soon as it is
        // ready, also through a pipe.
        std::fflush(stdout);
    }
    const std::size_t measured = count - unmeasured;
    // The mean leaves out unmeasured levels, and is given as 0.0 when none was measured, which
    // avoids dividing by zero.
    std::printf("%zu levels measured, %zu not; mean difficulty %.1f\n", measured, unmeasured,
                measured == 0 ? 0.0 : total / static_cast<double>(measured));
    return unmeasured == 0 ? 0 : 1;
}

}  // namespace Tollmere::App
