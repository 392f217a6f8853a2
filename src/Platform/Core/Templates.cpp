/*
 * Keeps the templates of one engine by path and builds copies of them. Register stamps each entry
 * with the registry's engine, Load hands out a pointer into the map, and Instantiate follows that
 * engine pointer to find a scene when no parent is given.
 */
#include "Platform/Core/Templates.h"

#include "Platform/Core/Assert.h"
#include "Platform/Core/EngineContext.h"
#include "Platform/Core/Scene.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Platform {

namespace {
// Judges the text step by step with either slash as separator: "a/../b" is refused at its second
// step, while "a..b" passes because a step must be exactly "..".
bool LeavesRegistry(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') {
        return true;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        if (path.substr(start, end - start) == "..") {
            return true;
        }
        start = end + 1;
    }
    return false;
}
}  // namespace

void TemplateRegistry::Register(std::string path, std::function<SceneObject&(Scene&, SceneObject*)> build) {
    Template entry{path, std::move(build), &_engine};
    // The entry took its own copy of the path above, so the key can be moved here. Registering a
    // path again replaces its template.
    _templates[std::move(path)] = std::move(entry);
}

const Template* TemplateRegistry::Load(std::string_view path) const {
    if (LeavesRegistry(path)) {
        _engine.GetLog().Write("Template path \"" + std::string(path) +
                               "\" leaves the template registry; nothing is loaded.");
        return nullptr;
    }
    auto it = _templates.find(path);
    if (it == _templates.end()) {
        _engine.GetLog().Write("There is no template \"" + std::string(path) + "\"; nothing is loaded.");
        return nullptr;
    }
    return &it->second;
}

SceneObject& Instantiate(const Template& original, SceneObject* parent) {
    TOLLMERE_ASSERT(original.engine != nullptr, "templates are copied from an engine's registry");
    EngineContext& engine = *original.engine;
    Scene* scene = parent ? &parent->GetScene() : engine.ActiveScene();
    TOLLMERE_ASSERT(scene != nullptr, "templates are copied into a loaded scene");
    BuildScope scope(engine);
    return original.build(*scene, parent);
}

// The pose is in world space, even under a parent. It is set while the build scope is still open,
// so hooks held back by the scope see the final pose.
SceneObject& Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent) {
    TOLLMERE_ASSERT(original.engine != nullptr, "templates are copied from an engine's registry");
    EngineContext& engine = *original.engine;
    Scene* scene = parent ? &parent->GetScene() : engine.ActiveScene();
    TOLLMERE_ASSERT(scene != nullptr, "templates are copied into a loaded scene");
    BuildScope scope(engine);
    SceneObject& copy = original.build(*scene, parent);
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    return copy;
}

}  // namespace Tollmere::Platform
