/*
 * Gathers the signals of the live components into one table and finds them by name. A caller
 * builds the table with OfCurrentScene, looks up an entry with Find, and checks the argument
 * against the entry's type and range before calling raise, which does no range check itself.
 */
#include "Scripts/Signals/SignalTable.h"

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
    return "none";
}

const SignalTable::Entry* SignalTable::Find(std::string_view name) const {
    auto it = _entries.find(name);
    return it == _entries.end() ? nullptr : &it->second;
}

// The result is a snapshot: a component created later is not in it, so a change of scene needs a
// new table.
SignalTable SignalTable::OfCurrentScene() {
    SignalTable table;
    if (CoreGameSignals* core = CoreGameSignals::Instance()) {
        core->AddTo(table);
    }
    if (IdleSignals* idle = IdleSignals::Instance()) {
        idle->AddTo(table);
    }
    if (LevelSignals* level = LevelSignals::Instance()) {
        level->AddTo(table);
    }
    if (UISignals* ui = UISignals::Instance()) {
        ui->AddTo(table);
    }
    return table;
}

}  // namespace Tollmere::Scripts::Signals
