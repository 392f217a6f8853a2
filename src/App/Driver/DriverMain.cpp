#include "App/Driver/DriverMain.h"

#include <atomic>
#include <csignal>

#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/Driver.h"
#include "App/Driver/GameFeatures.h"
#include "App/Driver/LineReader.h"
#include "App/Driver/SignalRecorder.h"
#include "App/Replay/InputRecording.h"
#include "App/StopSignals.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Services/DateText.h"

namespace Tollmere::App {

namespace {

// SIGTERM and SIGINT stay blocked except while waiting for input (see LineReader), so the game
// quits between commands, properly. Returns the mask to wait under.
sigset_t InstallStopHandlers() {
    StopSignals::Install();
    // A reader that went away shows as a failed write, not as a kill in the middle of a frame.
    std::signal(SIGPIPE, SIG_IGN);

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigset_t waitMask;
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);
    return waitMask;
}

bool WriteLine(std::FILE* output, std::string_view line) {
    return std::fwrite(line.data(), 1, line.size(), output) == line.size() &&
           std::fputc('\n', output) != EOF && std::fflush(output) == 0;
}

}  // namespace

int RunDriver(SessionOptions options, const std::string& clockText, int input, std::FILE* output) {
    const std::optional<double> start = Platform::ParseDateTime(clockText);
    if (!start) {
        std::fprintf(
            stderr,
            "The clock \"%s\" is not a local date and time written yyyy-MM-dd HH:mm:ss; give one such as "
            "--clock \"%s\".\n",
            clockText.c_str(), kDriverDefaultClock);
        return 2;
    }
    options.manualClockStart = *start;
    options.recordHaptics = true;
    options.recordSdk = true;
    options.echoLog = false;
    const sigset_t waitMask = InstallStopHandlers();

    // Before the session, so the raises of scene 0's build are recorded too.
    SignalRecorder signals;
    options.raiseTap = signals.Tap();
    GameSession session(std::move(options));
    DriverRegistry registry;
    RegisterBuiltInCommands(registry);
    RegisterGameFeatures(registry);
    Driver driver(session, signals, registry);

    bool writing = WriteLine(output, Driver::kReadyLine);
    LineReader reader(input, StopSignals::Flag(), waitMask);
    std::string line;
    bool stoppedByRecording = false;
    while (writing && !driver.HasQuit()) {
        const LineReader::Result result = reader.Next(line);
        if (result == LineReader::Result::End) {
            break;
        }
        std::optional<std::string> answer;
        if (result == LineReader::Result::TooLong) {
            answer = Driver::Refusal("The line is longer than 4 MiB and was skipped; send shorter commands.")
                         .dump();
        } else if (!Platform::IsUtf8(line)) {
            // Refused where it comes in: a recording keeps only texts it can write as JSON.
            answer =
                Driver::Refusal("The line is not UTF-8 text, so it was not run; send JSON as UTF-8.").dump();
        } else {
            if (session.Options().recorder && !session.Options().recorder->DriverLine(line)) {
                // The recording is as large as a replay reads: the run ends before this line, so
                // the recording holds all of it.
                WriteLine(output, Driver::Refusal(session.Options().recorder->FullSentence()).dump());
                stoppedByRecording = true;
                break;
            }
            answer = driver.HandleLine(line);
        }
        if (answer) {
            writing = WriteLine(output, *answer);
        }
    }
    driver.Quit();
    if (std::string error; !session.FinishRecording(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (stoppedByRecording) {
        std::fprintf(stderr, "%s\n", session.Options().recorder->FullSentence().c_str());
        return 1;
    }
    return driver.Failed() ? 1 : 0;
}

}  // namespace Tollmere::App
