#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "App/Driver/DriverContext.h"
#include "App/Driver/DriverJson.h"
#include "App/Driver/Request.h"

namespace Tollmere::App {

// The driver's commands and the sections of its "state" answer, by name. The driver's core
// knows neither: game features register theirs (a level adds "draw" and the "level" section),
// so adding one never touches the dispatcher.
class DriverRegistry {
public:
    // Returns the answer's fields ("ok" is added by the driver); throws CommandError to refuse.
    using CommandHandler = std::function<Json(const Request& request, DriverContext& context)>;
    // Returns the section's value; null when the section does not apply in the current scene.
    using StateSection = std::function<Json(DriverContext& context)>;

    // A second registration under a name replaces the first.
    void AddCommand(std::string name, CommandHandler handler);
    // A second registration under a name replaces the first and keeps its place in the answer.
    void AddStateSection(std::string name, StateSection section);

    const CommandHandler* FindCommand(std::string_view name) const;
    std::vector<std::string> CommandNames() const;
    // Every section in registration order, evaluated now.
    void AddStateSectionsTo(Json& state, DriverContext& context) const;

private:
    std::map<std::string, CommandHandler, std::less<>> _commands;
    std::vector<std::pair<std::string, StateSection>> _sections;
};

}  // namespace Tollmere::App
