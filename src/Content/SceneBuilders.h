#pragma once

namespace Tollmere::Platform {
class Engine;
class Scene;
}  // namespace Tollmere::Platform

namespace Tollmere::Content {

struct GameContent;
class DailyLayoutSource;

// Registers the builders of scenes 0 (start-up), 1 (main screen) and 2 (level play). With a
// daily source, the main screen has a DAILY button and the level scene plays the level it made.
void RegisterScenes(Platform::Engine& engine, const GameContent& content, DailyLayoutSource* daily = nullptr);

// Shared by every scene: the four signal components come first, so that every subscription
// made on activation reaches this scene's hub.
void BuildSignals(Platform::Scene& scene);
// Sends pointer events to the interface and keeps presses it takes from the board.
void BuildEventSystem(Platform::Scene& scene);
// The scene loader with its (hidden) loading panel.
void BuildSceneLoader(Platform::Scene& scene);
void BuildHapticManager(Platform::Scene& scene);

}  // namespace Tollmere::Content
