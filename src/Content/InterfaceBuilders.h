#pragma once

namespace Tollmere::Platform {
class Scene;
class SceneObject;
}  // namespace Tollmere::Platform

namespace Tollmere::Scripts::Objects {
class DailyLevelSource;
}  // namespace Tollmere::Scripts::Objects

namespace Tollmere::Content {

// The main screen's view and interface: its camera and station scenery, the button manager and
// the canvas with the heads-up display (money, level, lives, refill timer, Play, out-of-lives
// popup).
void BuildMainScreenContent(Platform::Scene& scene);

// The main screen's DAILY button with its streak, and the panel that shows while today's level
// is made and proven.
void BuildDailyButton(Platform::Scene& scene, Scripts::Objects::DailyLevelSource& source);

// The level scene's interface: the button manager and the canvas with the in-play HUD and the
// win and lose panels.
void BuildLevelInterface(Platform::Scene& scene);

// The panel shown while a scene loads, hidden until then: the whole screen in the game's panel
// colour with its name, on a canvas of its own above the scene's interface, under `parent`.
// `message` is the line under the little train.
Platform::SceneObject& BuildLoadingPanel(Platform::Scene& scene, Platform::SceneObject& parent,
                                         const char* message = "LOADING");

}  // namespace Tollmere::Content
