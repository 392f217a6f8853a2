/*
 * Gathers the registrations of the game's features.
 */
#include "App/Driver/GameFeatures.h"

#include "App/Driver/LevelPlayCommands.h"

namespace Tollmere::App {

void RegisterGameFeatures(DriverRegistry& registry) {
    RegisterGameSection(registry);
    RegisterLevelSection(registry);
    RegisterLivesSection(registry);
    RegisterStationSection(registry);
    // Must come after RegisterLevelSection, or the attempts-only section would win the "level"
    // name.
    RegisterLevelPlayCommands(registry);
}

}  // namespace Tollmere::App
