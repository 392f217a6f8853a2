#pragma once

#include <string>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Routines/Behaviour.h"

namespace MenuTemplate {

// The item-description window: one description object per item, each named after its item,
// all hidden until one is asked for. While one shows the window counts as open.
class ItemDescription : public Tollmere::Platform::Behaviour {
public:
    Tollmere::Platform::Ref<Tollmere::Platform::SceneObject> itemDescriptionWindow;
    std::vector<Tollmere::Platform::Ref<Tollmere::Platform::SceneObject>> objectList;
    bool windowIsActive = false;

    // Opens the window on the description named `name`; a name with no description opens nothing.
    void ShowItemDescription(const std::string& name);
    // Closes the window and every description in it, so that another item can be shown.
    void HideItemDescription();
};

}  // namespace MenuTemplate
