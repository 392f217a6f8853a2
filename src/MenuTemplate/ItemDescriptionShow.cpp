/*
 * Uses its own object's name as the lookup key, and ignores presses while windowIsActive is set.
 */
#include "MenuTemplate/ItemDescriptionShow.h"

namespace MenuTemplate {

void ItemDescriptionShow::PressButton() {
    ItemDescription* window = itemDescription.Get();
    if (!window || window->windowIsActive) {
        return;
    }
    window->ShowItemDescription(GetSceneObject().Name());
}

}  // namespace MenuTemplate
