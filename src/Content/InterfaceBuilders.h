#pragma once

namespace Tollmere::Platform {
class Scene;
class SceneObject;
}  // namespace Tollmere::Platform

namespace Tollmere::Content {

// The main screen's view and interface: its camera and station scenery, the button manager and
// the canvas with the heads-up display (money, level, lives, refill timer, Play, out-of-lives
// popup).
void BuildMainScreenContent(Platform::Scene& scene);

// The level scene's interface: the button manager and the canvas with the in-play HUD and the
// win and lose panels.
void BuildLevelInterface(Platform::Scene& scene);

// The panel shown while a scene loads, hidden until then: the whole screen in the game's panel
// colour with its name, on a canvas of its own above the scene's interface, under `parent`.
Platform::SceneObject& BuildLoadingPanel(Platform::Scene& scene, Platform::SceneObject& parent);

}  // namespace Tollmere::Content
