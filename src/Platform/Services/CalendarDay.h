#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tollmere::Platform {

// A day of the calendar as a count of days since 1970-01-01, so that "the next day" and "two
// days apart" are plain arithmetic across months, years and daylight-saving changes.

// The player's own calendar day (the TZ environment variable, else the system's zone) at a
// wall-clock time; empty when the time has no date (not finite, beyond the calendar).
std::optional<int> LocalCalendarDay(double epochSeconds);

// 0 Monday ... 6 Sunday.
int WeekdayOf(int day);

// "2027-01-01".
std::string FormatCalendarDay(int day);

// Exactly "yyyy-MM-dd" with a real calendar day from year 1970 to 9999; empty otherwise.
std::optional<int> ParseCalendarDay(std::string_view text);

}  // namespace Tollmere::Platform
