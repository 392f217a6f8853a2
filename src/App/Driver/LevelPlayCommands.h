#pragma once

namespace Tollmere::App {

class DriverRegistry;

// The level in play as the driver sees it: the full "level" state section (the attempts left,
// and every train, stop and end stop of the board) and the "draw" command, which draws a train's
// route with the pointer as a player would. Replaces the attempts-only "level" section.
void RegisterLevelPlayCommands(DriverRegistry& registry);

}  // namespace Tollmere::App
