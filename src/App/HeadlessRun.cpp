#include "App/HeadlessRun.h"

#include <time.h>

#include <cstdio>

#include "App/StopSignals.h"
#include "App/Window/LevelJump.h"

namespace Tollmere::App {

namespace {

constexpr long kNanosecondsPerFrame = 1'000'000'000L / 60;

timespec Later(timespec time, long nanoseconds) {
    time.tv_nsec += nanoseconds;
    while (time.tv_nsec >= 1'000'000'000L) {
        time.tv_nsec -= 1'000'000'000L;
        ++time.tv_sec;
    }
    return time;
}

}  // namespace

int RunHeadless(SessionOptions options, const HeadlessOptions& headless) {
    options.logToDataDirectory = true;
    options.warningsToStderr = true;
    GameSession session(std::move(options));
    std::optional<LevelJump> jump;
    if (headless.level) {
        jump.emplace(*headless.level);
    }
    const auto frame = [&] {
        if (jump) {
            jump->Update(session);
        }
        session.RunFrames(1);
    };
    if (headless.frames) {
        std::uint64_t run = 0;
        for (; run < *headless.frames && !StopSignals::Requested(); ++run) {
            frame();
        }
        if (run < *headless.frames) {
            std::fprintf(stderr, "Stopped by %s after %llu of %llu frames.\n", StopSignals::Name(),
                         static_cast<unsigned long long>(run),
                         static_cast<unsigned long long>(*headless.frames));
            session.Quit();
            return StopSignals::kStoppedExitCode;
        }
    } else {
        // Paced on the monotonic clock against a fixed schedule, so frames do not drift; a stop
        // signal cuts the sleep short.
        timespec due{};
        clock_gettime(CLOCK_MONOTONIC, &due);
        while (!StopSignals::Requested() && !session.GetEngine().HasQuit()) {
            frame();
            due = Later(due, kNanosecondsPerFrame);
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            // Far behind (a stopped process, a slow frame): start the schedule again from now
            // rather than racing to catch up.
            if (now.tv_sec > due.tv_sec + 1) {
                due = now;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
        }
    }
    session.Quit();
    return 0;
}

}  // namespace Tollmere::App
