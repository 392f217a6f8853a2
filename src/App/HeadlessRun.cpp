#include "App/HeadlessRun.h"

#include <atomic>
#include <csignal>

namespace Tollmere::App {

namespace {
std::atomic<bool> g_stopRequested{false};
void RequestStop(int) {
    g_stopRequested = true;
}
}  // namespace

int RunHeadless(SessionOptions options, std::uint64_t frames) {
    options.echoLog = true;
    GameSession session(std::move(options));
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    for (std::uint64_t i = 0; i < frames && !g_stopRequested; ++i) {
        session.RunFrames(1);
    }
    session.Quit();
    return 0;
}

}  // namespace Tollmere::App
