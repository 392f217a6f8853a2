/*
 * Builds two rings of hidden effect copies once the instance is claimed, then answers each request
 * by moving the front copy to the asked position and activating it. A request made before the
 * rings are filled finds them empty and shows nothing.
 */
#include "Scripts/Managers/PoolManager.h"

#include <string>

#include "Platform/Core/Templates.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Services/Log.h"

namespace Tollmere::Scripts::Managers {

void PoolManager::OnCreate() {
    if (!ClaimInstance(*this)) {
        return;
    }
    CreatePool();
}

// Fill only appends, so a second call would add another full set to each ring.
void PoolManager::CreatePool() {
    Fill(_boardingParticles, "Spawnables/PassengerPuff", passengerPuffPoolSize);
    Fill(_upgradeParticles, "Spawnables/Upgrade Particle", upgradeEffectPoolSize);
}

void PoolManager::Fill(Pool& pool, const char* templatePath, int size) {
    if (size <= 0) {
        return;
    }
    const Platform::Template* original = Engine().Templates().Load(templatePath);
    if (!original) {
        return;  // the registry has logged the unknown path
    }
    for (int i = 0; i < size; ++i) {
        Platform::SceneObject& copy = Platform::Instantiate(*original, &GetSceneObject());
        // Hidden at once, so that a copy first shows when PlayNext activates it.
        copy.SetActive(false);
        pool.PushBack(Platform::Ref<Platform::SceneObject>(&copy));
    }
}

void PoolManager::GetPassengerPuffParticle(glm::vec3 desiredPos) {
    PlayNext(_boardingParticles, desiredPos);
}

void PoolManager::GetUpgradeParticle(glm::vec3 desiredPos) {
    PlayNext(_upgradeParticles, desiredPos);
}

Platform::SceneObject* PoolManager::Pool::TakeFrontToBack() {
    if (_effects.empty()) {
        return nullptr;
    }
    Platform::SceneObject* front = _effects[_front].Get();
    // With five copies the front runs 0, 1, 2, 3, 4 and back to 0. The empty check above also
    // keeps this from dividing by zero.
    _front = (_front + 1) % _effects.size();
    return front;
}

void PoolManager::PlayNext(Pool& pool, glm::vec3 desiredPos) {
    // An empty pool (size 0, or a template that was missing) has nothing to play.
    if (Platform::SceneObject* effect = pool.TakeFrontToBack()) {
        // Moved before it is shown, so that a hidden copy does not appear at its last spot.
        effect->GetTransform().SetPosition(desiredPos);
        effect->SetActive(true);
    }
}

}  // namespace Tollmere::Scripts::Managers
