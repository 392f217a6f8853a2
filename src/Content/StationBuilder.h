#pragma once

namespace Tollmere::Platform {
class Scene;
class TemplateRegistry;
}  // namespace Tollmere::Platform

namespace Tollmere::Content {

struct StationDefinition;

// The figure and effect templates the station creates from: "Spawnables/Stickman",
// "Spawnables/PassengerPuff" and "Spawnables/Upgrade Particle".
void RegisterStationTemplates(Platform::TemplateRegistry& templates);

// The main screen's station: the particle pools, the platform and tracks, the two trains with a
// body per train level (all hidden; the station shows the current one), the doors, waiting,
// appearing and leaving places, the tunnel volumes with their controllers, the station manager
// and the stats manager with the price lists.
void BuildStation(Platform::Scene& scene, const StationDefinition& station);

}  // namespace Tollmere::Content
