#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "App/Driver/DriverContext.h"
#include "App/Driver/DriverRegistry.h"

namespace Tollmere::App {

// Turns command lines into answer lines for one game session. Every line gets exactly one
// answer, success or refusal; nothing a line holds can stop the driver except "quit".
class Driver {
public:
    // From here on the recorder's events carry the session's frames.
    Driver(GameSession& session, SignalRecorder& signals, const DriverRegistry& registry);

    static constexpr std::string_view kReadyLine = R"({"ok":true,"ready":true})";

    // The answer line (without newline); empty for a blank line, which is skipped.
    std::optional<std::string> HandleLine(std::string_view line);
    // The answer as JSON, for a line already parsed.
    Json HandleCommand(const Json& command);

    // After "quit", or after a frame failed: no further line is read.
    bool HasQuit() const { return _context.quitRequested || _failed; }
    // An exception left a frame part-way: the session ended with an error answer, and the
    // driver's process exits non-zero.
    bool Failed() const { return _failed; }
    // Ends the run as "quit" does; for the end of input. Does nothing after a quit.
    void Quit();

    static Json Refusal(std::string_view sentence);

private:
    Json Dispatch(const Json& command);
    Json Failure(std::string_view what);

    DriverContext _context;
    const DriverRegistry& _registry;
    bool _failed = false;
};

}  // namespace Tollmere::App
