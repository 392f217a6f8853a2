/*
 * Fills one registry by handing it to each command group in turn; a new group needs its call here.
 */
#include "App/Driver/BuiltInCommands.h"

namespace Tollmere::App {

void RegisterBuiltInCommands(DriverRegistry& registry) {
    RegisterFrameCommands(registry);
    RegisterStateCommand(registry);
    RegisterRecordCommands(registry);
    RegisterStoreCommands(registry);
    RegisterClockCommand(registry);
    RegisterRaiseCommand(registry);
    RegisterLevelPlaceholders(registry);
}

}  // namespace Tollmere::App
