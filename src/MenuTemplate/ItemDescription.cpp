/*
 * Finds descriptions by object name and keeps windowIsActive in step with what is shown.
 */
#include "MenuTemplate/ItemDescription.h"

namespace MenuTemplate {

using Tollmere::Platform::Ref;
using Tollmere::Platform::SceneObject;

void ItemDescription::ShowItemDescription(const std::string& name) {
    for (const Ref<SceneObject>& entry : objectList) {
        SceneObject* description = entry.Get();
        // The loop runs on after a match, so entries sharing a name all open. Without a match the
        // window and the flag stay as they were.
        if (!description || description->Name() != name) {
            continue;
        }
        if (SceneObject* window = itemDescriptionWindow.Get()) {
            window->SetActive(true);
        }
        description->SetActive(true);
        windowIsActive = true;
    }
}

// Hides every entry, not just the last one shown, so no record of it is needed.
void ItemDescription::HideItemDescription() {
    for (const Ref<SceneObject>& entry : objectList) {
        if (SceneObject* description = entry.Get()) {
            description->SetActive(false);
        }
    }
    if (SceneObject* window = itemDescriptionWindow.Get()) {
        window->SetActive(false);
    }
    windowIsActive = false;
}

}  // namespace MenuTemplate
