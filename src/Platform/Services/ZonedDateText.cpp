/*
 * Writes and reads date-times that carry their offset from UTC, such as "2025-01-31 18:04:05
 * +01:00". Formatting adds the offset to FormatDateTime's text. Parsing goes by length: 19
 * characters are read as local time by ParseDateTime, and anything else must match the longer
 * shape and is computed from its digits, without the machine's time zone.
 */
#include "Platform/Services/ZonedDateText.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "Platform/Services/DateText.h"

namespace Tollmere::Platform {
namespace {

// Here d stands for a digit and s for a sign; other characters match themselves.
constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd sdd:dd";
constexpr std::size_t kLocalLength = 19;  // "yyyy-MM-dd HH:mm:ss"

bool HasShape(std::string_view text) {
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t index = 0; index < kShape.size(); ++index) {
        const char c = text[index];
        switch (kShape[index]) {
            case 'd':
                if (c < '0' || c > '9') {
                    return false;
                }
                break;
            case 's':
                if (c != '+' && c != '-') {
                    return false;
                }
                break;
            default:
                if (c != kShape[index]) {
                    return false;
                }
        }
    }
    return true;
}

// Checks nothing itself, so HasShape must have accepted the text first.
int Number(std::string_view text, std::size_t start, std::size_t length) {
    int value = 0;
    for (std::size_t index = start; index < start + length; ++index) {
        value = value * 10 + (text[index] - '0');
    }
    return value;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given proleptic Gregorian date (negative before it).
long long DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last. For 1970-01-01 this gives year
    // 1969, era 4, day 135080 of the era, and 584388 + 135080 - 719468 = 0.
    const int shifted = month <= 2 ? year - 1 : year;
    // Rounds down for negative years too: January of year 0 has shifted -1 and era -1.
    const int era = (shifted >= 0 ? shifted : shifted - 399) / 400;
    const int yearOfEra = shifted - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

}  // namespace

std::string FormatZonedDateTime(double epochSeconds) {
    const std::string local = FormatDateTime(epochSeconds);
    if (local.empty()) {
        return {};
    }
    // Floor matches the second FormatDateTime shows; a plain cast would turn -0.5 into 0 instead
    // of -1.
    const auto seconds = static_cast<std::time_t>(std::floor(epochSeconds));
    std::tm fields{};
    if (localtime_r(&seconds, &fields) == nullptr) {
        return {};
    }
    const long offsetMinutes = fields.tm_gmtoff / 60;
    // The sign is written separately, because -30 minutes has 0 whole hours and would lose it.
    const long magnitude = std::labs(offsetMinutes);
    return fmt::format("{} {}{:02}:{:02}", local, offsetMinutes < 0 ? '-' : '+', magnitude / 60,
                       magnitude % 60);
}

std::optional<double> ParseZonedDateTime(std::string_view text) {
    if (text.size() == kLocalLength) {
        return ParseDateTime(text);
    }
    if (!HasShape(text)) {
        return std::nullopt;
    }
    const int year = Number(text, 0, 4);
    const int month = Number(text, 5, 2);
    const int day = Number(text, 8, 2);
    const int hour = Number(text, 11, 2);
    const int minute = Number(text, 14, 2);
    const int second = Number(text, 17, 2);
    const int offsetHours = Number(text, 21, 2);
    const int offsetMinutes = Number(text, 24, 2);
    // The month is tested before DaysInMonth uses it as a table index.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59 || offsetHours > 23 || offsetMinutes > 59) {
        return std::nullopt;
    }
    const int offsetSign = text[20] == '-' ? -1 : 1;
    const long long localSeconds =
        DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    const long long offset = offsetSign * (offsetHours * 3600LL + offsetMinutes * 60LL);
    // Local time is UTC plus the offset, so the offset is taken away: 1970-01-01 01:00:00 +01:00
    // gives 3600 - 3600 = 0.
    return static_cast<double>(localSeconds - offset);
}

}  // namespace Tollmere::Platform
