#pragma once

#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Controllers {

// A trigger volume of the station's tunnel: each wagon entering it flips between shown and
// hidden, so a wagon vanishes into the tunnel and shows again at the next volume.
class IdleTunnelController : public Platform::Behaviour {
public:
    void OnTriggerBegin(Platform::Collider& other) override;
};

}  // namespace Tollmere::Scripts::Controllers
