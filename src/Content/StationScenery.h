#pragma once

namespace Tollmere::Platform {
class Scene;
}

namespace Tollmere::Content {

// The main screen's camera and the ground under the station.
void BuildStationScenery(Platform::Scene& scene);

}  // namespace Tollmere::Content
