/*
 * Copies TZ before overwriting it, since the pointer from getenv may not survive setenv, and keeps
 * an unset variable apart from an empty one so TearDown restores either.
 */
#include "Support/TimeZoneFixture.h"

#include <cstdlib>
#include <ctime>

namespace Tollmere::Testing {

void TimeZoneFixture::SetUp() {
    const char* previous = std::getenv("TZ");
    _previous = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    UseZone(kCentralEurope);
}

void TimeZoneFixture::TearDown() {
    if (_previous) {
        setenv("TZ", _previous->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

void TimeZoneFixture::UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

}  // namespace Tollmere::Testing
