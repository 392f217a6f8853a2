#pragma once

namespace Tollmere::Platform {
class Engine;
class Scene;
}  // namespace Tollmere::Platform

namespace Tollmere::Content {

// Registers the menu template's demo as scene 0: a start page whose Play button fills the
// loading bar, then a selection of pages, one per widget, each with a way back.
void RegisterMenuTemplateDemo(Platform::Engine& engine);
void BuildMenuTemplateDemo(Platform::Scene& scene);

}  // namespace Tollmere::Content
