#pragma once

#include "Platform/Core/Object.h"

namespace Tollmere::Scripts::Managers {

// Whoever keeps the player's lives in the current scene (the main screen's time manager).
// Game progress reads the current life count through it when it settles lost lives; in a scene
// without an owner there is nothing to read and the saved allowance stands.
class LivesOwner {
public:
    virtual ~LivesOwner() = default;
    virtual int GetLiveCount() const = 0;

    static LivesOwner* Current();

protected:
    // Called by the owner when it becomes the scene's instance.
    static void Register(LivesOwner& owner, Platform::ObjectId ownerComponent);
};

}  // namespace Tollmere::Scripts::Managers
