#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Tollmere::Platform {

class EngineContext;
class Scene;

// The handle a caller polls while a scene loads.
struct AsyncOperation {
    bool isDone = false;
};

// Numbered scenes built by builder functions. A load requested during a frame replaces the
// whole current scene at the end of that frame; the new scene's first frame is the next one.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(EngineContext& engine);
    ~SceneManager();

    void Register(int buildIndex, Builder builder);
    bool HasBuilder(int buildIndex) const { return _builders.count(buildIndex) > 0; }

    // A number without a builder is logged and ignored; its operation reports done at once.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // Builds and activates a scene right away; used once at start-up. Refused during a frame.
    bool LoadImmediately(int buildIndex);

    Scene* ActiveScene() const { return _active.get(); }
    int ActiveSceneIndex() const;

    // Runs at the end of a frame (step 6); true when a switch happened.
    bool ApplyPendingSwitch();
    void UnloadActive();

    // Called for every switch with (from, to); from is -1 at start-up.
    std::function<void(int from, int to)> onSwitch;
    // Called for every switch once the old scene is torn down and before the new one is built:
    // the saved store is then exactly what the new scene's components will read.
    std::function<void(int from, int to)> onBuilding;

private:
    void Build(int from, int buildIndex);

    EngineContext& _engine;
    std::map<int, Builder> _builders;
    std::unique_ptr<Scene> _active;
    std::optional<int> _pending;
    std::vector<std::shared_ptr<AsyncOperation>> _pendingOperations;
};

}  // namespace Tollmere::Platform
