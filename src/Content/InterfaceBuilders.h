#pragma once

namespace Tollmere::Platform {
class Scene;
}

namespace Tollmere::Content {

// The main screen's view and interface: its camera and station scenery, the button manager and
// the canvas with the heads-up display (money, level, lives, refill timer, Play, out-of-lives
// popup).
void BuildMainScreenContent(Platform::Scene& scene);

// The level scene's interface: the button manager and the canvas with the in-play HUD and the
// win and lose panels.
void BuildLevelInterface(Platform::Scene& scene);

}  // namespace Tollmere::Content
