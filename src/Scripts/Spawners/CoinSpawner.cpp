#include "Scripts/Spawners/CoinSpawner.h"

#include <algorithm>

#include "Platform/Core/Templates.h"
#include "Platform/Engine/Engine.h"
#include "Scripts/Signals/CoreGameSignals.h"

namespace Tollmere::Scripts::Spawners {

using namespace Tollmere::Platform;
using Signals::CoreGameSignals;

void CoinSpawner::OnCreate() {
    if (!ClaimInstance(*this)) {
        return;
    }
    _cam = Camera::Main(GetSceneObject().GetScene());
}

void CoinSpawner::OnFirstFrame() {
    // Unlike the other listeners it starts hearing on its first frame, not on activation.
    if (CoreGameSignals* core = CoreGameSignals::Instance(Engine()); core && !_subscribed) {
        SubscribeTo(core->OnSpawnCoins, &CoinSpawner::SpawnCoins);
        _subscribed = true;
    }
}

void CoinSpawner::OnDeactivate() {
    // The lifecycle has already taken the subscription out; the next first frame makes it again.
    _subscribed = false;
}

void CoinSpawner::SpawnCoins(int coin) {
    // Runs to its end at once: every coin of the burst is made in this frame.
    Begin(coin);
}

void CoinSpawner::Begin(int coin) {
    if (coin <= 0) {
        return;
    }
    const Template* original = Engine().Templates().Load(kCoinTemplate);
    SceneObject* parent = winTarget.Get();
    if (!original || !parent) {
        return;
    }
    const Camera* camera = _cam.Get();
    const glm::vec3 start = camera ? camera->WorldToScreenPoint(glm::vec3(0.0f)) : glm::vec3(0.0f);
    const glm::quat rotation = parent->GetTransform().Rotation();
    const int count = std::min(coin, kMostCoins);
    for (int i = 0; i < count; ++i) {
        Instantiate(*original, start, rotation, parent);
    }
}

}  // namespace Tollmere::Scripts::Spawners
