#pragma once

namespace Tollmere::Platform {
class Scene;
class TemplateRegistry;
class SceneObject;
}  // namespace Tollmere::Platform

namespace Tollmere::Content {

struct GameContent;
struct LevelLayout;

// Builds one level layout as an inactive root at the origin (identity rotation, unit scale)
// carrying the level's drawable area. The board itself (the camera, flagged main, the ground, the
// trains, stops, end stops, obstacles and spawners) is built when the root is first activated, so
// a level scene with many layouts costs only the one being played. `content` and `layout` must
// outlive the scene, as the loaded content does.
Platform::SceneObject& BuildLevelLayout(Platform::Scene& scene, const GameContent& content,
                                        const LevelLayout& layout);

// Registers the route templates track play copies: "Spawnables/Empty" and "Spawnables/WayPoint".
void RegisterLevelTemplates(Platform::TemplateRegistry& templates);

}  // namespace Tollmere::Content
