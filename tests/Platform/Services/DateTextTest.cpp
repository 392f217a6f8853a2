/*
 * Checks the conversion between epoch seconds and local date text, in both directions. The result
 * depends on the time zone of the process, which the tests set through the fixture. Formatting
 * gives text even for a number that has no date, while parsing answers with an empty optional for
 * text that is not an exact, existing local time.
 */
#include "Platform/Services/DateText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "Support/TimeZoneFixture.h"

namespace Tollmere::Platform {
namespace {

using DateTextTest = Testing::TimeZoneFixture;

TEST_F(DateTextTest, FormatsAndParsesLocalTimeInTheZoneInForce) {
    struct Case {
        const char* zone;
        double epochSeconds;
        const char* text;
    };
    // In these zone strings a positive number lies west of Greenwich, so JST-9 is nine hours
    // ahead: 1719835200 is 12:00 UTC and reads 21:00 there.
    const Case cases[] = {
        {"UTC0", 0, "1970-01-01 00:00:00"},
        {kCentralEurope, 0, "1970-01-01 01:00:00"},
        {kCentralEurope, 1719835200, "2024-07-01 14:00:00"},  // summer time, two hours ahead
        {kCentralEurope, 1709164800, "2024-02-29 01:00:00"},  // a leap day
        {"JST-9", 1719835200, "2024-07-01 21:00:00"},
        {"EST5EDT,M3.2.0,M11.1.0", 1735689599, "2024-12-31 18:59:59"},
        {"UTC0", -1, "1969-12-31 23:59:59"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.zone) + " " + each.text);
        UseZone(each.zone);
        EXPECT_EQ(FormatDateTime(each.epochSeconds), each.text);
        EXPECT_EQ(ParseDateTime(each.text), each.epochSeconds);
    }
}

TEST_F(DateTextTest, DropsTheFractionOfASecondDownwards) {
    UseZone("UTC0");
    EXPECT_EQ(FormatDateTime(59.999), "1970-01-01 00:00:59");
    // Rounding towards zero would give 00:00:00 of the next day; rounding down gives second -1.
    EXPECT_EQ(FormatDateTime(-0.25), "1969-12-31 23:59:59");
}

TEST_F(DateTextTest, RefusesAnythingButAnExactRealLocalTime) {
    const char* refused[] = {
        "",
        "2024-07-01",
        "2024-07-01 14:00",
        "2024-07-01 14:00:00x",
        "2024-07-01 14:00:00 ",
        " 2024-07-01 14:00:00",
        "2024-07-01T14:00:00",
        "2024-7-01 14:00:00",
        "2024-07-01 4:00:00",
        "+024-07-01 14:00:00",
        "2024-07-01 14:0a:00",
        "2024-13-01 00:00:00",
        "2024-00-10 00:00:00",
        "2024-07-00 00:00:00",
        "2024-04-31 00:00:00",
        "2023-02-29 00:00:00",
        "2024-07-01 24:00:00",
        "2024-07-01 25:00:00",
        "2024-07-01 12:60:00",
        "2024-07-01 12:00:60",
        "2024-03-31 02:30:00",  // skipped when summer time starts
        "not a date at all!!",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(ParseDateTime(text).has_value()) << '"' << text << '"';
    }
    // The length of 20 takes in the zero byte after the 19 characters, which a plain C string
    // would hide from the parser.
    EXPECT_FALSE(ParseDateTime(std::string_view("2024-07-01 14:00:00\0", 20)).has_value());
}

TEST_F(DateTextTest, EveryFormattedTimeReadsBack) {
    // Steps through a whole year in a zone with daylight saving, landing on every hour of the day
    // and on both changes. The hour repeated in October reads back as one of its two moments,
    // which formats the same.
    const double start = 1704067200;  // 2024-01-01 00:00:00 UTC
    // A step is 59 seconds short of an hour, so no clock hour is jumped over; 366 days because
    // 2024 is a leap year.
    for (double time = start; time < start + 366 * 86400.0; time += 3541) {
        const std::string text = FormatDateTime(time);
        const std::optional<double> parsed = ParseDateTime(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        ASSERT_EQ(FormatDateTime(*parsed), text);
        // Only the repeated hour may come back as another moment, and then exactly one hour off.
        if (*parsed != time) {
            ASSERT_EQ(std::abs(*parsed - time), 3600) << text;
        }
    }
}

TEST_F(DateTextTest, ATimeWithNoDateFormatsAsTextThatDoesNotParse) {
    // The last value is finite but far beyond the years a calendar conversion can hold.
    for (double time :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e30}) {
        const std::string text = FormatDateTime(time);
        EXPECT_FALSE(ParseDateTime(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace Tollmere::Platform
