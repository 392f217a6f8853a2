#include "Content/LevelBuilder.h"

#include <string>

#include "Content/GameContent.h"
#include "Content/LevelBoardBuilder.h"
#include "Platform/Core/Scene.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Render/MeshRenderer.h"
#include "Scripts/Objects/LevelClampsData.h"
#include "Scripts/Objects/LevelHintRoutes.h"

namespace Tollmere::Content {

using namespace Tollmere::Platform;

namespace {

// On a layout's root, ahead of LevelClampsData: builds the board the first time the root is
// activated. Building in a scope of its own makes the board's components start together, once
// the whole tree exists, as they do in a scene build; and since this component comes first,
// the camera is there when LevelClampsData looks for it.
class LevelBoardFiller : public Component {
public:
    LevelBoardFiller(const LevelSceneValues& values, const LevelDefinition& level)
        : _values(values), _level(level) {}

    void OnCreate() override {
        BuildScope scope(GetSceneObject().GetScene().GetEngine());
        BuildLevelBoard(GetSceneObject(), _values, _level);
    }

private:
    // Loaded content lives as long as the game session, beyond every scene.
    const LevelSceneValues& _values;
    const LevelDefinition& _level;
};

}  // namespace

void RegisterLevelTemplates(TemplateRegistry& templates) {
    templates.Register("Spawnables/Empty", [](Scene& scene, SceneObject* parent) -> SceneObject& {
        return scene.CreateObject("Empty", parent);
    });
    templates.Register("Spawnables/WayPoint", [](Scene& scene, SceneObject* parent) -> SceneObject& {
        SceneObject& marker = scene.CreateObject("WayPoint", parent);
        MeshRenderer& mesh = marker.AddComponent<MeshRenderer>();
        mesh.shape = MeshShape::Sphere;
        mesh.size = glm::vec3(0.12f);
        mesh.colour = {1.0f, 1.0f, 1.0f, 0.9f};
        return marker;
    });
}

SceneObject& BuildLevelLayout(Scene& scene, const GameContent& content, const LevelLayout& layout) {
    RegisterLevelTemplates(scene.GetEngine().Templates());
    SceneObject& root = scene.CreateObject(layout.name);
    root.SetActive(false);
    root.AddComponent<LevelBoardFiller>(content.game.levelScene, layout.definition);
    auto& clamps = root.AddComponent<Scripts::Objects::LevelClampsData>();
    const BoardDefinition& board = layout.definition.board;
    clamps.clampData = {board.clampX, 0.0f, board.clampZ};
    clamps.circularPlane = board.disc;
    clamps.planeRadius = board.radius;
    auto& hintRoutes = root.AddComponent<Scripts::Objects::LevelHintRoutes>();
    if (layout.solution) {
        for (const LevelSolution::Route& route : layout.solution->routes) {
            hintRoutes.routes.push_back({route.train, route.path});
        }
    } else {
        hintRoutes.unavailable = layout.solutionFault;
    }
    return root;
}

}  // namespace Tollmere::Content
