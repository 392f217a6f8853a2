/*
 * Answers the "state" command with the frame answer, the time scale, a flat list of interface
 * objects and the sections held by the registry. The list comes from a depth-first walk of the
 * active scene, parents before their children. Placeholder sections and a "draw" command that
 * refuses are registered here too.
 */
#include "App/Driver/BuiltInCommands.h"
#include "App/Driver/DriverRegistry.h"
#include "App/Driver/FrameAnswer.h"
#include "App/GameSession.h"
#include "Platform/Core/Scene.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Tollmere::App {

namespace {

// Inactive objects are listed too (with "active": false): a hidden panel is part of what a test
// checks. Objects already on their way out are not.
void AddInterfaceObjects(const Platform::SceneObject& object, const std::string& parentPath, Json& list) {
    // Returning here drops the whole subtree, not just this object.
    if (object.IsDestroying()) {
        return;
    }
    // The path grows through objects that are not listed themselves, so a plain "Root" holding a
    // listed "Play" still gives "Root/Play". Paths need not be unique, as siblings may share a
    // name.
    const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    if (!object.Name().empty() && object.GetComponent<Platform::RectTransform>() != nullptr) {
        Json entry = Json::object();
        entry["name"] = object.Name();
        entry["path"] = path;
        entry["active"] = object.ActiveInHierarchy();
        if (const auto* text = object.GetComponent<Platform::Text>()) {
            entry["text"] = text->text;
        }
        if (const auto* button = object.GetComponent<Platform::Button>()) {
            entry["interactable"] = button->interactable;
        }
        list.push_back(std::move(entry));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        AddInterfaceObjects(*object.GetChild(i), path, list);
    }
}

Json InterfaceObjects(GameSession& session) {
    Json list = Json::array();
    // Without an active scene the answer holds an empty array, not null.
    if (const Platform::Scene* scene = session.GetEngine().ActiveScene()) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            AddInterfaceObjects(*scene->GetRoot(i), "", list);
        }
    }
    return list;
}

}  // namespace

void RegisterStateCommand(DriverRegistry& registry) {
    // The handler keeps a reference to the registry, which must therefore outlive it, and asks for
    // the sections when the command runs, not when it is registered.
    registry.AddCommand("state", [&registry](const Request&, DriverContext& context) {
        Json state = FrameAnswer(context.session);
        state["timeScale"] = context.session.GetEngine().Clock().timeScale;
        state["ui"] = InterfaceObjects(context.session);
        registry.AddStateSectionsTo(state, context);
        return state;
    });
    // Null until the game's managers register the real sections.
    registry.AddStateSection("game", [](DriverContext&) { return Json(nullptr); });
    registry.AddStateSection("level", [](DriverContext&) { return Json(nullptr); });
}

void RegisterLevelPlaceholders(DriverRegistry& registry) {
    registry.AddCommand("draw", [](const Request&, DriverContext&) -> Json {
        throw CommandError("There is no level in play to draw on; open a level first, then send \"draw\".");
    });
}

}  // namespace Tollmere::App
