#pragma once

#include <cstdint>

namespace Tollmere::Platform {
class SettingsStore;
}

namespace Tollmere::App {

class DriverRegistry;

// Writes the store's changes to its file at once, so that what a command changed survives a
// crash of the caller; a CommandError, answered to the caller, when they did not reach it.
void FlushOrRefuse(Platform::SettingsStore& store);

// Every command and state section the driver has before game features add theirs.
void RegisterBuiltInCommands(DriverRegistry& registry);

// The groups RegisterBuiltInCommands is made of, one file each.
void RegisterFrameCommands(
    DriverRegistry& registry);  // step, wait, pointer, world_to_screen, click, screen_rect, quit
void RegisterStateCommand(DriverRegistry& registry);       // state, with "game" and "level" still null
void RegisterRecordCommands(DriverRegistry& registry);     // signals, log, haptics, sdk
void RegisterStoreCommands(DriverRegistry& registry);      // store, store_set, store_delete
void RegisterClockCommand(DriverRegistry& registry);       // clock
void RegisterRaiseCommand(DriverRegistry& registry);       // raise
void RegisterLevelPlaceholders(DriverRegistry& registry);  // draw, until the level registers it

// More frames than this in one command is refused: a typo should not hang the caller for hours.
inline constexpr std::int64_t kMaxFramesPerCommand = 1'000'000;

}  // namespace Tollmere::App
