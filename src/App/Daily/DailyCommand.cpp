/*
 * Makes the level of one calendar day from the command line and reports it. The date becomes a day
 * number, MakeDailyLevel draws and proves candidates for that number, and the proven level's text
 * goes first to the optional file, then to standard output. A failure is told on stderr and
 * returns before the report is printed.
 */
#include "App/Daily/DailyCommand.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "App/Daily/DailyLevel.h"
#include "Platform/Services/CalendarDay.h"
#include "Platform/Services/Clock.h"

namespace Tollmere::App {

namespace {

// Indexed by WeekdayOf, so Monday must stay first, as in the week's plans: day 0, 1970-01-01, was
// a Thursday and needs index 3.
constexpr const char* kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                     "Friday", "Saturday", "Sunday"};

}  // namespace

int RunDaily(const SessionOptions& options, const std::optional<std::string>& date,
             const std::optional<std::filesystem::path>& out) {
    const std::optional<int> day =
        date ? Platform::ParseCalendarDay(*date) : Platform::LocalCalendarDay(Platform::SystemClock().Now());
    if (!day) {
        std::fprintf(stderr, "tollmere: --date %s is not a day of the calendar as yyyy-MM-dd from 1970 on.\n",
                     date ? date->c_str() : "(today)");
        return 2;
    }
    // A steady clock, so setting the system time during the proof cannot distort the duration.
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    const std::optional<DailyLevel> level = MakeDailyLevel(options, *day, error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::string dateText = Platform::FormatCalendarDay(*day);
    if (!level) {
        std::fprintf(stderr, "tollmere: no daily level for %s: %s.\n", dateText.c_str(), error.c_str());
        return 1;
    }
    const std::string text = DailyLevelText(*level);
    if (out) {
        std::ofstream stream(*out, std::ios::binary | std::ios::trunc);
        stream << text;
        // Closing flushes what is still buffered, so a write that fails only now, as on a full
        // disk, shows in the check below.
        stream.close();
        if (!stream) {
            std::fprintf(stderr, "tollmere: %s cannot be written.\n", out->string().c_str());
            return 2;
        }
    }
    std::printf(
        "daily %s (%s): %s, difficulty %d; candidate %zu of at most %zu (seed %llu), proven by the bot in "
        "%zu plays; made and proven in %.2f s\n",
        dateText.c_str(), kWeekdays[Platform::WeekdayOf(*day)], level->plan.family, level->plan.difficulty,
        level->candidates, kMostDailyCandidates, static_cast<unsigned long long>(level->seed),
        level->botPlays, seconds);
    // Each skipped candidate's line brings its own newline; the text is empty when the first
    // candidate was proven.
    std::printf("%s", level->skipped.c_str());
    std::printf("level:\n%sproof:\n%s", text.c_str(), LevelSolutionText(level->solution).c_str());
    return 0;
}

}  // namespace Tollmere::App
