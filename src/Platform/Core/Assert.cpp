#include "Platform/Core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Tollmere::Platform {

namespace {
AssertHandler& Handler() {
    static AssertHandler handler;
    return handler;
}
}  // namespace

void SetAssertHandler(AssertHandler handler) {
    Handler() = std::move(handler);
}

void AssertFailed(const char* file, int line, const std::string& message) {
    if (Handler()) {
        Handler()(file, line, message);
        // A replaced handler that returns must not let the broken state run on.
        throw std::logic_error(message);
    }
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, message.c_str());
    std::abort();
}

}  // namespace Tollmere::Platform
