#include <fmt/format.h>
#include <cmath>

#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/DriverRegistry.h"
#include "App/Driver/FrameAnswer.h"
#include "App/GameSession.h"
#include "Platform/Core/Scene.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/Render/Camera.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"

namespace Tollmere::App {

namespace {

Json Step(const Request& request, DriverContext& context) {
    const std::int64_t frames = request.Integer("frames", 0, kMaxFramesPerCommand);
    context.session.RunFrames(static_cast<std::uint64_t>(frames));
    return FrameAnswer(context.session);
}

Json Wait(const Request& request, DriverContext& context) {
    constexpr double maxSeconds = static_cast<double>(kMaxFramesPerCommand) / 60.0;
    const double seconds = request.Number("seconds", 0.0, maxSeconds);
    // The tolerance keeps decimal seconds whole: 0.1 * 60 is 6.000000000000001 in binary, and
    // a wait of 0.1 s is 6 frames, not 7.
    const auto frames = static_cast<std::uint64_t>(std::ceil(seconds * 60.0 - 1e-9));
    context.session.RunFrames(frames);
    return FrameAnswer(context.session);
}

Json Pointer(const Request& request, DriverContext& context) {
    constexpr double limit = 1e7;  // far beyond any screen, well inside a float
    const double x = request.Number("x", -limit, limit);
    const double y = request.Number("y", -limit, limit);
    const bool down = request.Boolean("down");
    context.session.GetEngine().Input().SetPointer(glm::vec2(static_cast<float>(x), static_cast<float>(y)),
                                                   down);
    return Json::object();
}

Json WorldToScreen(const Request& request, DriverContext& context) {
    const glm::vec3 world = request.Vector3("pos");
    const Platform::Scene* scene = context.session.GetEngine().ActiveScene();
    const Platform::Camera* camera = scene ? Platform::Camera::Main(*scene) : nullptr;
    if (camera == nullptr) {
        throw CommandError(
            "There is no main camera in the active scene, so no world point has a screen point; "
            "step into a scene with a board first.");
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // A point far off the view (or on the camera's own plane) projects past any number a float
    // holds, which JSON would print as null.
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) {
        throw CommandError(fmt::format(
            "The point [{}, {}, {}] has no screen point for the main camera (it projects beyond any "
            "screen); give a point nearer the board.",
            world.x, world.y, world.z));
    }
    Json answer = Json::object();
    answer["screen"] = Json::array({screen.x, screen.y});
    return answer;
}

// The first active object of that name that has a button, in pre-order over the scene.
Platform::Button* FindActiveButton(GameSession& session, std::string_view name) {
    const Platform::Scene* scene = session.GetEngine().ActiveScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (Platform::SceneObject* object : scene->ActiveObjects()) {
        if (object->Name() == name) {
            if (auto* button = object->GetComponent<Platform::Button>()) {
                return button;
            }
        }
    }
    return nullptr;
}

Json Click(const Request& request, DriverContext& context) {
    const std::string& name = request.Text("name");
    Platform::Button* button = FindActiveButton(context.session, name);
    if (button == nullptr) {
        throw CommandError(
            fmt::format("There is no active button named \"{}\" in scene {}; \"state\" lists the "
                        "interface objects with their names.",
                        Platform::TextExcerpt(name), ActiveSceneNumber(context.session).dump()));
    }
    // Between frames, as a tap released over the button would land before the next frame.
    Json answer = Json::object();
    answer["clicked"] = button->interactable && button->Click();
    return answer;
}

// Where an interface object is on the screen, for a caller that touches it as a finger would
// (the page's browser test): the first active object of that name with a rect transform.
Json ScreenRect(const Request& request, DriverContext& context) {
    const std::string& name = request.Text("name");
    if (const Platform::Scene* scene = context.session.GetEngine().ActiveScene()) {
        for (Platform::SceneObject* object : scene->ActiveObjects()) {
            if (object->Name() != name) {
                continue;
            }
            if (const auto* rect = object->GetComponent<Platform::RectTransform>()) {
                const Platform::Rect screen = rect->ScreenRect();
                Json answer = Json::object();
                answer["rect"] = Json::array({screen.min.x, screen.min.y, screen.max.x, screen.max.y});
                return answer;
            }
        }
    }
    throw CommandError(fmt::format("There is no active interface object named \"{}\" in scene {}.",
                                   name.substr(0, 200), ActiveSceneNumber(context.session).dump()));
}

Json Quit(const Request&, DriverContext& context) {
    context.quitRequested = true;
    context.session.Quit();
    return Json::object();
}

}  // namespace

void RegisterFrameCommands(DriverRegistry& registry) {
    registry.AddCommand("step", Step);
    registry.AddCommand("wait", Wait);
    registry.AddCommand("pointer", Pointer);
    registry.AddCommand("world_to_screen", WorldToScreen);
    registry.AddCommand("click", Click);
    registry.AddCommand("screen_rect", ScreenRect);
    registry.AddCommand("quit", Quit);
}

}  // namespace Tollmere::App
