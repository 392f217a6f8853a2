#include "App/Driver/GameFeatures.h"

namespace Tollmere::App {

void RegisterGameFeatures(DriverRegistry& registry) {
    RegisterGameSection(registry);
    RegisterLevelSection(registry);
}

}  // namespace Tollmere::App
