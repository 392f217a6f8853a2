#pragma once

#include "App/Driver/DriverJson.h"

namespace Tollmere::App {

class GameSession;

// {"frame","time","scene"}: frames run since start, game time in seconds, the active scene.
Json FrameAnswer(GameSession& session);
// The active scene's number, or null between scenes.
Json ActiveSceneNumber(GameSession& session);

}  // namespace Tollmere::App
