#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tollmere::Platform {

// A date-time that names one instant: the local date and time in the zone in force, to the
// second, followed by that zone's offset from UTC, "yyyy-MM-dd HH:mm:ss +hh:mm". Local text
// alone is ambiguous across a daylight-saving change (an autumn hour happens twice) and shifts
// with it; the offset makes the difference of two such texts the true seconds between them.

// The fraction of a second is dropped (rounded down). A value with no date gives empty text.
std::string FormatZonedDateTime(double epochSeconds);

// Reads the form above as its exact instant, whatever zone is in force now. Text in the plain
// local form "yyyy-MM-dd HH:mm:ss" (no offset) is read as local time in the zone in force, as
// ParseDateTime does. Empty for anything else, including a date that is not in the calendar and
// an offset beyond 23:59.
std::optional<double> ParseZonedDateTime(std::string_view text);

}  // namespace Tollmere::Platform
