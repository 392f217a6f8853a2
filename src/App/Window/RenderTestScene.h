#pragma once

#include <glm/glm.hpp>

namespace Tollmere::Platform {
class Scene;
}

namespace Tollmere::App {

// A scene of the renderer's own, independent of the game's content: a board, one shape of each
// kind, a route line, a particle burst and a small interface, seen by a main camera. The
// screenshot command shows it as `--scene test`; the window smoke test checks that the marker
// box's colour shows where the box is.
namespace RenderTestScene {

inline constexpr int kSceneIndex = 90;
inline constexpr const char* kMarkerName = "MarkerBox";
inline constexpr int kMarkerTrainNumber = 2;

void Build(Platform::Scene& scene);

}  // namespace RenderTestScene

}  // namespace Tollmere::App
