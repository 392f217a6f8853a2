#include "App/Bot/RouteDrawing.h"

#include "App/GameSession.h"
#include "Platform/Core/Scene.h"
#include "Platform/Input/PointerInput.h"
#include "Platform/Render/Camera.h"

namespace Tollmere::App {

RouteDrawing DrawRouteWithPointer(GameSession& session, glm::vec3 pressAt,
                                  const std::vector<glm::vec2>& path) {
    RouteDrawing drawing;
    // The session's own camera: another session may be alive beside this one.
    const auto mainCamera = [&session]() -> const Platform::Camera* {
        const Platform::Scene* scene = session.GetEngine().ActiveScene();
        return scene ? Platform::Camera::Main(*scene) : nullptr;
    };
    const Platform::Camera* camera = mainCamera();
    if (!camera) {
        drawing.error = "The level has no main camera, so no board point has a screen point.";
        return drawing;
    }
    Platform::PointerInput& pointer = session.GetEngine().Input();
    // The drawing belongs to this scene: a switch during it (a level that was already unloading,
    // a lost attempt) ends it rather than dragging the pointer over the next scene.
    const std::uint64_t switches = session.SceneSwitches();
    const auto sceneChanged = [&] { return session.SceneSwitches() != switches; };
    glm::vec2 at = glm::vec2(camera->WorldToScreenPoint(pressAt));
    pointer.SetPointer(at, true);
    session.RunFrames(1);
    ++drawing.frames;
    for (const glm::vec2& point : path) {
        // Looked up again: a frame may have switched the scene.
        camera = mainCamera();
        if (!camera || sceneChanged()) {
            pointer.SetPointer(at, false);
            drawing.error = "The level ended while the route was being drawn; nothing more was drawn.";
            return drawing;
        }
        at = glm::vec2(camera->WorldToScreenPoint({point.x, 0.0f, point.y}));
        pointer.SetPointer(at, true);
        session.RunFrames(1);
        ++drawing.frames;
    }
    if (sceneChanged()) {
        pointer.SetPointer(at, false);
        drawing.error = "The level ended while the route was being drawn; the route was not finished.";
        return drawing;
    }
    pointer.SetPointer(at, false);
    session.RunFrames(1);
    ++drawing.frames;
    drawing.finished = true;
    return drawing;
}

}  // namespace Tollmere::App
