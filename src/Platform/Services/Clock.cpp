/*
 * Converts the system clock's time since its epoch to seconds, keeping the fraction.
 */
#include "Platform/Services/Clock.h"

#include <chrono>

namespace Tollmere::Platform {

double SystemClock::Now() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

}  // namespace Tollmere::Platform
