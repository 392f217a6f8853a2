#pragma once

#include <vector>

#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"

namespace Tollmere::Scripts::Objects {

// The star images of a level button, first to last, hidden until the level's stars are known.
class StarOpener : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> stars =
        std::vector<Platform::Ref<Platform::SceneObject>>(3);

    // Shows the first `obtainedStars` images; hides nothing.
    void OpenStars(int obtainedStars);
};

}  // namespace Tollmere::Scripts::Objects
