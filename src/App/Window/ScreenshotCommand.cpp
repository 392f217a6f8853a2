/*
 * Renders one scene into an offscreen picture of a chosen size, saves it as a PNG and can print
 * what was drawn as JSON. Options and the commands file are checked first, then the GL surface is
 * made, then the game session, which runs frame by frame until the wanted scene is active. Command
 * lines and the extra frames follow, then a single draw whose pixels and report are taken before
 * the game quits. Once the session exists, the ways out of the run quit the game once, whatever
 * exit code they return.
 */
#include "App/Window/ScreenshotCommand.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/Driver.h"
#include "App/Driver/GameFeatures.h"
#include "App/Driver/SignalRecorder.h"
#include "App/StopSignals.h"
#include "App/Window/GlSurface.h"
#include "App/Window/GlWindow.h"
#include "App/Window/LevelJump.h"
#include "App/Window/PngFile.h"
#include "App/Window/RenderTestScene.h"
#include "App/Window/WindowCoordinates.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Files/RegularFile.h"
#include "Platform/Render/GL/GlRenderer.h"

namespace Tollmere::App {

namespace {

// Start-up reaches the main screen in three frames and a level a few frames later; this is
// far beyond that, and only guards against a scene that never comes.
constexpr int kMaxFramesToReachScene = 600;
// The menu template's demo, which stands in for scene 0.
constexpr const char* kMenuTemplateScene = "menu-template";

// Only exact strings match: "2" becomes 2 through its distance from '0', while "02" gives no
// scene. "0" and the menu template share the number 0, so the caller looks at the name again to
// tell them apart.
std::optional<int> TargetScene(const std::string& scene) {
    if (scene == "test") {
        return RenderTestScene::kSceneIndex;
    }
    if (scene == kMenuTemplateScene) {
        return 0;
    }
    if (scene == "0" || scene == "1" || scene == "2") {
        return scene[0] - '0';
    }
    return std::nullopt;
}

// Rectangles are flattened to min x, min y, max x, max y: a reader of the JSON gets two corners,
// not a width and height.
nlohmann::json Report(const Platform::DrawReport& drawn, glm::ivec2 size, int scene) {
    nlohmann::json labelled = nlohmann::json::array();
    for (const auto& mesh : drawn.labelledMeshes) {
        labelled.push_back(
            {{"name", mesh.objectName},
             {"label", mesh.label},
             {"colour", {mesh.colour.x, mesh.colour.y, mesh.colour.z}},
             {"rect",
              {mesh.screenRect.min.x, mesh.screenRect.min.y, mesh.screenRect.max.x, mesh.screenRect.max.y}},
             {"labelRect",
              {mesh.labelRect.min.x, mesh.labelRect.min.y, mesh.labelRect.max.x, mesh.labelRect.max.y}}});
    }
    nlohmann::json texts = nlohmann::json::array();
    for (const auto& text : drawn.drawnTexts) {
        texts.push_back(
            {{"name", text.objectName},
             {"text", text.text},
             {"rect", {text.textRect.min.x, text.textRect.min.y, text.textRect.max.x, text.textRect.max.y}},
             {"label",
              {text.labelRect.min.x, text.labelRect.min.y, text.labelRect.max.x, text.labelRect.max.y}}});
    }
    return {{"width", size.x},
            {"height", size.y},
            {"scene", scene},
            {"camera", drawn.hadCamera},
            {"drawn",
             {{"meshes", drawn.meshes},
              {"lines", drawn.lines},
              {"particles", drawn.particles},
              {"images", drawn.images},
              {"texts", drawn.texts}}},
            {"labelled", labelled},
            {"texts", texts}};
}

// A commands file is a short script; this is far more than any needs.
constexpr std::uintmax_t kMostCommandBytes = 16u << 20u;

// The lines of a commands file; empty, with `problem`, when it cannot be read.
std::optional<std::vector<std::string>> CommandLines(const std::filesystem::path& file,
                                                     std::string& problem) {
    const std::optional<std::string> text = Platform::ReadRegularFile(file, kMostCommandBytes, problem);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::istringstream input(*text);
    for (std::string line; std::getline(input, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs each line as the driver would; false, having said why, at the first one refused or one
// that quit the game (which then has quit).
bool RunCommands(GameSession& game, SignalRecorder& signals, const std::vector<std::string>& lines,
                 const std::filesystem::path& file, bool& quit) {
    DriverRegistry registry;
    RegisterBuiltInCommands(registry);
    RegisterGameFeatures(registry);
    Driver driver(game, signals, registry);
    // A stop request ends this loop yet still returns true; the caller notices the request itself
    // after its frame loop, which then runs no frames.
    for (std::size_t i = 0; i < lines.size() && !StopSignals::Requested(); ++i) {
        const std::optional<std::string> answer = driver.HandleLine(lines[i]);
        if (!answer) {
            continue;
        }
        // With exceptions off, malformed text parses to a value that is not an object, so it
        // counts as refused, as does an object without "ok".
        const nlohmann::json parsed = nlohmann::json::parse(*answer, nullptr, false);
        quit = driver.HasQuit();
        if (quit || !parsed.is_object() || !parsed.value("ok", false)) {
            std::fprintf(stderr, "%s, line %zu, was refused: %s\n", file.c_str(), i + 1,
                         driver.HasQuit() ? "the game quit" : answer->c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int RunScreenshot(SessionOptions session, const ScreenshotOptions& options) {
    const std::optional<int> target = TargetScene(options.scene);
    if (!target) {
        std::fprintf(stderr, "The scene \"%s\" is not one of 0, 1, 2, test or menu-template.\n",
                     options.scene.c_str());
        return 2;
    }
    // Zero frames is allowed: the scene is then drawn as the commands left it.
    if (options.size.x <= 0 || options.size.y <= 0 || options.frames < 0 || options.output.empty()) {
        std::fprintf(stderr, "A screenshot needs a positive size, zero or more frames and an --out file.\n");
        return 2;
    }

    std::vector<std::string> commandLines;
    // Read before any window or game is started, so a bad path fails early. Without a file the
    // list stays empty and RunCommands succeeds at once.
    if (!options.commands.empty()) {
        std::string problem;
        std::optional<std::vector<std::string>> read = CommandLines(options.commands, problem);
        if (!read) {
            std::fprintf(stderr, "The commands file %s %s; nothing was drawn.\n", options.commands.c_str(),
                         problem.c_str());
            return 2;
        }
        commandLines = std::move(*read);
    }

    PreferOffscreenVideoWithoutDisplay();
    std::string error;
    GlWindowSettings settings;
    settings.size = options.size;
    settings.hidden = true;
    settings.vsync = false;
    const std::optional<GlSurface> surface = OpenGlSurface(settings, error);
    if (!surface) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 3;
    }
    Platform::GlRenderer* const renderer = surface->renderer.get();
    // Pictures get smooth edges whatever the driver: speed does not matter for one frame.
    if (!renderer->SetTarget(options.size, true, 4)) {
        std::fprintf(stderr, "An offscreen picture of %dx%d pixels could not be made.\n", options.size.x,
                     options.size.y);
        return 3;
    }

    // The options are this function's own copy and are moved into the game below, so every change
    // to them has to come before that.
    session.warningsToStderr = true;
    if (options.scene == kMenuTemplateScene) {
        session.scenes = SceneSet::MenuTemplateDemo;
    }
    if (!options.keepData) {
        session.persistentStore = false;
        session.recordSdk = true;
    }
    // Before the session, so that a "signals" command sees the raises of the first scene too.
    SignalRecorder signals;
    // The recorder is declared before the game, so it is destroyed after it and outlives the
    // session that was given its tap.
    session.raiseTap = signals.Tap();
    GameSession game(std::move(session));
    Platform::Engine& engine = game.GetEngine();
    // The screen size belongs to the engine, so it is given once the engine runs.
    ApplyDrawableSize(engine, options.size);
    if (*target == RenderTestScene::kSceneIndex) {
        // The test scene has to be registered before it can be loaded. The load is only requested
        // here; the loop below runs the frames until it is active.
        engine.Scenes().Register(RenderTestScene::kSceneIndex, RenderTestScene::Build);
        engine.Scenes().LoadSceneAsync(RenderTestScene::kSceneIndex);
    }
    LevelJump jump(options.level);
    for (int frame = 0; frame < kMaxFramesToReachScene && engine.Scenes().ActiveSceneIndex() != *target &&
                        !StopSignals::Requested();
         ++frame) {
        // Asked before each frame because the main screen may not be up yet; after its one request
        // the jump ignores further calls.
        if (*target == LevelJump::kLevelScene) {
            jump.Update(game);
        }
        game.RunFrames(1);
    }
    const auto stopped = [&] {
        std::fprintf(stderr, "Stopped by %s before the picture was drawn; nothing was written.\n",
                     StopSignals::Name());
        game.Quit();
        return StopSignals::kStoppedExitCode;
    };
    if (StopSignals::Requested()) {
        return stopped();
    }
    // The scene is tested rather than the frame count, so one that becomes active in the last
    // allowed frame still counts as reached.
    if (engine.Scenes().ActiveSceneIndex() != *target) {
        std::fprintf(stderr, "Scene %s was not reached within %d frames.\n", options.scene.c_str(),
                     kMaxFramesToReachScene);
        game.Quit();
        return 4;
    }
    bool quitByCommand = false;
    if (!RunCommands(game, signals, commandLines, options.commands, quitByCommand)) {
        // A command that quit the game has already ended it, so Quit is not called a second time.
        if (!quitByCommand) {
            game.Quit();
        }
        return 4;
    }
    for (int frame = 0; frame < options.frames && !StopSignals::Requested(); ++frame) {
        game.RunFrames(1);
    }
    if (StopSignals::Requested()) {
        return stopped();
    }

    // Set before Draw, because the report read afterwards describes that draw.
    renderer->SetRecordTexts(options.report);
    renderer->Draw(engine.ActiveScene());
    const std::vector<std::uint8_t> pixels = renderer->ReadPixelsRgb();
    const nlohmann::json report = Report(renderer->LastReport(), options.size, *target);
    // Pixels and report are already copied out, and quitting ahead of the write means a failed
    // write still leaves the game properly ended.
    game.Quit();
    if (!WriteRgbPng(options.output, options.size.x, options.size.y, pixels)) {
        // The path is examined only after a failure, to explain it; when nothing is found wrong
        // with it, the message suggests a full disk.
        const std::optional<std::string> why = Platform::CheckOutputFile(options.output);
        std::fprintf(stderr, "The picture could not be written to %s%s%s.\n", options.output.c_str(),
                     why ? ": it " : " (the disk may be full)", why ? why->c_str() : "");
        return 5;
    }
    // Printed last, so a JSON line on stdout means the picture was written.
    if (options.report) {
        std::printf("%s\n", report.dump().c_str());
    }
    return 0;
}

}  // namespace Tollmere::App
