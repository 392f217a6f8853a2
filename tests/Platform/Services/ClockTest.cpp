/*
 * Checks that the system clock counts seconds from the epoch, by comparing it with std::time
 * within two seconds.
 */
#include "Platform/Services/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace Tollmere::Platform {
namespace {

TEST(ClockTest, SystemClockCountsSecondsSinceTheEpoch) {
    const double now = SystemClock().Now();
    EXPECT_NEAR(now, static_cast<double>(std::time(nullptr)), 2.0);
}

}  // namespace
}  // namespace Tollmere::Platform
