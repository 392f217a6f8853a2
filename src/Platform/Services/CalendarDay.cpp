/*
 * Converts between wall-clock seconds, a count of days and yyyy-MM-dd text. The day count is the
 * common form: DaysFromCivil and CivilFromDays undo each other on real dates, and reading,
 * formatting and parsing go through them, while WeekdayOf works on the count alone. Only
 * LocalCalendarDay depends on the time zone; the rest is plain integer arithmetic.
 */
#include "Platform/Services/CalendarDay.h"

#include <fmt/format.h>
#include <cmath>
#include <ctime>
#include <limits>

namespace Tollmere::Platform {

namespace {

struct CivilDate {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to 31
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the well-known era method:
// 400-year eras of 146097 days, years counted from March so the leap day comes last).
int DaysFromCivil(CivilDate date) {
    // January and February belong to the year before: 2024-02-29 becomes day 365, counted from 0,
    // of year 2023 and gives 19782.
    const int year = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates toward zero, so negative years are shifted to round down: year -1 gives
    // era -1 and yearOfEra 399.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(int days) {
    const int shifted = days + 719468;
    const int era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const int dayOfEra = shifted - era * 146097;
    // Leap days are taken out before dividing: day 1460 ends the fourth year, and (1460 - 1) / 365
    // is 3, not 4.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthFromMarch = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const int month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> LocalCalendarDay(double epochSeconds) {
    const double whole = std::floor(epochSeconds);
    // Checked before the cast, which is undefined for a value time_t cannot hold. The upper test
    // is >= because a 64-bit maximum rounds up to 2^63 as a double.
    if (!std::isfinite(whole) || whole < static_cast<double>(std::numeric_limits<std::time_t>::min()) ||
        whole >= static_cast<double>(std::numeric_limits<std::time_t>::max())) {
        return std::nullopt;
    }
    const auto seconds = static_cast<std::time_t>(whole);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr || local.tm_year > 9999 - 1900 || local.tm_year < -9999) {
        return std::nullopt;
    }
    return DaysFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

int WeekdayOf(int day) {
    // 1970-01-01 was a Thursday.
    const int fromMonday = (day + 3) % 7;
    // The remainder keeps the sign of a day before 1970: day -4 gives -1, then 6, a Sunday.
    return fromMonday < 0 ? fromMonday + 7 : fromMonday;
}

std::string FormatCalendarDay(int day) {
    const CivilDate date = CivilFromDays(day);
    return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

std::optional<int> ParseCalendarDay(std::string_view text) {
    // The length is tested first, so the fixed positions read below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    for (const std::size_t at : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (!IsDigit(text[at])) {
            return std::nullopt;
        }
    }
    const auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
    if (date.year < 1970 || date.month < 1 || date.month > 12 || date.day < 1) {
        return std::nullopt;
    }
    const int day = DaysFromCivil(date);
    // A day past the month's end comes back as another date.
    const CivilDate back = CivilFromDays(day);
    // For example, 2023-02-29 gives 19417, which comes back as 2023-03-01 and is refused.
    if (back.year != date.year || back.month != date.month || back.day != date.day) {
        return std::nullopt;
    }
    return day;
}

}  // namespace Tollmere::Platform
