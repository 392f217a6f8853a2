#pragma once

// What the tests that draw the real game in their own process share: a hidden offscreen
// window, a session that saves nothing on a fixed clock, and a level won with its shipped
// routes drawn as a finger would.

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "App/GameSession.h"
#include "App/Window/GlSurface.h"
#include "Content/GameContent.h"

namespace Tollmere::App {

std::optional<GlSurface> OpenHiddenSurface(glm::ivec2 size, std::string& error);
std::unique_ptr<GameSession> StartDrawingSession(const Content::GameContent& content);
// Draws every route of the level's shipped solution with the pointer, as a finger would. False,
// with `error`, when a route cannot be drawn.
bool DrawShippedRoutes(GameSession& session, const Content::GameContent& content, int levelIndex,
                       std::string& error);

}  // namespace Tollmere::App
