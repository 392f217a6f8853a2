#pragma once

namespace Tollmere::Platform {
class Scene;
}

namespace Tollmere::Content {

// The main screen's camera and a still station behind the interface: ground, a platform between
// two tracks and a train standing on each. Shapes only; nothing here moves.
void BuildStationScenery(Platform::Scene& scene);

}  // namespace Tollmere::Content
