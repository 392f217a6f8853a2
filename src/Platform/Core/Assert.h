#pragma once

#include <functional>
#include <string>

namespace Tollmere::Platform {

// A programmer error: a broken invariant inside the program, never bad outside data (that is
// refused with a log line). The default handler prints and aborts. Tests install one that
// records a test failure and returns: nothing is thrown, so a failed check inside a destructor,
// a routine or any other noexcept path fails the test instead of terminating the program.
using AssertHandler = std::function<void(const char* file, int line, const std::string& message)>;
void SetAssertHandler(AssertHandler handler);
// Reports through the handler; returns only when an installed handler returns.
void AssertFailed(const char* file, int line, const std::string& message);
// Reports, then stops the program whatever the handler does: for states nothing can go on from.
[[noreturn]] void AssertFailedFatally(const char* file, int line, const std::string& message);

}  // namespace Tollmere::Platform

// An expression: true when the condition holds; else the failure is reported and it is false,
// so that the caller refuses the call and leaves everything as it was:
//     if (!TOLLMERE_CHECK(target != nullptr, "a handler needs a target")) { return; }
#define TOLLMERE_CHECK(condition, message) \
    ((condition) ? true : (::Tollmere::Platform::AssertFailed(__FILE__, __LINE__, (message)), false))

// A state the program cannot go on from (no engine at all, a missing service).
#define TOLLMERE_ASSERT(condition, message)                                             \
    do {                                                                                \
        if (!(condition)) {                                                             \
            ::Tollmere::Platform::AssertFailedFatally(__FILE__, __LINE__, (message));   \
        }                                                                               \
    } while (false)
