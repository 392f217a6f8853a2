#pragma once

#include <functional>
#include <string>

namespace Tollmere::Platform {

// A programmer error: a broken invariant inside the program, never bad outside data (that is
// refused with a log line). The default handler prints and aborts; tests may install their own.
using AssertHandler = std::function<void(const char* file, int line, const std::string& message)>;
void SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* file, int line, const std::string& message);

}  // namespace Tollmere::Platform

#define TOLLMERE_ASSERT(condition, message)                                    \
    do {                                                                       \
        if (!(condition)) {                                                    \
            ::Tollmere::Platform::AssertFailed(__FILE__, __LINE__, (message)); \
        }                                                                      \
    } while (false)
