#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Spawners {

// Creates a copy of a named template at its own position, optionally only while no collider on
// `layer` is near. The free-to-spawn state is refreshed by a sphere test every frame, so it lags
// one frame at most.
class Spawner : public Platform::Behaviour {
public:
    std::uint32_t layer = 0;
    float scanRadius = 5.0f;

    void OnFrame() override;

    void ScanArea();
    bool CanSpawn() const { return _canSpawn; }
    void ReadyToSpawn(const std::string& item, bool isScanNeeded);
    void Spawn(const std::string& item);

    int BlockingObjectsCount() const { return _blockingObjectsCount; }

    static constexpr std::size_t kBufferSize = 3;

private:
    // Scratch space of the sphere test, made once so the per-frame scan allocates nothing. Its
    // entries are valid during the scan only; just the count is kept.
    std::array<Platform::Collider*, kBufferSize> _blockingColliders{};
    int _blockingObjectsCount = 0;
    bool _canSpawn = false;
};

}  // namespace Tollmere::Scripts::Spawners
