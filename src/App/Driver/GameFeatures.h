#pragma once

namespace Tollmere::App {

class DriverRegistry;

// The state sections and commands that the game's own features add to the driver.
void RegisterGameFeatures(DriverRegistry& registry);

// The groups it is made of, one file each.
void RegisterGameSection(DriverRegistry& registry);   // state.game: money and levels
void RegisterLevelSection(DriverRegistry& registry);  // state.level: the referee's view of the level in play
void RegisterLivesSection(DriverRegistry& registry);  // state.lives: the lives and the refill timer
void RegisterStationSection(DriverRegistry& registry);  // state.station: the main screen's station

}  // namespace Tollmere::App
