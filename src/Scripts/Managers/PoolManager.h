#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Managers {

// Ready-made particle effects for the station: boarding puffs and upgrade effects. Every copy is
// made when the manager is created; playing one moves the oldest copy and shows it, so nothing
// is created or destroyed during play. The pools never grow and never wait: a copy still playing
// is taken all the same. Each copy hides itself when its effect ends, so that showing it again
// plays it again.
class PoolManager : public Platform::Behaviour, public Platform::Singleton<PoolManager> {
public:
    int passengerPuffPoolSize = 0;
    int upgradeEffectPoolSize = 5;

    void OnCreate() override;

    void CreatePool();
    void GetPassengerPuffParticle(glm::vec3 desiredPos);
    void GetUpgradeParticle(glm::vec3 desiredPos);

    // A first-in first-out queue of effects in a fixed ring: taking the front and putting it at
    // the back only moves the front index, so a request allocates nothing.
    class Pool {
    public:
        void PushBack(Platform::Ref<Platform::SceneObject> effect) { _effects.push_back(effect); }
        std::size_t Size() const { return _effects.size(); }
        // Entry i in the order of next use: 0 is the front.
        Platform::SceneObject* At(std::size_t i) const {
            return _effects[(_front + i) % _effects.size()].Get();
        }
        Platform::SceneObject* TakeFrontToBack();

    private:
        std::vector<Platform::Ref<Platform::SceneObject>> _effects;
        std::size_t _front = 0;
    };

    const Pool& BoardingParticles() const { return _boardingParticles; }
    const Pool& UpgradeParticles() const { return _upgradeParticles; }

private:
    void Fill(Pool& pool, const char* templatePath, int size);
    static void PlayNext(Pool& pool, glm::vec3 desiredPos);

    Pool _boardingParticles;
    Pool _upgradeParticles;
};

}  // namespace Tollmere::Scripts::Managers
