/*
 * Gathers the signals of the live hubs into one table and finds them there by full name.
 */
#include "Scripts/Signals/SignalTable.h"

#include "Platform/Engine/Engine.h"
#include "Scripts/Signals/CoreGameSignals.h"
#include "Scripts/Signals/IdleSignals.h"
#include "Scripts/Signals/LevelSignals.h"
#include "Scripts/Signals/UISignals.h"

namespace Tollmere::Scripts::Signals {

const char* SignalArgumentTypeName(SignalArgumentType type) {
    switch (type) {
        case SignalArgumentType::None:
            return "none";
        case SignalArgumentType::Int:
            return "int";
        case SignalArgumentType::Bool:
            return "bool";
        case SignalArgumentType::Text:
            return "text";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int.
    return "none";
}

// Null for an unknown name; otherwise the pointer leads into this table's own map and must not
// outlive it.
const SignalTable::Entry* SignalTable::Find(std::string_view name) const {
    auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : &it->second;
}

// Entries hold references to the hubs' signals, so a table is good only while those components
// live. A hub with no instance adds nothing, and Find then returns null for its names.
SignalTable SignalTable::OfEngine(const Platform::Engine& engine) {
    SignalTable table;
    if (CoreGameSignals* core = CoreGameSignals::Instance(engine)) {
        core->AddTo(table);
    }
    if (IdleSignals* idle = IdleSignals::Instance(engine)) {
        idle->AddTo(table);
    }
    if (LevelSignals* level = LevelSignals::Instance(engine)) {
        level->AddTo(table);
    }
    if (UISignals* ui = UISignals::Instance(engine)) {
        ui->AddTo(table);
    }
    return table;
}

}  // namespace Tollmere::Scripts::Signals
