/*
 * Places copies of named templates where the spawner stands. Each frame a sphere test stores
 * whether the area is free; ReadyToSpawn consults that stored answer if asked to, while Spawn
 * called directly ignores it.
 */
#include "Scripts/Spawners/Spawner.h"

#include "Platform/Core/SceneObject.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Scripts::Spawners {

namespace {
constexpr const char* kTemplateFolder = "Spawnables/";
}

void Spawner::OnFrame() {
    ScanArea();
}

void Spawner::ScanArea() {
    _blockingObjectsCount =
        Engine().Physics().OverlapSphere(GetTransform().Position(), scanRadius, _blockingColliders, layer);
    // Only zero or not zero matters here, so the small buffer is enough to decide. Until the first
    // scan the flag is false and a request that needs one is refused.
    _canSpawn = _blockingObjectsCount == 0;
}

void Spawner::ReadyToSpawn(const std::string& item, bool isScanNeeded) {
    // A blocked request is dropped, not queued.
    if (!isScanNeeded || _canSpawn) {
        Spawn(item);
    }
}

void Spawner::Spawn(const std::string& item) {
    Platform::Engine& engine = Engine();
    // "Coin" loads "Spawnables/Coin".
    const Platform::Template* original = engine.Templates().Load(kTemplateFolder + item);
    if (!original) {
        engine.GetLog().Write("The spawner \"" + GetSceneObject().Name() + "\" cannot spawn \"" + item +
                              "\": there is no template of that name; nothing was created.");
        return;
    }
    // At the top level with the template's own rotation, standing where the spawner stands.
    Platform::SceneObject& copy = Platform::Instantiate(*original, nullptr);
    copy.GetTransform().SetPosition(GetTransform().Position());
}

}  // namespace Tollmere::Scripts::Spawners
