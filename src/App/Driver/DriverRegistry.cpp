/*
 * Holds what the driver can do. Commands sit in a map sorted by name, which serves lookup and an
 * alphabetical listing; state sections sit in a vector, because the answer follows registration
 * order.
 */
#include "App/Driver/DriverRegistry.h"

#include <algorithm>

namespace Tollmere::App {

void DriverRegistry::AddCommand(std::string name, CommandHandler handler) {
    _commands.insert_or_assign(std::move(name), std::move(handler));
}

void DriverRegistry::AddStateSection(std::string name, StateSection section) {
    const auto existing = std::find_if(_sections.begin(), _sections.end(),
                                       [&](const auto& entry) { return entry.first == name; });
    if (existing != _sections.end()) {
        existing->second = std::move(section);
        return;
    }
    _sections.emplace_back(std::move(name), std::move(section));
}

// Null when nothing is registered under the name. Otherwise it points into the map, where adding
// other names does not move it.
const DriverRegistry::CommandHandler* DriverRegistry::FindCommand(std::string_view name) const {
    const auto found = _commands.find(name);
    return found == _commands.end() ? nullptr : &found->second;
}

std::vector<std::string> DriverRegistry::CommandNames() const {
    std::vector<std::string> names;
    names.reserve(_commands.size());
    for (const auto& [name, handler] : _commands) {
        names.push_back(name);
    }
    return names;
}

void DriverRegistry::AddStateSectionsTo(Json& state, DriverContext& context) const {
    for (const auto& [name, section] : _sections) {
        // A section that returns null still gets its key.
        state[name] = section(context);
    }
}

}  // namespace Tollmere::App
