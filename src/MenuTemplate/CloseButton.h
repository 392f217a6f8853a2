#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"

namespace MenuTemplate {

// Closes a panel together with the button itself, for a close button that sits over its panel
// rather than inside it.
class CloseButton : public Tollmere::Platform::Behaviour {
public:
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> Panel;

    void Close();
};

}  // namespace MenuTemplate
