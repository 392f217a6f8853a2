#pragma once

#include "MenuTemplate/ItemDescription.h"
#include "Platform/Core/Object.h"
#include "Platform/Routines/Behaviour.h"

namespace MenuTemplate {

// Sits on an item's button, named after the item: a press opens that item's description,
// unless the window already shows one.
class ItemDescriptionShow : public Tollmere::Platform::Behaviour {
public:
    Tollmere::Platform::Ref<ItemDescription> itemDescription;

    void PressButton();
};

}  // namespace MenuTemplate
