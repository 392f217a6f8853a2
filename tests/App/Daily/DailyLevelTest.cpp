/*
 * Tests how a calendar day becomes a level: the day fixes a family and a difficulty, candidates
 * are judged in turn until one is proven, and the result can be written out as text. One test
 * holds that text against a stored file, one walks through dates, and one passes in its own
 * judging callback to force refusals. Dates enter as text and go through Day, which turns them
 * into the integer the level maker takes.
 */
#include "App/Daily/DailyLevel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Platform/Services/CalendarDay.h"
#include "Support/ShippedContent.h"
#include "Support/SourcePaths.h"

namespace Tollmere::Testing {
namespace {

// A date that does not parse is recorded as a failure and becomes day 0, so the caller never reads
// an empty optional.
int Day(const char* text) {
    const std::optional<int> day = Platform::ParseCalendarDay(text);
    EXPECT_TRUE(day.has_value()) << text;
    return day.value_or(0);
}

// Binary mode keeps line ends as they are stored, which a byte comparison needs.
std::string FileText(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The golden file was written by the native build's `tollmere daily --date 2027-01-06 --out`;
// the web build and every device must make the same bytes. That Wednesday's first two
// candidates are not proven, so the file also pins which seeds are tried after them.
TEST(DailyLevelTest, TheSameDateMakesTheSameBytesAsTheGoldenFile) {
    std::string error;
    const std::optional<App::DailyLevel> level =
        App::MakeDailyLevel(ShippedContentOptions(), Day("2027-01-06"), error);
    ASSERT_TRUE(level) << error;
    // The accepted candidate is counted too: two refusals and one proof make 3.
    EXPECT_EQ(level->candidates, 3u);
    EXPECT_EQ(App::DailyLevelText(*level), FileText(TestFixturesDir() + "/daily/2027-01-06.json"));
    EXPECT_FALSE(level->solution.routes.empty());
}

TEST(DailyLevelTest, TheWeekdayPicksTheFamilyAndMondayIsTheEasiest) {
    struct Case {
        const char* date;
        const char* family;
        int difficulty;
    };
    // A week across a month's and a year's end, and a leap day.
    for (const Case& c : {Case{"2026-12-28", "stops-and-seats", 1}, Case{"2026-12-29", "rocks", 2},
                          Case{"2026-12-30", "fixed-traffic", 3}, Case{"2026-12-31", "crossing-wait", 4},
                          Case{"2027-01-01", "stop-order", 5}, Case{"2027-01-02", "gates", 6},
                          Case{"2027-01-03", "long-trains", 7}, Case{"2028-02-29", "rocks", 2}}) {
        // Difficulty climbs from 1 on Monday to 7 on Sunday. The leap day 2028-02-29 is a Tuesday,
        // so it gets the same plan as 2026-12-29.
        const App::DailyPlan plan = App::PlanOfDay(Day(c.date));
        EXPECT_STREQ(plan.family, c.family) << c.date;
        EXPECT_EQ(plan.difficulty, c.difficulty) << c.date;
    }
    for (const char* notADay : {"2027-02-29", "2027-13-01", "2027-04-31", "2027-1-01", "1969-12-31",
                                " 2027-01-01", "2027/01/01", ""}) {
        EXPECT_FALSE(Platform::ParseCalendarDay(notADay)) << notADay;
    }
    EXPECT_EQ(Platform::FormatCalendarDay(Day("2028-02-29")), "2028-02-29");
}

TEST(DailyLevelTest, ACandidateTheBotCannotProveIsSkippedForTheNextSeed) {
    const App::SessionOptions& base = ShippedContentOptions();
    const int monday = Day("2027-01-04");
    std::string error;
    const std::optional<App::DailyLevel> usual = App::MakeDailyLevel(base, monday, error);
    ASSERT_TRUE(usual) << error;
    // The rest of the test relies on this Monday needing one candidate only; otherwise refusing
    // the first would not lead to exactly 2.
    ASSERT_EQ(usual->candidates, 1u);

    std::size_t judged = 0;
    // Refuses the first candidate whatever it holds and passes later ones to the real judge.
    const App::CandidateProof failFirst = [&](const nlohmann::json& document, const std::string& file) {
        if (judged++ == 0) {
            App::CandidateVerdict refused;
            refused.rejection = App::Rejection::BotCannotWin;
            refused.detail = "no 3-star win";
            return refused;
        }
        return App::JudgeCandidate(base, document, file, {}, {.teaching = true});
    };
    const std::optional<App::DailyLevel> next = App::MakeDailyLevel(base, monday, error, failFirst);
    ASSERT_TRUE(next) << error;
    EXPECT_EQ(next->candidates, 2u);
    EXPECT_NE(next->seed, usual->seed);
    EXPECT_NE(App::DailyLevelText(*next), App::DailyLevelText(*usual));
    // The skipped text joins the candidate's number, a phrase for the rejection and the detail, so
    // the 3-star words come twice.
    EXPECT_NE(next->skipped.find("candidate 1: the bot finds no 3-star win: no 3-star win"),
              std::string::npos)
        << next->skipped;

    const App::CandidateProof failAll = [](const nlohmann::json&, const std::string&) {
        App::CandidateVerdict refused;
        refused.rejection = App::Rejection::BotCannotWin;
        return refused;
    };
    // The same string served the earlier calls, so it is emptied to be sure the message comes from
    // the next one.
    error.clear();
    EXPECT_FALSE(App::MakeDailyLevel(base, monday, error, failAll));
    EXPECT_NE(error.find("none of the 30 candidates of 2027-01-04"), std::string::npos) << error;
}

}  // namespace
}  // namespace Tollmere::Testing
