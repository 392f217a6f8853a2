#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "App/GameSession.h"

namespace Tollmere::App {

struct ScreenshotOptions {
    // "0", "1", "2", "test" for the renderer's own test scene, or "menu-template" for that demo
    std::string scene = "1";
    int level = 0;    // with scene 2: the level index counted from 0 (--level 1 is 0)
    int frames = 30;  // run after the scene is reached, before drawing
    glm::ivec2 size{540, 960};
    std::filesystem::path output;
    // When false, nothing is saved: the store lives in memory and analytics go nowhere, so a
    // screenshot never touches a player's progress.
    bool keepData = false;
    // Prints, as one JSON object on stdout, what was drawn and where the labelled shapes are.
    bool report = false;
    // Driver command lines run once the scene is reached and before the frames, to bring the
    // game to the moment the picture shows (a panel open, a route drawn).
    std::filesystem::path commands;
};

// Renders a scene offscreen after some frames and writes it as an RGB PNG. Exit code: 0 done,
// 2 bad options or a commands file that cannot be read, 3 no GL or no font, 4 the scene was not
// reached or one of the commands was refused, 5 the file was not written, 6 stopped by SIGINT
// or SIGTERM before drawing (after a proper quit).
int RunScreenshot(SessionOptions session, const ScreenshotOptions& options);

}  // namespace Tollmere::App
