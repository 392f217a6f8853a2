#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tollmere::Platform {

// The text form of a date-time is "yyyy-MM-dd HH:mm:ss" in the local time zone (the TZ
// environment variable, else the system's). Saved times use it, so a player who travels reads
// their own clock; the difference of two parsed times is plain subtraction in seconds.

// The fraction of a second is dropped (rounded down, also before 1970). A value with no date
// (not finite, beyond the calendar) gives empty text, which reads back as "no time".
std::string FormatDateTime(double epochSeconds);

// Empty for anything but exactly that form with fields in range: no spaces around it, two digits
// for every field but the year, a real calendar day, hours 00-23, minutes and seconds 00-59. A
// local time skipped by a daylight-saving change is refused too. Callers treat empty as "no time".
// A time that occurs twice (the hour repeated when daylight saving ends) reads as either one.
std::optional<double> ParseDateTime(std::string_view text);

}  // namespace Tollmere::Platform
