/*
 * Checks date text that carries its offset from UTC, such as 2026-12-23 06:48:12 +01:00, and so
 * names the same instant wherever it is read. The tests change the zone between writing and
 * reading to show that the offset in the text decides. Text without an offset is still read, but
 * then the reader's zone decides.
 */
#include "Platform/Services/ZonedDateText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "Support/TimeZoneFixture.h"

namespace Tollmere::Platform {
namespace {

using ZonedDateTextTest = Testing::TimeZoneFixture;

TEST_F(ZonedDateTextTest, WritesLocalTimeWithItsOffsetAndReadsTheSameInstantInAnyZone) {
    struct Case {
        const char* zone;
        double epochSeconds;
        const char* text;
    };
    // The zone strings count westwards, against the sign in the text: -5:30 there is written as
    // +05:30. So 1719835200, which is 12:00 UTC, reads 17:30.
    const Case cases[] = {
        {kCentralEurope, 1'798'004'892, "2026-12-23 06:48:12 +01:00"},
        {kCentralEurope, 1'782'794'892, "2026-06-30 06:48:12 +02:00"},
        {"UTC0", 0, "1970-01-01 00:00:00 +00:00"},
        {"EST5EDT,M3.2.0,M11.1.0", 1'735'689'599, "2024-12-31 18:59:59 -05:00"},
        {"<+0530>-5:30", 1'719'835'200, "2024-07-01 17:30:00 +05:30"},
        {"<-0330>3:30", 1'719'835'200, "2024-07-01 08:30:00 -03:30"},
        {"UTC0", -1, "1969-12-31 23:59:59 +00:00"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.zone) + " " + each.text);
        UseZone(each.zone);
        EXPECT_EQ(FormatZonedDateTime(each.epochSeconds), each.text);
        // For the case of -1 this is -0.001, which has to round down to -1 and not to 0.
        EXPECT_EQ(FormatZonedDateTime(each.epochSeconds + 0.999), each.text) << "fractions are dropped";
        // Leaves another zone in force, which is why the outer loop sets its own zone in each
        // round.
        for (const char* reader : {kCentralEurope, "JST-9", "UTC0"}) {
            UseZone(reader);
            EXPECT_EQ(ParseZonedDateTime(each.text), each.epochSeconds) << "read in " << reader;
        }
    }
}

TEST_F(ZonedDateTextTest, TheRepeatedAutumnHourIsTwoDifferentInstants) {
    // Summer time ends at 03:00 local on the last Sunday of October: 02:30 happens twice.
    const std::optional<double> first = ParseZonedDateTime("2026-10-25 02:30:00 +02:00");
    const std::optional<double> second = ParseZonedDateTime("2026-10-25 02:30:00 +01:00");
    ASSERT_TRUE(first && second);
    // With +02:00 the text means 00:30 UTC, with +01:00 it means 01:30 UTC.
    EXPECT_EQ(*second - *first, 3600.0);
    EXPECT_EQ(FormatZonedDateTime(*first), "2026-10-25 02:30:00 +02:00");
    EXPECT_EQ(FormatZonedDateTime(*second), "2026-10-25 02:30:00 +01:00");
}

TEST_F(ZonedDateTextTest, ReadsTheOlderFormWithoutOffsetAsLocalTime) {
    // The fixture starts in a zone two hours ahead in July, so 14:00 is 12:00 UTC. Under UTC0 the
    // same text lies 7200 seconds later.
    EXPECT_EQ(ParseZonedDateTime("2024-07-01 14:00:00"), 1'719'835'200);
    UseZone("UTC0");
    EXPECT_EQ(ParseZonedDateTime("2024-07-01 14:00:00"), 1'719'842'400);
}

TEST_F(ZonedDateTextTest, RefusesAnythingButAnExactDateTimeAndOffset) {
    // The offset needs one space, a sign, two digits, a colon and two digits, with hours up to 23
    // and minutes up to 59. The date is checked against the calendar too: 2026 has no 29 February.
    const char* refused[] = {
        "",
        "2026-12-23 06:48:12 +01",
        "2026-12-23 06:48:12 01:00",
        "2026-12-23 06:48:12 +0100",
        "2026-12-23 06:48:12 *01:00",
        "2026-12-23 06:48:12  +01:00",
        "2026-12-23 06:48:12 +01:00 ",
        "2026-12-23T06:48:12 +01:00",
        "2026-13-23 06:48:12 +01:00",
        "2026-02-29 06:48:12 +01:00",
        "2026-04-31 06:48:12 +01:00",
        "2026-12-00 06:48:12 +01:00",
        "2026-12-23 24:00:00 +01:00",
        "2026-12-23 06:60:12 +01:00",
        "2026-12-23 06:48:60 +01:00",
        "2026-12-23 06:48:12 +24:00",
        "2026-12-23 06:48:12 +01:60",
        "2024-03-31 02:30:00",  // skipped locally when summer time starts, and no offset to say which
        "not a date and time at all",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(ParseZonedDateTime(text).has_value()) << '"' << text << '"';
    }
    EXPECT_EQ(ParseZonedDateTime("2024-02-29 00:00:00 +00:00"), 1'709'164'800) << "a leap day is a day";
    // 02:30 less one hour is 01:30 UTC, whether or not local clocks showed 02:30 that day.
    EXPECT_EQ(ParseZonedDateTime("2024-03-31 02:30:00 +01:00"), 1'711'848'600)
        << "with its offset, even a locally skipped time names an instant";
}

}  // namespace
}  // namespace Tollmere::Platform
