#include <fmt/format.h>
#include <limits>

#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/DriverRegistry.h"
#include "App/GameSession.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Json/JsonReader.h"
#include "Scripts/Signals/SignalTable.h"

namespace Tollmere::App {

namespace {

using Scripts::Signals::SignalArgumentType;

Platform::SignalArgument Argument(const Request& request, const Scripts::Signals::SignalTable::Entry& entry) {
    switch (entry.type) {
        case SignalArgumentType::None:
            // An explicit null counts as no argument, so both spellings work for such a signal.
            if (request.Has("arg") && !request.Body()["arg"].is_null()) {
                request.Refuse("arg",
                               fmt::format("left out or null: {} takes no argument", request.Text("signal")));
            }
            return std::monostate{};
        case SignalArgumentType::Int:
            // Refused, not clamped: a raise the game would never make is a wrong test, and a
            // clamped one would run with another value than the one asked for.
            return static_cast<int>(
                request.Integer("arg", entry.range.minimum, entry.range.maximum, entry.range.meaning));
        case SignalArgumentType::Bool:
            return request.Boolean("arg");
        case SignalArgumentType::Text:
            return request.Text("arg");
    }
    // Each case above returns, so this is reached only by a type outside the enumeration.
    return std::monostate{};
}

Json Raise(const Request& request, DriverContext& context) {
    const std::string& name = request.Text("signal");
    const Scripts::Signals::SignalTable table =
        Scripts::Signals::SignalTable::OfEngine(context.session.GetEngine());
    const Scripts::Signals::SignalTable::Entry* entry = table.Find(name);
    if (entry == nullptr) {
        throw CommandError(
            fmt::format("There is no signal \"{}\" in this scene; signals go by their full name, such "
                        "as \"CoreGameSignals.OnLevelLoad\".",
                        Platform::TextExcerpt(name)));
    }
    entry->raise(Argument(request, *entry));
    // The game's own save flushes the store; an answer must not call it saved when it was not.
    if (name == "CoreGameSignals.OnSave") {
        FlushOrRefuse(context.session.Store());
    }
    return Json::object();
}

}  // namespace

void RegisterRaiseCommand(DriverRegistry& registry) {
    registry.AddCommand("raise", Raise);
}

}  // namespace Tollmere::App
