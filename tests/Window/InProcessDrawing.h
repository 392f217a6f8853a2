#pragma once

// What the tests that draw the real game in their own process share beside their hidden window
// (Support/HiddenGlSurface.h): a session that saves nothing on a fixed clock, a level's shipped
// routes drawn as a finger would, and whether this build can draw in process at all.

#include <memory>
#include <string>

#include "App/GameSession.h"
#include "Content/GameContent.h"

// The sanitizer build does not run the GL driver: LeakSanitizer reports the driver's own leaks.
#if defined(__SANITIZE_ADDRESS__) || defined(TOLLMERE_SANITIZE_BUILD)
#define TOLLMERE_SKIP_IN_PROCESS_GL 1
#endif

namespace Tollmere::App {

std::unique_ptr<GameSession> StartDrawingSession(const Content::GameContent& content);
// Draws every route of the level's shipped solution with the pointer, as a finger would. False,
// with `error`, when a route cannot be drawn.
bool DrawShippedRoutes(GameSession& session, const Content::GameContent& content, int levelIndex,
                       std::string& error);

}  // namespace Tollmere::App
