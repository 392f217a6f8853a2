#pragma once

namespace Tollmere::Platform {
class Scene;
class SceneObject;
}  // namespace Tollmere::Platform

namespace Tollmere::Content {

struct GameContent;
struct LevelLayout;

// Builds one level layout as an inactive object tree at the origin: the level root with its
// drawable area and its own camera (flagged main), and everything on the board.
Platform::SceneObject& BuildLevelLayout(Platform::Scene& scene, const GameContent& content,
                                        const LevelLayout& layout);

}  // namespace Tollmere::Content
