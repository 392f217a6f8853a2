#pragma once

#include "Platform/Core/SceneObject.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Render/Camera.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Spawners {

// Creates the coins of a station-income collection: up to 20 at once, under `winTarget`.
class CoinSpawner : public Platform::Behaviour, public Platform::Singleton<CoinSpawner> {
public:
    Platform::Ref<Platform::SceneObject> winTarget;

    // A larger request is cut to this: 50 coins asked for make 20, while 7 make 7.
    static constexpr int kMostCoins = 20;
    static constexpr const char* kCoinTemplate = "Spawnables/Coin";

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;

    void SpawnCoins(int coin);

private:
    void Begin(int coin);

    // Kept with the coin fields although nothing reads it yet.
    [[maybe_unused]] bool _isWon = false;
    // Looked up once in OnCreate; when it is empty, coins start at the zero vector.
    Platform::Ref<Platform::Camera> _cam;
    // Keeps OnFirstFrame from subscribing twice; OnDeactivate clears it.
    bool _subscribed = false;
};

}  // namespace Tollmere::Scripts::Spawners
