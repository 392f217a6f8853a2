/*
 * Converts between epoch seconds and a fixed date-time text in the machine's local time zone, so
 * the same text can mean different seconds elsewhere. Formatting drops the fraction and gives an
 * empty string on failure. Parsing checks the shape first, then lets mktime judge whether the date
 * exists.
 */
#include "Platform/Services/DateText.h"

#include <array>
#include <cmath>
#include <ctime>
#include <limits>

namespace Tollmere::Platform {
namespace {

// A d stands for one digit; other characters must match exactly.
constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";

bool HasShape(std::string_view text) {
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t index = 0; index < kShape.size(); ++index) {
        const bool isDigit = text[index] >= '0' && text[index] <= '9';
        if (kShape[index] == 'd' ? !isDigit : text[index] != kShape[index]) {
            return false;
        }
    }
    return true;
}

// Needs HasShape to have passed, as it checks neither bounds nor digits. "2024" builds up as 2,
// 20, 202, 2024.
int Number(std::string_view text, std::size_t start, std::size_t length) {
    int value = 0;
    for (std::size_t index = start; index < start + length; ++index) {
        value = value * 10 + (text[index] - '0');
    }
    return value;
}

}  // namespace

std::string FormatDateTime(double epochSeconds) {
    // Floor rounds towards the past, so -0.5 becomes -1 rather than 0.
    const double whole = std::floor(epochSeconds);
    // Converting a double outside time_t's range is undefined, so this comes before the cast. The
    // upper test includes equality because a 64-bit maximum rounds up to 2^63 as a double.
    if (!std::isfinite(whole) || whole < static_cast<double>(std::numeric_limits<std::time_t>::min()) ||
        whole >= static_cast<double>(std::numeric_limits<std::time_t>::max())) {
        return {};
    }
    const auto seconds = static_cast<std::time_t>(whole);
    std::tm local{};
    std::array<char, 64> text{};
    if (localtime_r(&seconds, &local) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local) == 0) {
        return {};
    }
    return text.data();
}

std::optional<double> ParseDateTime(std::string_view text) {
    if (!HasShape(text)) {
        return std::nullopt;
    }
    std::tm fields{};
    // tm counts years from 1900 and months from 0, so 2024-03 is stored as 124 and 2.
    fields.tm_year = Number(text, 0, 4) - 1900;
    fields.tm_mon = Number(text, 5, 2) - 1;
    fields.tm_mday = Number(text, 8, 2);
    fields.tm_hour = Number(text, 11, 2);
    fields.tm_min = Number(text, 14, 2);
    fields.tm_sec = Number(text, 17, 2);
    // A negative value makes mktime work out whether daylight saving applies.
    fields.tm_isdst = -1;
    // mktime rewrites its argument, so the original fields are kept for comparison.
    std::tm normalised = fields;
    const std::time_t seconds = std::mktime(&normalised);
    // mktime carries out-of-range fields over (April 31st becomes May 1st, 25:00 the next day), and
    // moves a time skipped by daylight saving; any field that changed means the text named no
    // real local time.
    const bool unchanged = normalised.tm_year == fields.tm_year && normalised.tm_mon == fields.tm_mon &&
                           normalised.tm_mday == fields.tm_mday && normalised.tm_hour == fields.tm_hour &&
                           normalised.tm_min == fields.tm_min && normalised.tm_sec == fields.tm_sec;
    if (!unchanged) {
        return std::nullopt;
    }
    return static_cast<double>(seconds);
}

}  // namespace Tollmere::Platform
