/*
 * Hides the panel, if there is one, and then the button's own object.
 */
#include "MenuTemplate/CloseButton.h"

namespace MenuTemplate {

void CloseButton::Close() {
    if (Tollmere::Platform::SceneObject* panel = Panel.Get()) {
        panel->SetActive(false);
    }
    GetSceneObject().SetActive(false);
}

}  // namespace MenuTemplate
