/*
 * Sends failed checks to the installed handler, or prints and aborts when there is none; the fatal
 * path aborts even after a handler returns.
 */
#include "Platform/Core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Tollmere::Platform {

namespace {
AssertHandler& Handler() {
    // A local static is built on first use, so a check made during another file's static
    // initialisation still finds it.
    static AssertHandler handler;
    return handler;
}

void PrintFailure(const char* file, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, message.c_str());
}
}  // namespace

void SetAssertHandler(AssertHandler handler) {
    Handler() = std::move(handler);
}

void AssertFailed(const char* file, int line, const std::string& message) {
    if (Handler()) {
        Handler()(file, line, message);
        return;
    }
    PrintFailure(file, line, message);
    std::abort();
}

void AssertFailedFatally(const char* file, int line, const std::string& message) {
    if (Handler()) {
        Handler()(file, line, message);
    }
    PrintFailure(file, line, message);
    std::abort();
}

}  // namespace Tollmere::Platform
