#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Tollmere::App {

class GameSession;

// What a finger's drag did: the frames it took, or the sentence that says why it stopped.
struct RouteDrawing {
    bool finished = false;
    std::size_t frames = 0;
    std::string error;
};

// Draws a route with the pointer as a player would: pointer down on the screen point of
// `pressAt` (the locomotive) and one frame; then the pointer to the screen point of each board
// point (x, 0, z), one frame each; then release and one frame. The screen points come from the
// main camera of each frame. Shared by the driver's "draw" and the level checker, so what the
// checker proves is what the driver (and a finger) does.
RouteDrawing DrawRouteWithPointer(GameSession& session, glm::vec3 pressAt,
                                  const std::vector<glm::vec2>& path);

}  // namespace Tollmere::App
