#include "App/StopSignals.h"

#include <csignal>

namespace Tollmere::App {

std::atomic<bool> StopSignals::_requested{false};
std::atomic<int> StopSignals::_signal{0};

void StopSignals::Handle(int signal) {
    _signal = signal;
    _requested = true;
}

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = Handle;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait (a sleep until the next frame, a read of the driver's input) returns
    // early, so the stop is seen at once.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

const char* StopSignals::Name() {
    switch (_signal.load()) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        default:
            return "";
    }
}

}  // namespace Tollmere::App
