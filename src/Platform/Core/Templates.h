#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <string_view>

namespace Tollmere::Platform {

class EngineContext;
class Log;
class Scene;
class SceneObject;

// A resource template: a factory that builds a fresh copy of an object tree (with its own
// pose) under the given parent, or as a root when the parent is null.
struct Template {
    std::string path;
    std::function<SceneObject&(Scene& scene, SceneObject* parent)> build;
    // The engine whose registry holds it: a copy without a parent goes into that engine's scene.
    EngineContext* engine = nullptr;
};

class TemplateRegistry {
public:
    explicit TemplateRegistry(EngineContext& engine) : _engine(engine) {}

    void Register(std::string path, std::function<SceneObject&(Scene&, SceneObject*)> build);
    // Null, with a log line, for a path that is unknown or that tries to leave the registry
    // (absolute, or with a ".." step).
    const Template* Load(std::string_view path) const;

private:
    EngineContext& _engine;
    std::map<std::string, Template, std::less<>> _templates;
};

// Builds a copy of a template under the parent, else in its engine's active scene; hooks run once the whole
// copy exists.
SceneObject& Instantiate(const Template& original, SceneObject* parent = nullptr);
SceneObject& Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent = nullptr);

}  // namespace Tollmere::Platform
