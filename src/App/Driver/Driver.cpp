/*
 * Takes a command line through to its answer line: HandleLine trims and parses it, HandleCommand
 * guards the run, and Dispatch finds the handler in the registry and wraps its fields. Handlers
 * refuse by throwing CommandError, which becomes an answer here, as do other exceptions. Once a
 * quit was requested or a frame broke off, commands are refused and Quit does nothing.
 */
#include "App/Driver/Driver.h"

#include <fmt/format.h>

#include "App/Driver/SignalRecorder.h"
#include "App/GameSession.h"
#include "Platform/Json/JsonReader.h"

namespace Tollmere::App {

namespace {

// The result is a view into the given text. For "  a\r\n" both first and last are 2, so one
// character is kept.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Indent -1 puts the whole answer on one line, and line breaks inside strings come out escaped, so
// one answer stays one line.
std::string Dump(const Json& value) {
    // Replace, not throw: texts that come from the game need not be valid UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// The session, the recorder and the registry are held by reference, so they must outlive the
// driver.
Driver::Driver(GameSession& session, SignalRecorder& signals, const DriverRegistry& registry)
    : _context{session, signals}, _registry(registry) {
    signals.StampFramesFrom(session.GetEngine());
}

Json Driver::Refusal(std::string_view sentence) {
    Json answer = Json::object();
    answer["ok"] = false;
    answer["error"] = sentence;
    return answer;
}

std::optional<std::string> Driver::HandleLine(std::string_view line) {
    line = Trim(line);
    if (line.empty()) {
        return std::nullopt;
    }
    Json command;
    Platform::JsonProblem problem;
    if (!Platform::ReadJson(line, command, problem)) {
        return Dump(
            Refusal(fmt::format("The line is not valid JSON ({}); send one JSON object per line, such as "
                                "{{\"cmd\":\"step\",\"frames\":1}}.",
                                problem.ToString())));
    }
    return Dump(HandleCommand(command));
}

Json Driver::HandleCommand(const Json& command) {
    if (HasQuit()) {
        return Refusal("The game has quit; start a new driver to go on.");
    }
    // CommandError is itself a std::exception, so it is caught first; in the other order a plain
    // refusal would be reported as a failure inside the game.
    try {
        return Dispatch(command);
    } catch (const CommandError& error) {
        return Refusal(error.what());
    } catch (const std::exception& error) {
        return Failure(error.what());
    } catch (...) {
        return Failure("an exception that is not a std::exception");
    }
}

// A fault below the driver. Between frames the game is still whole and the driver goes on; an
// exception out of a frame left the rest of that frame unrun, so the session ends.
Json Driver::Failure(std::string_view what) {
    if (!_context.session.GetEngine().FrameWasInterrupted()) {
        return Refusal(fmt::format("The command failed inside the game ({}); see the log for details.", what));
    }
    _failed = true;
    Json answer = Refusal(fmt::format("A frame stopped part-way on an exception ({}); the rest of that frame "
                                      "never ran, so the game cannot go on and the driver ends.",
                                      what));
    answer["fatal"] = true;
    return answer;
}

Json Driver::Dispatch(const Json& command) {
    if (!command.is_object()) {
        throw CommandError("A command is a JSON object with a \"cmd\" field, such as {\"cmd\":\"state\"}.");
    }
    const auto name = command.find("cmd");
    if (name == command.end() || !name->is_string()) {
        throw CommandError("The command has no \"cmd\" string; add one, such as \"cmd\":\"state\".");
    }
    // Refers into the command, which the caller keeps alive until the handler has returned.
    const std::string& commandName = name->get_ref<const std::string&>();
    const DriverRegistry::CommandHandler* handler = _registry.FindCommand(commandName);
    if (handler == nullptr) {
        throw CommandError(fmt::format("There is no command \"{}\"; the commands are {}.",
                                       Platform::TextExcerpt(commandName),
                                       fmt::join(_registry.CommandNames(), ", ")));
    }
    const Request request(command, commandName);
    Json fields = (*handler)(request, _context);
    // "ok" goes in first because the object keeps insertion order. A handler that returns
    // something other than an object, such as null, gets the bare "ok" answer.
    Json answer = Json::object();
    answer["ok"] = true;
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) {
            answer[key] = std::move(value);
        }
    }
    return answer;
}

void Driver::Quit() {
    // A failed session is not quit as the game quits: its quit hooks and its save would run on
    // a half-run frame's state.
    if (HasQuit()) {
        return;
    }
    // Set before the session quits, so a second call returns at once, even if the first ended in
    // an exception.
    _context.quitRequested = true;
    _context.session.Quit();
}

}  // namespace Tollmere::App
